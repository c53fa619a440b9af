/*
 * Declares a list model of notes that leaves the handling of records to RecordListModel and adds
 * the role mapping and a setter for the whole list.
 */
#pragma once

#include "automation/NaliaNote.h"
#include "core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

// The notes the dock's card shows, as rows ("title", "body", "isPinned", "synced").
class RecentNotesModel : public RecordListModel<NaliaNote> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The notes card fills its own list.")

public:
    // Counting from above Qt::UserRole keeps these clear of Qt's built-in roles.
    enum Role { TitleRole = Qt::UserRole + 1, BodyRole, PinnedRole, SyncedRole };

    explicit RecentNotesModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setNotes(const QList<NaliaNote> &notes) { setRecords(notes); }
};
