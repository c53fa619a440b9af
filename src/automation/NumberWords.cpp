#include "automation/NumberWords.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace NumberWords {

namespace {

const QHash<QString, int> &wordValues() {
    static const QHash<QString, int> words = {
        {"zero", 0},     {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},
        {"five", 5},     {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},
        {"ten", 10},     {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14},
        {"fifteen", 15}, {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19},
        {"twenty", 20},  {"thirty", 30},  {"forty", 40},     {"fifty", 50},    {"sixty", 60},
        {"seventy", 70}, {"eighty", 80},  {"ninety", 90},
    };
    return words;
}

// The words of one number below a hundred: "twenty five", "twenty-five", "fifteen", "six".
// Tens come before the shorter words they begin with ("sixty" before "six").
QString belowHundred() {
    const QString units = "one|two|three|four|five|six|seven|eight|nine";
    const QString tens = "twenty|thirty|forty|fifty|sixty|seventy|eighty|ninety";
    const QString teens = "ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|"
                          "eighteen|nineteen";
    return QStringLiteral("(?:(?:%1)(?:[- ](?:%2))?|%3|%2|zero)").arg(tens, units, teens);
}

} // namespace

const QString &pattern() {
    static const QString below = belowHundred();
    // "a hundred", "one hundred and five", "two hundred twenty", "ninety nine", "7", "1.5".
    static const QString number =
        QStringLiteral("(?:\\d+(?:\\.\\d+)?|(?<![a-z])(?:(?:(?:a|%1)[ -])?hundred"
                       "(?:(?: and)? %1)?|%1)(?![a-z]))")
            .arg(below);
    return number;
}

std::optional<double> value(const QString &number) {
    bool isNumber = false;
    const double digits = number.toDouble(&isNumber);
    if (isNumber)
        return digits;
    static const QRegularExpression whole(QStringLiteral("^(?:%1)$").arg(pattern()));
    const QString lower = number.trimmed().toLower();
    if (!whole.match(lower).hasMatch())
        return std::nullopt;
    // Each word adds its value; "hundred" multiplies what came before it (one when nothing).
    double sum = 0;
    for (const QString &word :
         lower.split(QRegularExpression(QStringLiteral("[- ]")), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("hundred"))
            sum = std::max(sum, 1.0) * 100;
        else
            sum += wordValues().value(word);
    }
    return sum;
}

std::optional<Found> find(const QString &lower) {
    static const QRegularExpression number(pattern());
    const QRegularExpressionMatch match = number.match(lower);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<double> found = value(match.captured());
    if (!found)
        return std::nullopt;
    return Found{*found, match.capturedStart(), match.capturedLength()};
}

} // namespace NumberWords
