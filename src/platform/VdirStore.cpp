/*
 * Keeps calendar items as files in sub-folders of one root. Nothing is cached: each lookup lists
 * the folders again through collections(), so changes by other programs show up at the next call.
 * Writing goes through a Collection, found or made first, whose path add() uses. Names from
 * outside become file names through folderNameFor(), while the name to show is kept in a file of
 * its own.
 */
#include "platform/VdirStore.h"

#include "platform/ICalendarFormat.h"
#include "platform/SafeFileName.h"
#include "platform/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString displayNameFile = QStringLiteral("displayname");
constexpr qint64 itemSizeLimit = 1 << 20; // larger files are not single reminders or events
constexpr qsizetype folderNameLimit = 100;

QString shownName(const QString &folder) {
    QFile file(QDir(folder).filePath(displayNameFile));
    if (file.open(QIODevice::ReadOnly)) {
        // Only the first 4096 bytes are read, however large the file is. A missing or blank name
        // file falls back to the folder's own name.
        const QString name = QString::fromUtf8(file.read(4096)).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return QFileInfo(folder).fileName();
}

std::optional<CalendarItem> readItem(const QString &path) {
    QFile file(path);
    // The size is checked before opening, so a huge file is never loaded; one of exactly 1048576
    // bytes is still read.
    if (file.size() > itemSizeLimit || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ICalendarFormat::read(file.readAll());
}

// A folder for the new collection that no other collection uses.
std::optional<QString> freeFolder(const QDir &root, const QString &name) {
    const QString base = VdirStore::folderNameFor(name);
    QString folder = base;
    // A folder name can be taken although no collection shows that name, for its displayname file
    // may say something else. "Work" then becomes "Work 2", then "Work 3".
    for (int n = 2; root.exists(folder); ++n)
        folder = base + u' ' + QString::number(n);
    return SafeFileName::inside(root.path(), folder);
}

} // namespace

VdirStore::VdirStore(QString root)
    : m_root(std::move(root)) {
}

QList<VdirStore::Collection> VdirStore::collections() const {
    const QDir root(m_root);
    QList<Collection> found;
    for (const QString &folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable,
                                                QDir::Name | QDir::IgnoreCase)) {
        const QString path = root.filePath(folder);
        found.append({path, shownName(path)});
    }
    return found;
}

std::optional<VdirStore::Collection> VdirStore::ensureCollection(const QString &name) const {
    for (const Collection &collection : collections()) {
        // When several collections show the same name, the first in folder order is taken.
        if (collection.name.compare(name, Qt::CaseInsensitive) == 0)
            return collection;
    }
    const QDir root(m_root);
    const std::optional<QString> path = freeFolder(root, name);
    // The order matters: the root must exist before the collection's folder, and that folder
    // before the name file in it. The name is stored as given, because the folder name may differ
    // from it.
    if (!path || !StoreFile::makePrivateFolder(m_root) || !StoreFile::makePrivateFolder(*path) ||
        !StoreFile::writeAtomically(QDir(*path).filePath(displayNameFile), name.toUtf8()))
        return std::nullopt;
    return Collection{*path, name};
}

std::optional<VdirStore::Collection> VdirStore::firstWritable(const QString &fallbackName) const {
    for (const Collection &collection : collections()) {
        if (QFileInfo(collection.path).isWritable())
            return collection;
    }
    return ensureCollection(fallbackName);
}

bool VdirStore::add(const Collection &collection, const CalendarItem &item) const {
    // The file name comes from the UID alone, so adding an item with a known UID to the same
    // collection replaces the earlier one.
    const auto path =
        SafeFileName::inside(collection.path, folderNameFor(item.uid) + QStringLiteral(".ics"));
    // Both folders are made again if they have vanished since the collection was looked up.
    return path && StoreFile::makePrivateFolder(m_root) &&
           StoreFile::makePrivateFolder(collection.path) &&
           StoreFile::writeAtomically(*path, ICalendarFormat::write(item));
}

QList<VdirStore::Entry> VdirStore::entries() const {
    QList<Entry> found;
    for (const Collection &collection : collections()) {
        const QDir folder(collection.path);
        for (const QString &file :
             folder.entryList({QStringLiteral("*.ics")}, QDir::Files | QDir::Readable,
                              QDir::Name | QDir::IgnoreCase)) {
            if (auto item = readItem(folder.filePath(file)))
                found.append({collection.name, std::move(*item)});
        }
    }
    return found;
}

QString VdirStore::folderNameFor(const QString &name) {
    // Item files take their names here too, so another rule would make add() write a second file
    // for a UID already stored.
    return SafeFileName::from(name, {u'_', folderNameLimit, QStringLiteral("collection")});
}
