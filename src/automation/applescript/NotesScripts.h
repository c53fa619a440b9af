#pragma once

#include "automation/DesktopAction.h"

#include <QString>
#include <optional>

// The AppleScript sent to the Notes application of macOS: the copy of a note, and the bodies of
// the Notes actions (NotesActions). Notes keeps a note's text as HTML: text placed in a note is
// HTML-escaped, then escaped for its string literal; titles and queries matched against notes
// are only escaped.
namespace NotesScripts {

// The note as Notes shows it: the title as a heading, the body as one paragraph with its line
// breaks, and a "Captured by Nalia on macOS" line. Title and body are text, never markup:
// "&", "<" and ">" are written as entities.
QString noteHtml(const QString &title, const QString &body);

// Three lines: tell application "Notes" / make the note in the folder "Notes" / end tell.
QString exportNote(const QString &title, const QString &body);

// The body of a Notes action, sent inside a block addressed to Notes; nothing for other
// actions.
std::optional<QString> render(const DesktopAction &action);

// "&", "<" and ">" as HTML entities, then the string-literal escaping; with `lineBreaks`, every
// line feed then becomes "<br>".
QString htmlEscaped(const QString &text, bool lineBreaks);

} // namespace NotesScripts
