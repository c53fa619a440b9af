#pragma once

#include "app/SingleInstance.h"

#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStringList>

// The application: sets up the process, dispatches the developer launch modes, and otherwise
// shows the companion's window. Closing the window keeps the companion running; a later launch
// for the same data folder shows this one's window instead of starting another.
class NaliaApp : public QObject {
    Q_OBJECT

public:
    // The program: the whole launch, then the event loop; answers the exit status.
    static int run(int argc, char *argv[]);

    explicit NaliaApp(const QStringList &arguments, QObject *parent = nullptr);

    // Opens the main window and starts answering later launches; false when the window
    // cannot be made.
    bool start();
    // The main window, kept from its creation (its title follows the character).
    QQuickWindow *mainWindow() const { return m_window; }
    // Brings the main window back, in front, with the focus.
    void showMainWindow();

private:
    QStringList m_arguments;
    SingleInstance m_instance;
    QQmlApplicationEngine m_engine;
    QPointer<QQuickWindow> m_window;
};
