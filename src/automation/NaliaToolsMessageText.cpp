#include "automation/NaliaTools.h"

#include "characters/WakeWord.h"
#include "core/TextRules.h"

#include <QTimeZone>

namespace NaliaTools {

namespace {

// What may stand between a wake phrase and the request: "Hey Nalia, ...", "Nalia: ...",
// "Nalia — ...". Tabs and line breaks are not among them.
bool isWakeSeparator(QChar c) {
    static const QString separators = QStringLiteral(" ,.:;!-\u2014");
    return separators.contains(c);
}

} // namespace

WakeStrip stripWakeWord(const QString &text) {
    const QString trimmed = text.trimmed();
    for (const QString &phrase : WakeWord::phrases()) {
        const auto found = WakeWord::locate(trimmed, phrase);
        if (!found || found->position != 0)
            continue;
        const QString rest = TextRules::trimEnds(trimmed.mid(found->length), isWakeSeparator);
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
