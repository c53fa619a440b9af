#include "platform/PortalRequest.h"

#include <QDBusConnection>

PortalRequest::PortalRequest(const QString &handleToken)
    : m_handleToken(handleToken) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    const QString path =
        QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + u'/' + handleToken;
    bus.connect(QStringLiteral("org.freedesktop.portal.Desktop"), path,
                QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
                SLOT(take(uint, QVariantMap)));
}

void PortalRequest::take(uint response, const QVariantMap &results) {
    Q_EMIT answered(response, results);
}
