/*
 * Matches a trimmed, lower-cased name against a few fixed strings and answers with a desktop entry
 * or a folder. The entries come from DesktopEntries, asked by content type, by category or by
 * desktop file id, and firstFound runs through several such keys in turn. Names that match nothing
 * give nullopt, the same answer as a lookup that finds nothing.
 */
#include "automation/AppRoles.h"

#include "platform/NotesFolder.h"
#include "platform/StoreFile.h"

#include <QDir>

namespace {

// The settings applications of the common desktops, by their desktop file ids.
const QStringList settingsApplications = {
    QStringLiteral("org.gnome.Settings.desktop"),
    QStringLiteral("gnome-control-center.desktop"),
    QStringLiteral("systemsettings.desktop"),
    QStringLiteral("kdesystemsettings.desktop"),
    QStringLiteral("xfce-settings-manager.desktop"),
    QStringLiteral("cinnamon-settings.desktop"),
    QStringLiteral("mate-control-center.desktop"),
    QStringLiteral("budgie-control-center.desktop"),
    QStringLiteral("lxqt-config.desktop"),
};

// The entry the first key finds.
template <typename Find>
std::optional<DesktopEntry> firstFound(const QStringList &keys, Find find) {
    for (const QString &key : keys) {
        // Stops at the first hit, so the order of the keys is the order of preference.
        if (auto entry = find(key))
            return entry;
    }
    return std::nullopt;
}

} // namespace

namespace AppRoles {

std::optional<DesktopEntry> entryFor(const QString &name) {
    const QString key = name.trimmed().toLower();
    // The https handler is asked for first, and the program that opens HTML files comes last.
    if (key == QLatin1String("safari"))
        return firstFound({QStringLiteral("x-scheme-handler/https"),
                           QStringLiteral("x-scheme-handler/http"), QStringLiteral("text/html")},
                          DesktopEntries::defaultFor);
    if (key == QLatin1String("music"))
        return firstFound({QStringLiteral("audio/mpeg"), QStringLiteral("audio/flac"),
                           QStringLiteral("audio/x-vorbis+ogg")},
                          DesktopEntries::defaultFor);
    if (key == QLatin1String("calendar"))
        return DesktopEntries::defaultFor(QStringLiteral("text/calendar"));
    if (key == QLatin1String("terminal"))
        return DesktopEntries::firstInCategory(QStringLiteral("TerminalEmulator"));
    // These keys are desktop file ids, not content types, hence byId as the lookup.
    if (key == QLatin1String("system settings"))
        return firstFound(settingsApplications, DesktopEntries::byId);
    return std::nullopt;
}

std::optional<QString> folderFor(const QString &name) {
    if (name.trimmed().toLower() != QLatin1String("notes"))
        return std::nullopt;
    const QString folder = NotesFolder::defaultDir();
    // A folder that cannot be made counts as no folder, so a caller never gets a path whose
    // creation failed.
    if (!StoreFile::makePrivateFolder(folder))
        return std::nullopt;
    return folder;
}

} // namespace AppRoles
