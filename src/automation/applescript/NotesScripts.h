#pragma once

#include "automation/DesktopAction.h"

#include <QString>
#include <optional>

// The AppleScript bodies of the Notes actions (NotesActions), sent inside a block addressed to
// Notes. Notes keeps a note's text as HTML: text placed in a note is HTML-escaped, then escaped
// for its string literal; titles and queries matched against notes are only escaped.
namespace NotesScripts {

std::optional<QString> render(const DesktopAction &action);

// "&", "<" and ">" as HTML entities, then the string-literal escaping; with `lineBreaks`, every
// line feed then becomes "<br>".
QString htmlEscaped(const QString &text, bool lineBreaks);

} // namespace NotesScripts
