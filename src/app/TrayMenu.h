#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

class AppCommands;

// The companion in the desktop's tray, for as long as it runs, also with its window closed.
// The icon shows live mode, wake-word mode or neither; the menu's items follow the same state.
// Items that concern the window first bring it to the front.
class TrayMenu : public QObject {
    Q_OBJECT

public:
    TrayMenu(AppCommands &commands, std::function<void()> showWindow, QObject *parent = nullptr);

    QMenu &menu() { return m_menu; }
    QSystemTrayIcon &icon() { return m_icon; }
    // The symbol the icon shows now.
    QString symbol() const { return m_symbol; }

private:
    struct Item {
        std::function<QString()> title;
        bool front; // brings the window forward first
        void (AppCommands::*act)();
    };

    void addItem(const Item &item);
    void refresh();

    AppCommands &m_commands;
    std::function<void()> m_showWindow;
    QMenu m_menu;
    QSystemTrayIcon m_icon;
    QList<std::pair<QAction *, std::function<QString()>>> m_titles;
    QAction *m_copyReply = nullptr;
    QString m_symbol;
};
