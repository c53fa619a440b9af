#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QUuid>

// A list model over records that carry an `id` (and compare with ==). A new list is taken row by
// row: a record that moved is moved, a new one inserted, a gone one removed, and only a changed
// record's row is said to have changed. So a view keeps the delegates of the rows that stay,
// with their place, focus and cursor.
template <typename Record>
class RecordListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_records.size());
    }
    const QList<Record> &records() const { return m_records; }

protected:
    void setRecords(const QList<Record> &records) {
        removeGone(records);
        for (qsizetype row = 0; row < records.size(); ++row)
            placeAt(row, records.at(row));
        // Rows left over repeat an id the new list holds fewer times.
        if (m_records.size() > records.size()) {
            beginRemoveRows({}, int(records.size()), int(m_records.size()) - 1);
            m_records.resize(records.size());
            endRemoveRows();
        }
    }

    // The record of a valid row of this model; null for any other index.
    const Record *recordAt(const QModelIndex &index) const {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return nullptr;
        return &m_records.at(index.row());
    }

private:
    void removeGone(const QList<Record> &records) {
        QSet<QUuid> kept;
        for (const Record &record : records)
            kept.insert(record.id);
        for (qsizetype row = m_records.size() - 1; row >= 0; --row) {
            if (kept.contains(m_records.at(row).id))
                continue;
            beginRemoveRows({}, int(row), int(row));
            m_records.removeAt(row);
            endRemoveRows();
        }
    }

    void placeAt(qsizetype row, const Record &wanted) {
        const qsizetype found = findFrom(row, wanted.id);
        if (found < 0) {
            beginInsertRows({}, int(row), int(row));
            m_records.insert(row, wanted);
            endInsertRows();
            return;
        }
        if (found > row) {
            beginMoveRows({}, int(found), int(found), {}, int(row));
            m_records.move(found, row);
            endMoveRows();
        }
        if (!(m_records.at(row) == wanted)) {
            m_records[row] = wanted;
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
        }
    }

    qsizetype findFrom(qsizetype from, const QUuid &id) const {
        for (qsizetype row = from; row < m_records.size(); ++row) {
            if (m_records.at(row).id == id)
                return row;
        }
        return -1;
    }

    QList<Record> m_records;
};
