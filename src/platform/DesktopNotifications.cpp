/*
 * Sends notifications over D-Bus and draws attention to the program's own windows. Each
 * notification takes two calls in a fixed order: the server's capabilities are asked first,
 * because they decide how the body is written, and then Notify is sent and its reply awaited. A
 * bus error comes back in the Outcome.
 */
#include "platform/DesktopNotifications.h"

#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QWindow>
#include <qcorodbuspendingreply.h>

namespace {

// Serves as both the service name and the interface name in the calls below.
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage call(const QString &method, const QVariantList &arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, service, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

DesktopNotifications::DesktopNotifications(const QDBusConnection &bus)
    : m_bus(bus) {
}

QCoro::Task<DesktopNotifications::Outcome> DesktopNotifications::notify(const QString &summary,
                                                                        const QString &body) const {
    const bool markup = co_await serverReadsMarkup();
    // Urgency has to travel as a D-Bus byte, hence the uchar; 1 is the normal level.
    const QVariantMap hints = {
        {QStringLiteral("sound-name"), QStringLiteral("alarm-clock-elapsed")},
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))},
    };
    // Order and types must match the signature of Notify. The 0 asks for a new notification
    // instead of replacing one, and -1 leaves the display time to the server.
    const QVariantList arguments = {
        QStringLiteral("Nalia"), uint(0), QString(), summary, markup ? body.toHtmlEscaped() : body,
        QStringList(),           hints,   int(-1),
    };
    QDBusPendingReply<uint> reply = m_bus.asyncCall(call(QStringLiteral("Notify"), arguments));
    co_await reply;
    if (reply.isError())
        co_return Outcome{false, 0, reply.error().message()};
    co_return Outcome{true, reply.value(), {}};
}

QCoro::Task<bool> DesktopNotifications::serverReadsMarkup() const {
    QDBusPendingReply<QStringList> reply =
        m_bus.asyncCall(call(QStringLiteral("GetCapabilities"), {}));
    co_await reply;
    // A failed query counts as no markup, so the body is then sent unescaped.
    co_return !reply.isError() && reply.value().contains(QStringLiteral("body-markup"));
}

void DesktopNotifications::requestAttention() {
    // A process without a GUI application has no windows to ask for.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible())
            window->alert(0);
    }
}
