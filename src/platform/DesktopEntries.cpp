#include "platform/DesktopEntries.h"

#include "platform/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// The few keys of the main group that decide whether and how an entry can be found.
struct EntryFields {
    QString name;
    QStringList categories;
    QStringList mimeTypes;
    bool launchable = false;
};

QStringList listValue(const QString &value) {
    return value.split(u';', Qt::SkipEmptyParts);
}

// The keys and values of one group ("[Desktop Entry]") of a desktop-style file; the first
// occurrence of a key counts. Empty when the file cannot be read.
QHash<QString, QString> readGroup(const QString &path, QLatin1String group) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> values;
    bool inGroup = false;
    QTextStream lines(&file);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == group;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QString key = line.left(equals).trimmed();
        if (inGroup && equals > 0 && !values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

EntryFields readEntry(const QString &path) {
    const QHash<QString, QString> values = readGroup(path, QLatin1String("[Desktop Entry]"));
    const auto isTrue = [&](const char *key) {
        return values.value(QLatin1String(key)) == QLatin1String("true");
    };
    EntryFields fields;
    fields.name = values.value(QStringLiteral("Name"));
    fields.categories = listValue(values.value(QStringLiteral("Categories")));
    fields.mimeTypes = listValue(values.value(QStringLiteral("MimeType")));
    fields.launchable = values.value(QStringLiteral("Type")) == QLatin1String("Application") &&
                        !isTrue("Hidden") && !isTrue("NoDisplay") && !fields.name.isEmpty();
    return fields;
}

std::optional<DesktopEntry> findInFolder(const QString &folder, const QString &key) {
    QList<DesktopEntry> partial;
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
    for (const QString &fileName : files) {
        const QString path = dir.filePath(fileName);
        const EntryFields fields = readEntry(path);
        if (!fields.launchable)
            continue;
        const QString name = fields.name.toLower();
        const QString id = fileName.chopped(int(sizeof(".desktop") - 1)).toLower();
        if (name == key || id == key)
            return DesktopEntry{path, fields.name};
        if (name.contains(key))
            partial.append(DesktopEntry{path, fields.name});
    }
    if (partial.isEmpty())
        return std::nullopt;
    return partial.first();
}

// The first launchable entry, in folder and file-name order, that `accepts`.
template <typename Accepts>
std::optional<DesktopEntry> firstEntry(Accepts accepts) {
    for (const QString &folder : DesktopEntries::applicationFolders()) {
        const QDir dir(folder);
        for (const QString &fileName :
             dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
            const QString path = dir.filePath(fileName);
            const EntryFields fields = readEntry(path);
            if (fields.launchable && accepts(fields))
                return DesktopEntry{path, fields.name};
        }
    }
    return std::nullopt;
}

// The mimeapps.list files in the order they count: the user's configuration, the system's
// configuration, then the applications folders; in each place the current desktop's own list
// ("gnome-mimeapps.list") before the common one, and the older defaults.list last.
QStringList mimeAppsLists() {
    QStringList prefixes;
    for (const QString &desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts))
        prefixes.append(desktop + u'-');
    prefixes.append(QString());
    QStringList lists;
    const auto addFolder = [&](const QString &folder, bool withLegacy) {
        for (const QString &prefix : std::as_const(prefixes))
            lists.append(QDir(folder).filePath(prefix + QStringLiteral("mimeapps.list")));
        if (withLegacy)
            lists.append(QDir(folder).filePath(QStringLiteral("defaults.list")));
    };
    for (const QString &folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        addFolder(folder, false);
    for (const QString &folder : DesktopEntries::applicationFolders())
        addFolder(folder, true);
    return lists;
}

// The ids a mimeapps.list file chooses for the type, in its order of preference.
QStringList chosenIds(const QString &listPath, const QString &mimeType) {
    return listValue(readGroup(listPath, QLatin1String("[Default Applications]")).value(mimeType));
}

} // namespace

namespace DesktopEntries {

QStringList applicationFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

std::optional<DesktopEntry> find(const QString &key) {
    const QString wanted = key.trimmed().toLower();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const QString &folder : applicationFolders()) {
        if (auto entry = findInFolder(folder, wanted))
            return entry;
    }
    return std::nullopt;
}

std::optional<DesktopEntry> defaultFor(const QString &mimeType) {
    for (const QString &list : mimeAppsLists()) {
        for (const QString &id : chosenIds(list, mimeType)) {
            if (auto entry = byId(id.trimmed()))
                return entry;
        }
    }
    return firstEntry(
        [&](const EntryFields &fields) { return fields.mimeTypes.contains(mimeType); });
}

std::optional<DesktopEntry> firstInCategory(const QString &category) {
    return firstEntry(
        [&](const EntryFields &fields) { return fields.categories.contains(category); });
}

std::optional<DesktopEntry> byId(const QString &id) {
    if (id.isEmpty() || id.contains(u'/'))
        return std::nullopt;
    for (const QString &folder : applicationFolders()) {
        const QString path = QDir(folder).filePath(id);
        const EntryFields fields = readEntry(path);
        if (fields.launchable)
            return DesktopEntry{path, fields.name};
    }
    return std::nullopt;
}

QCoro::Task<bool> launch(DesktopEntry entry) {
    const QStringList arguments = {QStringLiteral("launch"), entry.path};
    const auto result =
        co_await ChildProcess::run(QStringLiteral("gio"), arguments, std::chrono::seconds(15));
    co_return result.succeeded();
}

} // namespace DesktopEntries
