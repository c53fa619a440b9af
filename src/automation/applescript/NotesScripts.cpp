/*
 * Writes a note as HTML and wraps it in a script that creates it in Notes.
 */
#include "automation/applescript/NotesScripts.h"

#include "automation/applescript/AppleScriptText.h"

namespace NotesScripts {

namespace {

QString htmlText(QString text) {
    // The ampersand goes first; otherwise "<" would end up as "&amp;lt;".
    return text.replace(u'&', QLatin1String("&amp;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"));
}

} // namespace

QString noteHtml(const QString &title, const QString &body) {
    // Line breaks become tags only after the entities are written, or the tags themselves would
    // show as text.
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

} // namespace NotesScripts
