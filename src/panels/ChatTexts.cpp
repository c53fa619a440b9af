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

QString ChatTexts::abbreviatedDate(const QDate &date, const QLocale &locale) {
    // The locale's long date, without its weekday and with the month's short name.
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, format.trimmed());
}

QString ChatTexts::savedChatLine(const QDateTime &updated, int messageCount) {
    return abbreviatedDate(updated.toLocalTime().date(), QLocale()) + QStringLiteral(", ") +
           shortTime(updated) + middleDot + QString::number(messageCount) +
           QStringLiteral(" messages");
}
