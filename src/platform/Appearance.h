#pragma once

#include <QCoroTask>
#include <optional>

// The desktop's light or dark appearance. Read from the settings portal
// (org.freedesktop.appearance color-scheme), or from GNOME's color-scheme key where no portal
// answers; written to GNOME's key, which the portal and GTK and Qt themes follow.
namespace Appearance {

// Nothing when neither source answers.
QCoro::Task<std::optional<bool>> isDark();
QCoro::Task<bool> setDark(bool dark);

} // namespace Appearance
