#include "automation/NaliaTools.h"

#include "automation/NumberWords.h"
#include "core/TextRules.h"

#include <QRegularExpression>

namespace NaliaTools {

namespace {

// One amount and its unit: "5 minutes", "1.5 min", "an hour", "twenty-five secs", "half an
// hour", "a hundred seconds". A number word must begin a word, so "someone minutes" holds no
// "one minute".
const QRegularExpression &durationTerm() {
    static const QRegularExpression pattern(
        QStringLiteral("((?:%1)|(?<![a-z])(?:half an?|an|a))"
                       "\\s*(seconds?|secs?|minutes?|mins?|hours?|hrs?)")
            .arg(NumberWords::pattern()));
    return pattern;
}

// What joins the terms of one duration: "1 hour 30 minutes", "2 minutes and 10 seconds".
const QRegularExpression &termJoint() {
    static const QRegularExpression joint(QStringLiteral("\\s*(?:,|and)\\s*|\\s+"));
    return joint;
}

double amountOf(const QString &amount) {
    if (amount.startsWith(QLatin1String("half")))
        return 0.5;
    if (amount == QLatin1String("a") || amount == QLatin1String("an"))
        return 1;
    return NumberWords::value(amount).value_or(0);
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
    subject = TextRules::trimPunctuation(subject);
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
