/*
 * Finds applications by scanning .desktop files on disk. Nothing is cached, so each answer
 * reflects the folders as they are at the time of the call. A lookup reduces a file to EntryFields
 * through readGroup and readEntry, then takes a launchable match in folder order. The choice for a
 * type goes through the mimeapps.list files first and falls back to a scan of the MimeType keys.
 * Reading and setting an icon bypass that parser and work on the file's own list of lines, so that
 * setIcon can write the file back with one line replaced or added.
 */
#include "platform/DesktopEntries.h"

#include "platform/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace {

const QLatin1String mainGroup("[Desktop Entry]");
const QLatin1String iconKey("Icon");

// The key of a "key=value" line, blanks around it removed; empty for other lines.
QString keyOf(const QString &line) {
    // A comment line with an equals sign yields a key too: "#Icon=x" gives "#Icon", which matches
    // none of the keys asked for here. A line such as "=x" gives an empty key and is skipped like
    // a line without the sign.
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

// The few keys of the main group that decide whether and how an entry can be found.
struct EntryFields {
    // The name is kept as written in the file. Whoever compares it lower-cases a copy, so the
    // result shows the original spelling.
    QString name;
    QStringList categories;
    QStringList mimeTypes;
    bool launchable = false;
};

// These lists usually end in a semicolon; skipping empty parts makes "a;b;" two items rather than
// three. Blanks around an item stay, so a caller that expects them must trim.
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
    // Lines before the first header belong to no group. A header that is not the wanted one closes
    // the group, and a repeated header opens it again, with the keys already read keeping their
    // values.
    bool inGroup = false;
    QTextStream lines(&file);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == group;
            continue;
        }
        // Translated keys stay apart from the plain one: "Name[de]" is a different key from
        // "Name", so readEntry sees the untranslated name. The value starts after the first equals
        // sign, so "Exec=run a=b" keeps "run a=b".
        const QString key = keyOf(line);
        if (inGroup && !key.isEmpty() && !values.contains(key))
            values.insert(key, line.mid(line.indexOf(u'=') + 1).trimmed());
    }
    return values;
}

// A file that is missing or unreadable gives no values, hence no Type, and comes back as not
// launchable. byId relies on this: it tries a path in each folder without checking first that the
// file exists.
EntryFields readEntry(const QString &path) {
    const QHash<QString, QString> values = readGroup(path, mainGroup);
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

// Expects the key trimmed, lower-cased and not empty, as find prepares it.
std::optional<DesktopEntry> findInFolder(const QString &folder, const QString &key) {
    QList<DesktopEntry> partial;
    const QDir dir(folder);
    // Sorting by file name makes the choice among several partial matches repeatable.
    const QStringList files = dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
    for (const QString &fileName : files) {
        const QString path = dir.filePath(fileName);
        const EntryFields fields = readEntry(path);
        if (!fields.launchable)
            continue;
        const QString name = fields.name.toLower();
        // sizeof counts the terminating null, so this removes 9 - 1 = 8 characters:
        // "org.gnome.Settings.desktop" becomes "org.gnome.settings".
        const QString id = fileName.chopped(int(sizeof(".desktop") - 1)).toLower();
        if (name == key || id == key)
            return DesktopEntry{path, fields.name};
        // A partial match is only noted, because an exact one may still follow: for the key
        // "files", "Disk Files" must not win over a later "Files". File names count when they
        // match exactly, not in part.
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
    // The first hit ends the search, so unlike findInFolder nothing is ranked and the files after
    // it are not read.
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
    // A value of "ubuntu:GNOME" gives the prefixes "ubuntu-", "gnome-" and an empty one. The empty
    // prefix goes last because it stands for the common list.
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
    // The paths are not checked for existence; a list that is not there reads as an empty group
    // and chooses nothing.
    return lists;
}

// The ids a mimeapps.list file chooses for the type, in its order of preference.
QStringList chosenIds(const QString &listPath, const QString &mimeType) {
    return listValue(readGroup(listPath, QLatin1String("[Default Applications]")).value(mimeType));
}

// The index of the main group's Icon line, or of its header when it has none; -1 without the
// group.
qsizetype iconLine(const QStringList &lines, bool *found) {
    // Both a found key and a bare header give an index of 0 or more, so a caller must look at
    // `found` before it treats the line as an Icon line.
    qsizetype header = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(u'[')) {
            // The next header ends the main group. Searching on could return the Icon of an action
            // group further down.
            if (header >= 0)
                break;
            if (line == mainGroup)
                header = i;
        } else if (header >= 0 && keyOf(line) == iconKey) {
            *found = true;
            return i;
        }
    }
    *found = false;
    return header;
}

// Splitting at each line feed keeps blank lines, and a final line feed leaves an empty last item,
// so joining with line feeds restores the same layout. Carriage returns stay at the line ends;
// iconLine trims a copy before it compares.
std::optional<QStringList> readLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// A string value as a desktop entry writes it: a line break or a backslash could otherwise
// end the value or begin an escape, and a leading blank would be trimmed away.
QString escaped(const QString &value) {
    QString text;
    for (const QChar c : value) {
        if (c == u'\\')
            text += QLatin1String("\\\\");
        else if (c == u'\n')
            text += QLatin1String("\\n");
        else if (c == u'\r')
            text += QLatin1String("\\r");
        else if (c == u'\t')
            text += QLatin1String("\\t");
        else
            text += c;
    }
    // One escape is enough for a run of leading blanks, since trimming stops at the backslash.
    if (text.startsWith(u' '))
        text.replace(0, 1, QLatin1String("\\s"));
    return text;
}

// Works in one pass from left to right, so an escaped backslash followed by an n gives a backslash
// and an n, not a line break. Replacing one escape after another over the whole text would mix the
// two up.
QString unescaped(const QString &value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        switch (value.at(++i).unicode()) {
        case 's':
            text += u' ';
            break;
        case 'n':
            text += u'\n';
            break;
        case 'r':
            text += u'\r';
            break;
        case 't':
            text += u'\t';
            break;
        default:
            // Covers the escaped backslash as well as unknown escapes: the backslash goes and the
            // character after it stays.
            text += value.at(i);
        }
    }
    return text;
}

} // namespace

namespace DesktopEntries {

QStringList applicationFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

std::optional<DesktopEntry> find(const QString &key) {
    const QString wanted = key.trimmed().toLower();
    // Every name contains the empty string, so a blank key would otherwise match the first
    // launchable entry.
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
        // A chosen id can name an application that has since been removed. It is passed over, and
        // the next id or the next list gets its turn.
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
    // An id is a bare file name; a slash could lead the path out of the applications folder.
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

// The entry is taken by value so that it lives in the coroutine for as long as gio runs, whatever
// the caller does with its own copy.
QCoro::Task<bool> launch(DesktopEntry entry) {
    const QStringList arguments = {QStringLiteral("launch"), entry.path};
    const auto result =
        co_await ChildProcess::run(QStringLiteral("gio"), arguments, std::chrono::seconds(15));
    co_return result.succeeded();
}

std::optional<QString> iconOf(const QString &entryPath) {
    const std::optional<QStringList> lines = readLines(entryPath);
    bool found = false;
    // An unreadable file leaves `found` false, so the lines are used below only when they exist.
    const qsizetype at = lines ? iconLine(*lines, &found) : -1;
    if (!found)
        return std::nullopt;
    const QString &line = lines->at(at);
    return unescaped(line.mid(line.indexOf(u'=') + 1).trimmed());
}

bool setIcon(const QString &entryPath, const QString &icon) {
    std::optional<QStringList> lines = readLines(entryPath);
    bool found = false;
    const qsizetype at = lines ? iconLine(*lines, &found) : -1;
    // An index of -1 stands for an unreadable file as well as for a missing main group.
    if (at < 0 || !QFileInfo(entryPath).isWritable())
        return false;
    const QString line = QStringLiteral("Icon=") + escaped(icon);
    if (found)
        (*lines)[at] = line;
    else
        lines->insert(at + 1, line);
    // A new key went directly below the header, which keeps it inside the main group. The text
    // goes to a temporary file that takes the entry's place on commit, so a failed write leaves
    // the old entry standing.
    QSaveFile file(entryPath);
    return file.open(QIODevice::WriteOnly) && file.write(lines->join(u'\n').toUtf8()) >= 0 &&
           file.commit();
}

} // namespace DesktopEntries
