#pragma once

#include "platform/DesktopEntries.h"

#include <QString>
#include <optional>

// What this desktop offers in place of the applications the companion knows by their macOS
// names, by what they are for: Safari is the default web browser, Music the default audio
// player, Calendar the calendar handler, Terminal the terminal emulator, System Settings the
// desktop's settings application, and Notes the folder the notes are written to. Asked only
// where the desktop has no application of that name.
namespace AppRoles {

// The application standing in for the name (compared lower-cased), if the desktop has one.
std::optional<DesktopEntry> entryFor(const QString &name);

// The folder standing in for the name ("notes"), if it has one; made when missing.
std::optional<QString> folderFor(const QString &name);

} // namespace AppRoles
