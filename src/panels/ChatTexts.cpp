/*
 * Builds the strings and colours of chat lines purely from its arguments, keeping no state, and
 * leaves the date formats to LocalizedDates.
 */
#include "panels/ChatTexts.h"

#include "core/LocalizedDates.h"
#include "core/NaliaEmotion.h"

namespace {

const QString middleDot = QStringLiteral(" \u00B7 ");

} // namespace

QString ChatTexts::sender(bool isUser, const QString &companionName, const QString &mood) {
    return isUser ? QStringLiteral("You") : companionName + middleDot + mood;
}

QString ChatTexts::shortTime(const QDateTime &time) {
    return LocalizedDates::shortTime(time);
}

QColor ChatTexts::moodColor(const QString &mood) {
    // Text that names no emotion gives no value here, so value_or supplies
    // NaliaEmotion::confident.
    return accentColor(naliaEmotionFromRaw(mood).value_or(NaliaEmotion::confident));
}

QString ChatTexts::savedChatLine(const QDateTime &updated, int messageCount) {
    return LocalizedDates::abbreviatedDateTime(updated) + middleDot +
           QString::number(messageCount) + QStringLiteral(" messages");
}
