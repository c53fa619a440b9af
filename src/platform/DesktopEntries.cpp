#include "platform/DesktopEntries.h"

#include "platform/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// The few keys of the main group that decide whether and how an entry can be found.
struct EntryFields {
    QString name;
    bool launchable = false;
};

EntryFields readEntry(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    EntryFields fields;
    bool application = false;
    bool hidden = false;
    bool inMainGroup = false;
    QTextStream lines(&file);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Name"))
            fields.name = value;
        else if (key == QLatin1String("Type"))
            application = value == QLatin1String("Application");
        else if (key == QLatin1String("Hidden") || key == QLatin1String("NoDisplay"))
            hidden = hidden || value == QLatin1String("true");
    }
    fields.launchable = application && !hidden && !fields.name.isEmpty();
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

QCoro::Task<bool> launch(DesktopEntry entry) {
    const QStringList arguments = {QStringLiteral("launch"), entry.path};
    const auto result =
        co_await ChildProcess::run(QStringLiteral("gio"), arguments, std::chrono::seconds(15));
    co_return result.succeeded();
}

} // namespace DesktopEntries
