#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <utility>

// A fixed list of choices of the settings: the value each stands for and the text it shows.
class ChoiceTable {
public:
    ChoiceTable(std::initializer_list<std::pair<QString, QString>> rows);

    QStringList values() const;
    QStringList labels() const;
    // -1 for a value that is no row's.
    int indexOf(const QString &value) const;
    // Nothing for an index outside the table.
    std::optional<QString> value(int index) const;

private:
    QList<std::pair<QString, QString>> m_rows;
};
