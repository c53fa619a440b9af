#include "FakeSettingsPortal.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

} // namespace

FakeSettingsPortal::FakeSettingsPortal(uint scheme)
    : m_scheme(scheme) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is exported before the name is claimed, so whoever sees the service appear can
    // already call it.
    bus.registerObject(portalPath, this, QDBusConnection::ExportAllSlots);
    bus.registerService(portalService);
}

FakeSettingsPortal::~FakeSettingsPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(portalService);
    bus.unregisterObject(portalPath);
}

void FakeSettingsPortal::announce(uint scheme) {
    m_scheme = scheme;
    auto signal =
        QDBusMessage::createSignal(portalPath, QStringLiteral("org.freedesktop.portal.Settings"),
                                   QStringLiteral("SettingChanged"));
    signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
           << QVariant::fromValue(QDBusVariant(m_scheme));
    QDBusConnection::sessionBus().send(signal);
}

// Both names are ignored: any key is answered with the scheme.
QDBusVariant FakeSettingsPortal::Read(const QString &, const QString &) {
    return QDBusVariant(QVariant::fromValue(QDBusVariant(m_scheme)));
}
