#pragma once

#include <QString>

// Whether the desktop's opener could run something when handed a file: a program (executable
// permission or an ELF image), a script (a "#!" line) or a desktop entry. Entries and scripts are
// known by what they hold, not by their names, since a name is whatever the file's maker chose.
namespace LaunchableFile {

// True as well for anything that is not a regular file or cannot be read: then there is no
// telling what it would do.
bool mayRun(const QString &path);

} // namespace LaunchableFile
