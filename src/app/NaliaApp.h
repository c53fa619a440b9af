#pragma once

#include "app/AppCommands.h"
#include "app/ArcadeSidebar.h"
#include "app/KeyFilter.h"
#include "app/MainWindowModel.h"
#include "app/NaliaMainView.h"
#include "app/SingleInstance.h"
#include "app/TrayMenu.h"

#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStringList>
#include <memory>

// The application: sets up the process, dispatches the developer launch modes, and otherwise
// shows the companion's window. Closing the window keeps the companion running; a later launch
// for the same data folder shows this one's window instead of starting another.
class NaliaController;

class NaliaApp : public QObject {
    Q_OBJECT

public:
    // The program: the whole launch, then the event loop; answers the exit status.
    static int run(int argc, char *argv[]);

    // Over the program's controller, with the process's arguments.
    NaliaApp(NaliaController &controller, const QStringList &arguments, QObject *parent = nullptr);
    ~NaliaApp() override;

    // Shows the main window whenever `instance` hears from a later launch.
    void answerLaterLaunches(SingleInstance &instance);
    // Opens the main window, puts the companion in the tray and installs the Space and Escape
    // keys; false when the window cannot be made.
    bool start();
    // The main window, kept from its creation (its title follows the character).
    QQuickWindow *mainWindow() const { return m_window; }
    // Brings the main window back, in front, with the focus.
    void showMainWindow();

    AppCommands &commands() { return m_commands; }
    MainWindowModel &frame() { return m_frame; }
    NaliaMainView &view() { return m_view; }
    ArcadeSidebar &sidebar() { return m_sidebar; }
    // The tray, once the window has drawn its first frame.
    TrayMenu *tray() const { return m_tray.get(); }

private:
    KeyFilter::Companion keyCompanion();
    // The window parts a screenshot tool asked for through the environment.
    void showStagedParts();
    void finishStartUp();

    NaliaController &m_controller;
    QStringList m_arguments;
    AppCommands m_commands;
    MainWindowModel m_frame;
    NaliaMainView m_view;
    ArcadeSidebar m_sidebar;
    KeyFilter m_keys;
    std::unique_ptr<TrayMenu> m_tray;
    QQmlApplicationEngine m_engine;
    QPointer<QQuickWindow> m_window;
};
