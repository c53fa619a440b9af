/*
 * Serves a list of facts to a view and keeps updates as small as it can. A new list is first
 * compared by id: other ids, another count or another order reset the model, while matching ids
 * lead to change signals for just the rows whose text differs.
 */
#include "fulllayout/MemoryFactListModel.h"

#include <algorithm>

int MemoryFactListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_facts.size());
}

QVariant MemoryFactListModel::data(const QModelIndex &index, int role) const {
    // Rejects invalid, foreign and out-of-range indexes, so the row lookup below stays within the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const MemoryFact &fact = m_facts[index.row()];
    switch (role) {
    case FactIdRole:
        return fact.id.toString(QUuid::WithoutBraces);
    case TextRole:
        return fact.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> MemoryFactListModel::roleNames() const {
    return {{FactIdRole, "factId"}, {TextRole, "text"}};
}

// Order counts: ids A, B against B, A are different rows. Giving both ends makes lists of unequal
// length compare as different instead of reading past the shorter one.
bool MemoryFactListModel::sameRows(const QList<MemoryFact> &facts) const {
    return std::equal(m_facts.cbegin(), m_facts.cend(), facts.cbegin(), facts.cend(),
                      [](const MemoryFact &a, const MemoryFact &b) { return a.id == b.id; });
}

// A reset makes views rebuild their rows, so it is kept for structural changes. If only the second
// of three texts was edited, one signal for row 1 goes out.
void MemoryFactListModel::setFacts(const QList<MemoryFact> &facts) {
    if (!sameRows(facts)) {
        beginResetModel();
        m_facts = facts;
        endResetModel();
        return;
    }
    for (qsizetype row = 0; row < facts.size(); ++row) {
        if (m_facts[row].text == facts[row].text)
            continue;
        // Stored before the signal, because views read the new text in response to it.
        m_facts[row] = facts[row];
        const QModelIndex changed = index(int(row));
        Q_EMIT dataChanged(changed, changed, {TextRole});
    }
}
