#pragma once

#include <QString>
#include <optional>

// The INI file behind the user defaults, made ready before QSettings writes to it. QSettings
// writes over a file it cannot parse with what little it made of it, so such a file is first
// kept aside ("Nalia.ini.unreadable-<UTC time>") and the new one begins with every value that
// could still be read. QSettings also gives a new file the umask's permissions but keeps those
// of the file it replaces, so the file is made the user's alone (0600, in a 0700 folder) first.
//
// QSettings names the temporary of its atomic saves as Qt does any other ("Nalia.ini.Gviowh",
// when the file system cannot make unnamed ones): such a name cannot be told from the user's
// own files beside it, so nothing here removes them.
namespace SettingsFile {

struct Prepared {
    bool unreadable = false;       // the file could not be parsed
    std::optional<QString> keptAs; // where it was kept then; nothing when it could not be moved
};

Prepared prepare(const QString &path);

} // namespace SettingsFile
