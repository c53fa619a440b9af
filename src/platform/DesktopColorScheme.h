#pragma once

#include <QDBusMessage>
#include <QObject>
#include <optional>

// Whether the desktop looks light or dark, and when that changes: the settings portal's
// colour scheme (asked at start, then followed through its change signal), else the
// application's palette. A capture can set the look for this process alone; the desktop's own
// setting is never touched.
class DesktopColorScheme : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLight READ isLight NOTIFY isLightChanged)

public:
    // The program's one instance, owned by the application object.
    static DesktopColorScheme &shared();

    explicit DesktopColorScheme(QObject *parent = nullptr);

    bool isLight() const { return m_isLight; }

    // Makes this process look light or dark whatever the desktop says; nothing follows the
    // desktop again.
    void setOverride(std::optional<bool> light);

Q_SIGNALS:
    void isLightChanged();

private Q_SLOTS:
    void portalSettingChanged(const QDBusMessage &message);

private:
    void askDesktop();
    void setDesktopDark(std::optional<bool> dark);
    void update();
    static bool paletteIsLight();

    std::optional<bool> m_override;
    std::optional<bool> m_desktopDark;
    bool m_isLight = false;
};
