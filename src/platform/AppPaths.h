#pragma once

#include <QString>

// The folders the app keeps its files in, the desktop counterparts of the per-user
// Application Support, configuration and Desktop folders.
namespace AppPaths {

// ~/.local/share/Nalia, created on first use.
QString dataDir();
// ~/.config/Nalia (not created).
QString configDir();
// The user's Desktop folder (exports and screenshots land here).
QString desktopDir();
QString documentsDir();
QString musicDir();

} // namespace AppPaths
