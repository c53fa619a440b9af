#pragma once

#include <QDBusVariant>
#include <QObject>

// The desktop's settings portal on the test bus, for as long as it lives: it answers the
// appearance key the way older portals do (a variant in a variant) and announces changes of it
// as the real portal does.
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // `scheme`: 0 no preference, 1 prefer dark, 2 prefer light.
    explicit FakeSettingsPortal(uint scheme);
    ~FakeSettingsPortal() override;

    // Changes the scheme and sends the portal's SettingChanged signal.
    void announce(uint scheme);

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key);

private:
    uint m_scheme;
};
