#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QString>

// Notifications on the desktop through the org.freedesktop.Notifications service of the session
// bus (the notification centre of GNOME, KDE, Xfce and the rest).
class DesktopNotifications {
public:
    struct Outcome {
        bool ok = false;
        uint id = 0;   // the server's id of the shown notification
        QString error; // empty unless it failed
    };

    explicit DesktopNotifications(const QDBusConnection &bus = QDBusConnection::sessionBus());

    // Shows `summary` and `body` with the default sound. The body is always plain text: for
    // a server that reads markup in bodies it is escaped first.
    QCoro::Task<Outcome> notify(const QString &summary, const QString &body) const;

    // Asks for the user's attention without stealing focus (a blinking task-bar entry).
    static void requestAttention();

private:
    QCoro::Task<bool> serverReadsMarkup() const;

    QDBusConnection m_bus;
};
