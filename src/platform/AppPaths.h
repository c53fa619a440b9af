#pragma once

#include <QString>

// The folders the app keeps its files in, the desktop counterparts of the per-user
// Application Support, configuration and Desktop folders.
namespace AppPaths {

// ~/.local/share/Nalia, created (or narrowed) for the user alone on first use.
QString dataDir();
// ~/.config/Nalia (not created).
QString configDir();
// The user's Desktop folder (exports and screenshots land here).
QString desktopDir();
QString documentsDir();
QString musicDir();

// The program's read-only data (art, icons, sounds): share/nalia beside the program's bin/
// folder, in an installation and in the build tree alike; the build tree's folder for
// programs that live elsewhere in it (tests, benchmarks).
QString resourceDir();

} // namespace AppPaths
