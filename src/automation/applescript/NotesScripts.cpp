#include "automation/applescript/NotesScripts.h"

#include "automation/NotesActions.h"
#include "automation/applescript/AppleScriptText.h"

namespace NotesScripts {

namespace {

QString htmlText(QString text) {
    return text.replace(u'&', QLatin1String("&amp;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"));
}

QString argument(const DesktopAction &action, const char *key) {
    return action.args.value(QString::fromLatin1(key)).toString();
}

// The opening lines shared by the bodies that act on the first note whose name holds the title.
QString firstMatchLines(const QString &title) {
    return QStringLiteral("set ms to (notes whose name contains \"") +
           AppleScriptText::escape(title) +
           QStringLiteral("\")\n"
                          "if (count of ms) is 0 then return \"NOTFOUND\"\n"
                          "set n to item 1 of ms\n");
}

QString createBody(const DesktopAction &action) {
    const QString html =
        QStringLiteral("<h1>") + NotesScripts::htmlEscaped(argument(action, "title"), false) +
        QStringLiteral("</h1><div>") + NotesScripts::htmlEscaped(argument(action, "body"), true) +
        QStringLiteral("</div>");
    return QStringLiteral("set n to make new note with properties {body:\"") + html +
           QStringLiteral("\"}\n"
                          "return name of n");
}

QString appendBody(const DesktopAction &action) {
    return firstMatchLines(argument(action, "title")) +
           QStringLiteral("set body of n to (body of n) & \"<div>") +
           NotesScripts::htmlEscaped(argument(action, "text"), true) +
           QStringLiteral("</div>\"\n"
                          "return \"Appended to: \" & name of n");
}

QString searchBody(const DesktopAction &action) {
    const QString query = AppleScriptText::escape(argument(action, "query"));
    return QStringLiteral("set ms to (notes whose name contains \"") + query +
           QStringLiteral("\" or plaintext contains \"") + query +
           QStringLiteral("\")\n"
                          "if (count of ms) is 0 then return \"No notes found.\"\n"
                          "set out to \"\"\n"
                          "repeat with n in (items 1 thru (my cap(count of ms)) of ms)\n"
                          "set out to out & (name of n) & \" — \" & (text 1 thru (my cut(length "
                          "of (plaintext of n))) of (plaintext of n)) & linefeed\n"
                          "end repeat\n"
                          "if out is \"\" then return \"No notes found.\"\n"
                          "return out");
}

QString readBody(const DesktopAction &action) {
    return firstMatchLines(argument(action, "title")) +
           QStringLiteral("return (name of n) & linefeed & (plaintext of n)");
}

QString listRecentBody(const DesktopAction &action) {
    const QString count = QString::number(action.args.value(QStringLiteral("count")).toInt());
    return QStringLiteral("set out to \"\"\n"
                          "set ns to notes\n"
                          "set k to count of ns\n"
                          "if k > ") +
           count + QStringLiteral(" then set k to ") + count +
           QStringLiteral("\n"
                          "repeat with j from 1 to k\n"
                          "set out to out & (name of item j of ns) & linefeed\n"
                          "end repeat\n"
                          "return out");
}

} // namespace

QString noteHtml(const QString &title, const QString &body) {
    return QStringLiteral("<h1>") + htmlText(title) + QStringLiteral("</h1><p>") +
           htmlText(body).replace(u'\n', QLatin1String("<br>")) +
           QStringLiteral("</p><p><small><i>Captured by Nalia on macOS</i></small></p>");
}

QString exportNote(const QString &title, const QString &body) {
    return AppleScriptText::tellBlock(
        QStringLiteral("Notes"),
        QStringLiteral("    make new note at folder \"Notes\" with properties {body:\"") +
            AppleScriptText::escape(noteHtml(title, body)) + QStringLiteral("\"}"));
}

std::optional<QString> render(const DesktopAction &action) {
    using namespace NotesActions;
    if (action.verb == createVerb)
        return createBody(action);
    if (action.verb == appendVerb)
        return appendBody(action);
    if (action.verb == searchVerb)
        return searchBody(action);
    if (action.verb == readVerb)
        return readBody(action);
    if (action.verb == listRecentVerb)
        return listRecentBody(action);
    return std::nullopt;
}

QString htmlEscaped(const QString &text, bool lineBreaks) {
    QString html = AppleScriptText::escape(htmlText(text));
    if (lineBreaks)
        html.replace(u'\n', QLatin1String("<br>"));
    return html;
}

} // namespace NotesScripts
