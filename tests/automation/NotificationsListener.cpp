/*
 * Puts a recording notification service on the session bus. The constructor opens a named
 * connection, exports the object and then waits for the service name; calls from other programs
 * arrive in the slots, and the destructor gives everything back. The connection name is fixed, so
 * a process should have one listener at a time.
 */
#include "NotificationsListener.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QTest>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");

} // namespace

NotificationsListener::NotificationsListener(QStringList capabilities)
    : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                 QStringLiteral("notifications-listener")))
    , m_capabilities(std::move(capabilities)) {
    // Exported before the name is requested, so whoever finds the name owned by this connection
    // also finds the object behind it.
    m_connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                QDBusConnection::ExportAllSlots);
    // Test processes run side by side on one bus: wait in the queue for the name.
    QDBusConnectionInterface *bus = m_connection.interface();
    bus->registerService(service, QDBusConnectionInterface::QueueService,
                         QDBusConnectionInterface::DontAllowReplacement);
    const QDeadlineTimer limit(30'000);
    while (!limit.hasExpired()) {
        // baseService() is the connection's unique bus name. The name counts as obtained only once
        // the bus reports this connection as its owner, because a queued request alone does not
        // grant it.
        if (bus->serviceOwner(service).value() == m_connection.baseService()) {
            m_registered = true;
            break;
        }
        // qWait keeps the event loop running between checks. If 30 seconds pass without success,
        // m_registered stays false and the constructor returns normally.
        QTest::qWait(50);
    }
}

NotificationsListener::~NotificationsListener() {
    // Giving up the name lets the bus pass it to the next process in the queue.
    m_connection.interface()->unregisterService(service);
    m_connection.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    QDBusConnection::disconnectFromBus(QStringLiteral("notifications-listener"));
}

// The id to replace is ignored, so an updated notification is recorded as a further entry.
uint NotificationsListener::Notify(const QString &appName, uint, const QString &,
                                   const QString &summary, const QString &body, const QStringList &,
                                   const QVariantMap &hints, int) {
    m_received.append({appName, summary, body, hints});
    // Ids count from 1, as 0 is not a valid notification id.
    return uint(m_received.size());
}
