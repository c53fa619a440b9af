/*
 * Assembles AppleScript source from strings. Values are escaped one by one as a body is built; the
 * finished body is then wrapped, or left alone, according to its addressing. The wrappers insert
 * the body unchanged, since escaping it as a whole would break the quotes of its own literals.
 */
#include "automation/applescript/AppleScriptText.h"

#include <QStringList>

namespace AppleScriptText {

QString escape(const QString &value) {
    QString escaped = value;
    // Backslashes must go first. In the other order the backslash added before a quote would
    // itself be doubled, and the quote would end the literal early.
    escaped.replace(u'\\', QLatin1String("\\\\"));
    escaped.replace(u'"', QLatin1String("\\\""));
    return escaped;
}

QString tellBlock(const QString &app, const QString &body) {
    return QStringLiteral("tell application \"") + app + QStringLiteral("\"\n") + body +
           QStringLiteral("\nend tell");
}

QString tellBlockWithHelpers(const QString &app, const QString &body) {
    // Handlers cannot be defined inside a tell block, so they stand before it. A body within the
    // block has to call them as "my cap(n)" and "my cut(n)".
    static const QString helpers = QStringLiteral("on cap(n)\n"
                                                  "if n > 8 then return 8\n"
                                                  "return n\n"
                                                  "end cap\n"
                                                  "on cut(n)\n"
                                                  "if n > 120 then return 120\n"
                                                  "if n < 1 then return 1\n"
                                                  "return n\n"
                                                  "end cut\n");
    return helpers + tellBlock(app, body);
}

QString script(ActionAddressing addressing, const QString &app, const QString &body) {
    switch (addressing) {
    case ActionAddressing::Tell:
        return tellBlock(app, body);
    case ActionAddressing::TellWithHelpers:
        return tellBlockWithHelpers(app, body);
    case ActionAddressing::Plain:
        // A plain body must name its applications itself; the app argument is not used.
        break;
    }
    return body;
}

QString dateLines(const QDateTime &local, const QString &variable) {
    const QDate date = local.date();
    const QTime time = local.time();
    // Seconds within the minute are dropped: 14:30:45 gives 52200.
    const int seconds = time.hour() * 3600 + time.minute() * 60;
    // The day is set to 1 before year and month change. Otherwise, on the 31st, choosing a month
    // of 30 days would roll the date into the following month.
    const QStringList lines = {
        QStringLiteral("set ") + variable + QStringLiteral(" to current date"),
        QStringLiteral("set day of ") + variable + QStringLiteral(" to 1"),
        QStringLiteral("set year of ") + variable + QStringLiteral(" to ") +
            QString::number(date.year()),
        QStringLiteral("set month of ") + variable + QStringLiteral(" to ") +
            QString::number(date.month()),
        QStringLiteral("set day of ") + variable + QStringLiteral(" to ") +
            QString::number(date.day()),
        QStringLiteral("set time of ") + variable + QStringLiteral(" to ") +
            QString::number(seconds),
    };
    return lines.join(u'\n');
}

} // namespace AppleScriptText
