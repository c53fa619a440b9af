/*
 * Subscribes to the Response signal at the object path derived from the bus name and token, stores
 * what arrives and wakes the coroutine waiting in answer().
 */
#include "platform/PortalRequest.h"

#include <QCoroSignal>
#include <QDBusConnection>

PortalRequest::PortalRequest(const QString &handleToken) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The portal spells the caller's unique name without the colon and with underscores: ":1.42"
    // gives "1_42".
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    const QString path =
        QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + u'/' + handleToken;
    bus.connect(QStringLiteral("org.freedesktop.portal.Desktop"), path,
                QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
                SLOT(take(uint, QVariantMap)));
}

QCoro::Task<std::optional<PortalAnswer>> PortalRequest::answer(std::chrono::milliseconds limit) {
    // An answer that came earlier has already emitted its signal; waiting for another would last
    // until the limit.
    if (!m_answer)
        co_await qCoro(this, &PortalRequest::answered, limit);
    co_return m_answer;
}

void PortalRequest::take(uint response, const QVariantMap &results) {
    // Stored before the signal, because the resumed coroutine reads it.
    m_answer = PortalAnswer{response, results};
    Q_EMIT answered();
}
