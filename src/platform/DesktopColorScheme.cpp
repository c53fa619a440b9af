#include "platform/DesktopColorScheme.h"

#include "platform/AppOwned.h"
#include "platform/Appearance.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

DesktopColorScheme &DesktopColorScheme::shared() {
    static QPointer<DesktopColorScheme> instance;
    return AppOwned::instance(instance, [] { return new DesktopColorScheme(nullptr); });
}

DesktopColorScheme::DesktopColorScheme(QObject *parent)
    : QObject(parent) {
    QDBusConnection::sessionBus().connect(
        QString(), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"), this,
        SLOT(portalSettingChanged(QDBusMessage)));
    // Qt 6.4 announces a new palette only through this signal, or through an event that only
    // an application-wide event filter would see.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::paletteChanged, this, &DesktopColorScheme::update);
    QT_WARNING_POP
    m_isLight = paletteIsLight();
    askDesktop();
}

void DesktopColorScheme::askDesktop() {
    [](QPointer<DesktopColorScheme> self) -> QCoro::Task<> {
        const std::optional<bool> dark = co_await Appearance::portalIsDark();
        // A change announced while the question was out is newer than this answer.
        if (self && dark && !self->m_desktopDark)
            self->setDesktopDark(dark);
    }(this);
}

// The signal carries the group, the key and the value; QtDBus hands over a variant argument
// only to a slot that takes the whole message.
void DesktopColorScheme::portalSettingChanged(const QDBusMessage &message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 3 || arguments.at(0).toString() != Appearance::portalGroup ||
        arguments.at(1).toString() != Appearance::portalKey)
        return;
    if (const std::optional<bool> dark = Appearance::darkFromPortalValue(arguments.at(2)))
        setDesktopDark(dark);
}

void DesktopColorScheme::setDesktopDark(std::optional<bool> dark) {
    m_desktopDark = dark;
    update();
}

void DesktopColorScheme::setOverride(std::optional<bool> light) {
    m_override = light;
    update();
}

void DesktopColorScheme::update() {
    bool light = paletteIsLight();
    if (m_override)
        light = *m_override;
    else if (m_desktopDark)
        light = !*m_desktopDark;
    if (light == m_isLight)
        return;
    m_isLight = light;
    Q_EMIT isLightChanged();
}

// The desktop's look as it reaches the application through the palette of its platform theme.
bool DesktopColorScheme::paletteIsLight() {
    if (!qGuiApp)
        return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() >
           palette.color(QPalette::WindowText).lightness();
}
