#pragma once

#include "core/MemoryFact.h"
#include "core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

// The remembered facts as rows ("factId", "text", "created"), in stored order, taken row by
// row: a field editing one fact keeps its place and its cursor while each keystroke is saved,
// and while other facts come and go.
class MemoryFactListModel : public RecordListModel<MemoryFact> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The controller keeps the one list of facts.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { FactIdRole = Qt::UserRole + 1, TextRole, CreatedRole };

    explicit MemoryFactListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(records().size()); }
    const QList<MemoryFact> &facts() const { return records(); }
    void setFacts(const QList<MemoryFact> &facts);

Q_SIGNALS:
    void countChanged();
};
