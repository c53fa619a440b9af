/*
 * Exposes the remembered facts to QML by role and reports changes of their number.
 */
#include "core/MemoryFactListModel.h"

MemoryFactListModel::MemoryFactListModel(QObject *parent)
    : RecordListModel(parent) {
}

QVariant MemoryFactListModel::data(const QModelIndex &index, int role) const {
    const MemoryFact *fact = recordAt(index);
    if (!fact)
        return {};
    switch (role) {
    case FactIdRole:
        // Lower case, unlike the upper-case form in the stored JSON.
        return fact->id.toString(QUuid::WithoutBraces);
    case TextRole:
        return fact->text;
    case CreatedRole:
        return fact->created;
    default:
        return {};
    }
}

QHash<int, QByteArray> MemoryFactListModel::roleNames() const {
    return {{FactIdRole, "factId"}, {TextRole, "text"}, {CreatedRole, "created"}};
}

void MemoryFactListModel::setFacts(const QList<MemoryFact> &facts) {
    // Compared around the update, so editing a fact's text or setting another list of equal length
    // does not signal a count change.
    const int before = count();
    setRecords(facts);
    if (count() != before)
        Q_EMIT countChanged();
}
