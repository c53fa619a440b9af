#pragma once

#include <QString>
#include <optional>

// Numbers as people say and type them: digits ("30", "1.5") or English words from "zero" to
// "nine hundred and ninety nine" ("thirty", "twenty five", "twenty-five", "a hundred",
// "one hundred and ten"). Recognisers write numbers as words, so every command that takes a
// number reads it through here.
namespace NumberWords {

// A regular expression (no capturing groups) matching one number, digits or words; word forms
// match only as whole words, so "often" holds no "ten". Callers put it in their own patterns.
const QString &pattern();

// The value of a text `pattern()` matched; nothing for anything else.
std::optional<double> value(const QString &number);

struct Found {
    double value = 0;
    qsizetype start = 0; // where the number stands in the text
    qsizetype length = 0;
};

// The first number in the text (lower-cased), digits or words.
std::optional<Found> find(const QString &lower);

} // namespace NumberWords
