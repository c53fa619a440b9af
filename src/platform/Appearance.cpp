/*
 * Reads the desktop's dark preference from the settings portal over D-Bus and falls back to a
 * gsettings child process when the portal yields nothing. An empty optional means "no answer"
 * throughout and is kept apart from false, which means light. Writing goes through gsettings
 * alone. The queries and the write are coroutines, so the event loop keeps running while they
 * wait.
 */
#include "platform/Appearance.h"

#include "platform/ChildProcess.h"

#include <QCoroDBus>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

constexpr int portalTimeoutMs = 3000;
constexpr std::chrono::seconds gsettingsLimit{10};
const QString schema = QStringLiteral("org.gnome.desktop.interface");
const QString colorScheme = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrap(QVariant value) {
    // A loop rather than a single step: a bare value passes through unchanged, and nested wrappers
    // are peeled one by one.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

QCoro::Task<std::optional<bool>> gsettingsIsDark() {
    const QStringList arguments = {QStringLiteral("get"), schema, colorScheme};
    const auto result =
        co_await ChildProcess::run(QStringLiteral("gsettings"), arguments, gsettingsLimit);
    if (!result.succeeded())
        co_return std::nullopt;
    // gsettings prints the value in quotes and with a line end, so the text is searched rather
    // than compared; 'default' and 'prefer-light' both give false.
    co_return QString::fromUtf8(result.standardOutput).contains(QLatin1String("prefer-dark"));
}

} // namespace

namespace Appearance {

QCoro::Task<std::optional<bool>> isDark() {
    // Tests whether there is an answer, not whether it is dark: an optional holding false is
    // returned here too, without starting gsettings.
    if (const auto dark = co_await portalIsDark())
        co_return dark;
    co_return co_await gsettingsIsDark();
}

QCoro::Task<std::optional<bool>> portalIsDark() {
    auto call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                               QStringLiteral("/org/freedesktop/portal/desktop"),
                                               QStringLiteral("org.freedesktop.portal.Settings"),
                                               QStringLiteral("Read"));
    call << portalGroup << portalKey;
    const QDBusMessage reply =
        co_await QDBusConnection::sessionBus().asyncCall(call, portalTimeoutMs);
    // A timeout arrives as an error message, and constFirst() below needs at least one argument.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return std::nullopt;
    co_return darkFromPortalValue(reply.arguments().constFirst());
}

std::optional<bool> darkFromPortalValue(const QVariant &value) {
    bool ok = false;
    // The flag keeps a value that is no number, which converts to 0, from passing as "no
    // preference".
    const uint scheme = unwrap(value).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    // 1 means "prefer dark"; 0 (no preference) and 2 (prefer light) show light.
    return scheme == 1;
}

QCoro::Task<bool> setDark(bool dark) {
    // Turning dark off writes "default", which states no preference, rather than "prefer-light".
    const QString value = dark ? QStringLiteral("prefer-dark") : QStringLiteral("default");
    const QStringList arguments = {QStringLiteral("set"), schema, colorScheme, value};
    const auto result =
        co_await ChildProcess::run(QStringLiteral("gsettings"), arguments, gsettingsLimit);
    co_return result.succeeded();
}

} // namespace Appearance
