#pragma once

#include <QCoroTask>
#include <QVariant>
#include <optional>

// The desktop's light or dark appearance. Read from the settings portal
// (org.freedesktop.appearance color-scheme), or from GNOME's color-scheme key where no portal
// answers; written to GNOME's key, which the portal and GTK and Qt themes follow.
namespace Appearance {

// The settings portal's group and key of the light or dark look.
inline const QString portalGroup = QStringLiteral("org.freedesktop.appearance");
inline const QString portalKey = QStringLiteral("color-scheme");

// Nothing when neither source answers.
QCoro::Task<std::optional<bool>> isDark();
// The portal alone; nothing when it does not answer.
QCoro::Task<std::optional<bool>> portalIsDark();
// Whether a value of the portal's color-scheme key asks for dark; nothing for a value that is
// not a scheme number. The value may come wrapped in variants.
std::optional<bool> darkFromPortalValue(const QVariant &value);
QCoro::Task<bool> setDark(bool dark);

} // namespace Appearance
