#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

// One launchable application of the desktop: a desktop entry file and its display name.
struct DesktopEntry {
    QString path;
    QString name;

    bool operator==(const DesktopEntry &) const = default;
};

// The applications installed for this user, as desktop entries in the XDG application folders
// (the user's own folder first, so the user's entries win over the system's).
namespace DesktopEntries {

QStringList applicationFolders();

// The entry for a name as a person would say it, compared lower-cased with the entry's name
// and its file name: within one folder an exact match wins over a name that merely contains
// the key, and a hit in an earlier folder wins over any hit in a later one. Hidden entries,
// entries kept out of menus and entries that are not applications are never found.
std::optional<DesktopEntry> find(const QString &key);

// The application the user chose for a type of file or address ("text/calendar",
// "x-scheme-handler/https") in the mimeapps.list files, the desktop's own lists first; where none
// is chosen, the first entry that says it handles the type.
std::optional<DesktopEntry> defaultFor(const QString &mimeType);
// The first entry of a category of the desktop menu ("TerminalEmulator").
std::optional<DesktopEntry> firstInCategory(const QString &category);
// The entry of a desktop file id ("org.gnome.Settings.desktop").
std::optional<DesktopEntry> byId(const QString &id);

// Starts the application with `gio launch`; true when it was started.
QCoro::Task<bool> launch(DesktopEntry entry);

// The Icon value of the entry's main group, unescaped; nothing when the file cannot be read or
// the group has no Icon key.
std::optional<QString> iconOf(const QString &entryPath);
// Sets the main group's Icon value (adding the key when it is missing) and keeps every other
// line as it was; the file is replaced atomically. False, and nothing changed, when the entry
// has no main group or cannot be read or written (a read-only file counts as not writable).
bool setIcon(const QString &entryPath, const QString &icon);

} // namespace DesktopEntries
