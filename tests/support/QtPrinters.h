/*
 * GoogleTest picks these PrintTo overloads by argument type, so a test file that compares such
 * values includes them.
 */
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <ostream>

// GoogleTest shows these in failure messages as text rather than as bytes.
inline void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out) {
    *out << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out) {
    *out << '[';
    for (const QString &text : texts) {
        // The last entry is told by its address, not its text, so equal strings still get a comma
        // between them.
        PrintTo(text, out);
        *out << (&text == &texts.last() ? "" : ", ");
    }
    *out << ']';
}

inline void PrintTo(const QDate &date, std::ostream *out) {
    *out << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : "invalid date");
}
