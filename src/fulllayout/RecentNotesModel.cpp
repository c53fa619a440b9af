/*
 * Maps each role of a row to one field of the note that recordAt() finds; the rows themselves are
 * managed by the base list model.
 */
#include "fulllayout/RecentNotesModel.h"

RecentNotesModel::RecentNotesModel(QObject *parent)
    : RecordListModel(parent) {
}

QVariant RecentNotesModel::data(const QModelIndex &index, int role) const {
    // A null record gives an invalid QVariant, as does an unknown role.
    const NaliaNote *note = recordAt(index);
    if (!note)
        return {};
    switch (role) {
    case TitleRole:
        return note->title;
    case BodyRole:
        return note->body;
    case PinnedRole:
        return note->isPinned;
    case SyncedRole:
        return note->syncedToAppleNotes;
    default:
        return {};
    }
}

QHash<int, QByteArray> RecentNotesModel::roleNames() const {
    return {{TitleRole, "title"},
            {BodyRole, "body"},
            {PinnedRole, "isPinned"},
            {SyncedRole, "synced"}};
}
