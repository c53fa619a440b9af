/*
 * Keeps the full list of notes beside the filtered one that the view sees. New notes and a new
 * search both end in refilter, which rebuilds the filtered list and resets the model only if the
 * result differs. Rows therefore index the filtered list, not the stored one.
 */
#include "panels/NoteFilterModel.h"

#include "core/LocalizedDates.h"

NoteFilterModel::NoteFilterModel(QObject *parent)
    : QAbstractListModel(parent) {
}

void NoteFilterModel::setNotes(const QList<NaliaNote> &notes) {
    m_notes = notes;
    refilter();
}

void NoteFilterModel::setSearch(const QString &search) {
    if (search == m_search)
        return;
    m_search = search;
    refilter();
}

bool NoteFilterModel::matches(const NaliaNote &note, const QString &search) {
    // Trimmed for the comparison only: " tea " finds "Green Tea", and a search of spaces shows
    // every note.
    const QString query = search.trimmed();
    return query.isEmpty() || note.title.contains(query, Qt::CaseInsensitive) ||
           note.body.contains(query, Qt::CaseInsensitive);
}

void NoteFilterModel::refilter() {
    QList<NaliaNote> shown;
    for (const NaliaNote &note : m_notes)
        if (matches(note, m_search))
            shown.append(note);
    // An equal result leaves the view untouched, so typing a trailing space causes no reset.
    if (shown == m_shown)
        return;
    // Worked out before the move empties the new list. Three notes replaced by three others reset
    // the rows without countChanged.
    const bool countChanges = shown.size() != m_shown.size();
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

int NoteFilterModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant NoteFilterModel::data(const QModelIndex &index, int role) const {
    // A row past the end gets an empty value, as at() requires a valid position.
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const NaliaNote &note = m_shown.at(index.row());
    switch (role) {
    case IdRole:
        return note.id.toString(QUuid::WithoutBraces);
    case TitleRole:
        return note.title;
    case BodyRole:
        return note.body;
    case PinnedRole:
        return note.isPinned;
    case SyncedRole:
        return note.syncedToAppleNotes;
    case CreatedRole:
        return LocalizedDates::abbreviatedDateTime(note.createdAt);
    default:
        return {};
    }
}

QHash<int, QByteArray> NoteFilterModel::roleNames() const {
    return {{IdRole, "noteId"},     {TitleRole, "title"},   {BodyRole, "body"},
            {PinnedRole, "pinned"}, {SyncedRole, "synced"}, {CreatedRole, "created"}};
}
