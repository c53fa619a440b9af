#include "automation/NaliaTools.h"

#include "automation/TextTrimming.h"

#include <QHash>
#include <QRegularExpression>

namespace NaliaTools {

namespace {

const QHash<QString, int> &numberWords() {
    static const QHash<QString, int> words = {
        {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},      {"five", 5},
        {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},      {"ten", 10},
        {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14}, {"fifteen", 15},
        {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20},
        {"thirty", 30},  {"forty", 40},     {"fifty", 50},    {"sixty", 60},    {"seventy", 70},
        {"eighty", 80},  {"ninety", 90},    {"a", 1},         {"an", 1},
    };
    return words;
}

// One amount and its unit: "5 minutes", "1.5 min", "an hour", "twenty-five secs", "half an
// hour". A number word must begin a word, so "someone minutes" holds no "one minute"; tens
// come before the shorter words they begin with ("sixty" before "six").
const QRegularExpression &durationTerm() {
    static const QString units = "one|two|three|four|five|six|seven|eight|nine";
    static const QString tens = "twenty|thirty|forty|fifty|sixty|seventy|eighty|ninety";
    static const QString teens = "ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|"
                                 "seventeen|eighteen|nineteen";
    static const QRegularExpression pattern(
        QStringLiteral("(\\d+(?:\\.\\d+)?|(?<![a-z])(?:half an?|(?:%1)(?:[- ](?:%2))?|%3|%2|an|a))"
                       "\\s*(seconds?|secs?|minutes?|mins?|hours?|hrs?)")
            .arg(tens, units, teens));
    return pattern;
}

// What joins the terms of one duration: "1 hour 30 minutes", "2 minutes and 10 seconds".
const QRegularExpression &termJoint() {
    static const QRegularExpression joint(QStringLiteral("\\s*(?:,|and)\\s*|\\s+"));
    return joint;
}

double amountOf(const QString &amount) {
    bool isNumber = false;
    const double number = amount.toDouble(&isNumber);
    if (isNumber)
        return number;
    if (amount.startsWith(QLatin1String("half")))
        return 0.5;
    // "twenty-five", "twenty five"
    const QStringList parts =
        amount.split(QRegularExpression(QStringLiteral("[- ]")), Qt::SkipEmptyParts);
    double sum = 0;
    for (const QString &part : parts)
        sum += numberWords().value(part);
    return sum;
}

int unitSeconds(const QString &unit) {
    if (unit.startsWith('h'))
        return 3600;
    if (unit.startsWith('m'))
        return 60;
    return 1;
}

struct Duration {
    double seconds = 0;
    QString text; // the whole duration as it stands in the lower-cased text
};

// The first duration of the text, with the terms that follow it in falling units.
std::optional<Duration> findDuration(const QString &lower) {
    QRegularExpressionMatch term = durationTerm().match(lower);
    if (!term.hasMatch())
        return std::nullopt;
    const qsizetype start = term.capturedStart();
    qsizetype end = term.capturedEnd();
    double seconds = amountOf(term.captured(1)) * unitSeconds(term.captured(2));
    int lastUnit = unitSeconds(term.captured(2));
    for (;;) {
        const QRegularExpressionMatch joint =
            termJoint().match(lower, end, QRegularExpression::NormalMatch,
                              QRegularExpression::AnchorAtOffsetMatchOption);
        if (!joint.hasMatch())
            break;
        const QRegularExpressionMatch next =
            durationTerm().match(lower, joint.capturedEnd(), QRegularExpression::NormalMatch,
                                 QRegularExpression::AnchorAtOffsetMatchOption);
        if (!next.hasMatch() || unitSeconds(next.captured(2)) >= lastUnit)
            break;
        lastUnit = unitSeconds(next.captured(2));
        seconds += amountOf(next.captured(1)) * lastUnit;
        end = next.capturedEnd();
    }
    return Duration{seconds, lower.mid(start, end - start)};
}

// The subject after "remind ... to ", without the duration; "Timer" when there is none.
QString reminderTitle(const QString &text, const QString &duration) {
    const qsizetype remind = text.indexOf(QLatin1String("remind"), 0, Qt::CaseInsensitive);
    const qsizetype to =
        remind < 0 ? -1 : text.indexOf(QLatin1String(" to "), remind, Qt::CaseInsensitive);
    if (to < 0)
        return QStringLiteral("Timer");
    QString subject = text.mid(to + 4);
    subject.remove("in " + duration, Qt::CaseInsensitive);
    subject.remove("after " + duration, Qt::CaseInsensitive);
    subject.remove(duration, Qt::CaseInsensitive);
    subject = TextTrimming::trimPunctuation(subject);
    if (subject.isEmpty())
        return QStringLiteral("Timer");
    subject[0] = subject.at(0).toUpper();
    return subject;
}

} // namespace

std::optional<ReminderRequest> parseReminder(const QString &text) {
    const QString lower = text.toLower();
    if (!lower.contains(QLatin1String("timer")) && !lower.contains(QLatin1String("remind")) &&
        !lower.contains(QLatin1String("alarm")))
        return std::nullopt;
    const std::optional<Duration> duration = findDuration(lower);
    if (!duration || duration->seconds < 1.0)
        return std::nullopt;
    return ReminderRequest{duration->seconds, reminderTitle(text, duration->text)};
}

} // namespace NaliaTools
