#pragma once

#include "automation/NaliaNote.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The notes a search shows, in stored order: every note for a blank search, else those whose
// title, or failing that whose body, holds the search (letter case ignored). Categories and
// dates are not searched.
class NoteFilterModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        BodyRole,
        PinnedRole,
        SyncedRole,
        CreatedRole, // the creation time: the abbreviated date and the short time
    };

    explicit NoteFilterModel(QObject *parent = nullptr);

    void setNotes(const QList<NaliaNote> &notes);
    void setSearch(const QString &search);
    const QList<NaliaNote> &shown() const { return m_shown; }

    static bool matches(const NaliaNote &note, const QString &search);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void refilter();

    QList<NaliaNote> m_notes;
    QString m_search;
    QList<NaliaNote> m_shown;
};
