#include "automation/NaliaTools.h"

#include "automation/TextTrimming.h"

#include <QTimeZone>

namespace NaliaTools {

namespace {

// What may stand between a wake phrase and the request: "Hey Nalia, ...", "Nalia: ...",
// "Nalia — ...". Tabs and line breaks are not among them.
bool isWakeSeparator(QChar c) {
    static const QString separators = QStringLiteral(" ,.:;!-\u2014");
    return separators.contains(c);
}

// The phrase must end a word: with the name "Ana", "Analyse my disk" is no call of Ana.
bool startsWithPhrase(const QString &text, const QString &phrase) {
    if (!text.startsWith(phrase, Qt::CaseInsensitive))
        return false;
    return text.size() == phrase.size() || !text.at(phrase.size()).isLetterOrNumber();
}

} // namespace

WakeStrip stripWakeWord(const QString &text, const QStringList &phrases) {
    const QString trimmed = text.trimmed();
    for (const QString &phrase : phrases) {
        if (phrase.isEmpty() || !startsWithPhrase(trimmed, phrase))
            continue;
        const QString rest = trimmedWhere(trimmed.mid(phrase.size()), isWakeSeparator);
        return {rest.isEmpty() ? trimmed : rest, true};
    }
    return {trimmed, false};
}

QString dateTimeContext() {
    return dateTimeContext(QDateTime::currentDateTime(), QLocale(),
                           QString::fromUtf8(QTimeZone::systemTimeZoneId()));
}

QString dateTimeContext(const QDateTime &moment, const QLocale &locale, const QString &zoneId) {
    return QStringLiteral("Current local date and time: %1 (%2).")
        .arg(locale.toString(moment, QStringLiteral("dddd, d MMMM yyyy, h:mm AP")), zoneId);
}

} // namespace NaliaTools
