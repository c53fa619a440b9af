#pragma once

#include "platform/CalendarItem.h"

#include <QList>
#include <QString>
#include <optional>

// A folder of calendar collections in the vdir layout that calendar tools (khal, todoman,
// vdirsyncer) read: each collection a sub-folder, each item an .ics file of its own named after
// its UID, the collection's shown name in a file called "displayname" beside the items.
class VdirStore {
public:
    struct Collection {
        QString path;
        QString name;

        bool operator==(const Collection &) const = default;
    };

    struct Entry {
        QString collection; // its shown name
        CalendarItem item;
    };

    explicit VdirStore(QString root);

    const QString &root() const { return m_root; }

    // In the order of their folder names.
    QList<Collection> collections() const;
    // The collection whose shown name is `name` (letter case ignored), made when there is none;
    // nothing when it could not be made.
    std::optional<Collection> ensureCollection(const QString &name) const;
    // The first collection that can be written to, or else a new one called `fallbackName`.
    std::optional<Collection> firstWritable(const QString &fallbackName) const;

    // Writes the item as <uid>.ics into the collection, replacing the file atomically.
    bool add(const Collection &collection, const CalendarItem &item) const;

    // Every item that could be read, collection by collection; unreadable files are skipped.
    QList<Entry> entries() const;

    // A folder or file name for a shown name or UID, made as SafeFileName makes names: it
    // stays inside the folder it is meant for and is never empty.
    static QString folderNameFor(const QString &name);

private:
    QString m_root;
};
