#pragma once

#include "core/MemoryFact.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The remembered facts as rows ("factId", "text"), in stored order. A new list with the same
// facts in the same order only changes the rows whose text changed, so a field being edited
// keeps its place and its cursor while each keystroke is saved.
class MemoryFactListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Memory tab's model makes its own list.")

public:
    enum Role { FactIdRole = Qt::UserRole + 1, TextRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<MemoryFact> &facts() const { return m_facts; }
    void setFacts(const QList<MemoryFact> &facts);

private:
    bool sameRows(const QList<MemoryFact> &facts) const;

    QList<MemoryFact> m_facts;
};
