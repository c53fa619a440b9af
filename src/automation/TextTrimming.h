#pragma once

#include <QString>

// `text` without the characters at both ends for which `trims` holds.
template <typename Predicate>
QString trimmedWhere(const QString &text, Predicate trims) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && trims(text.at(first)))
        ++first;
    while (last > first && trims(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}
