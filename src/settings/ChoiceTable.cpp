/*
 * Keeps value and label together in one row, so that the position of a label in a picker is also
 * the position of its value.
 */
#include "settings/ChoiceTable.h"

ChoiceTable::ChoiceTable(std::initializer_list<std::pair<QString, QString>> rows)
    : m_rows(rows) {
}

QStringList ChoiceTable::values() const {
    QStringList values;
    for (const auto &row : m_rows)
        values.append(row.first);
    return values;
}

QStringList ChoiceTable::labels() const {
    QStringList labels;
    for (const auto &row : m_rows)
        labels.append(row.second);
    return labels;
}

// The first match counts, so values should be unique: a repeated one would never report its later
// row.
int ChoiceTable::indexOf(const QString &value) const {
    return int(values().indexOf(value));
}

std::optional<QString> ChoiceTable::value(int index) const {
    if (index < 0 || index >= m_rows.size())
        return std::nullopt;
    return m_rows.at(index).first;
}
