#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Stands in for the desktop's notification centre: owns org.freedesktop.Notifications on the
// test session bus, over a connection of its own, and records every Notify call.
class NotificationsListener : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification {
        QString appName;
        QString summary;
        QString body;
        QVariantMap hints;
    };

    explicit NotificationsListener(QStringList capabilities = {"body", "sound"});
    ~NotificationsListener() override;

    // False when the name could not be had within the time limit (another test holds it).
    bool registered() const { return m_registered; }
    QList<Notification> received() const { return m_received; }

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout);
    QStringList GetCapabilities() const { return m_capabilities; }
    void CloseNotification(uint) {}

private:
    QDBusConnection m_connection;
    QStringList m_capabilities;
    QList<Notification> m_received;
    bool m_registered = false;
};
