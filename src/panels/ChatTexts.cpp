#include "panels/ChatTexts.h"

#include "core/NaliaEmotion.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

const QString middleDot = QStringLiteral(" \u00B7 ");

} // namespace

QString ChatTexts::sender(bool isUser, const QString &companionName, const QString &mood) {
    return isUser ? QStringLiteral("You") : companionName + middleDot + mood;
}

QString ChatTexts::shortTime(const QDateTime &time) {
    // Some locales' short form still carries the seconds ("HH:mm:ss").
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    const QLocale locale;
    const QString format = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    return locale.toString(time.toLocalTime().time(), format);
}

QColor ChatTexts::moodColor(const QString &mood) {
    return accentColor(naliaEmotionFromRaw(mood).value_or(NaliaEmotion::confident));
}
