#pragma once

#include <QString>

// The AppleScript that copies a note into the Notes application of macOS.
namespace NotesScripts {

// The note as Notes shows it: the title as a heading, the body as one paragraph with its line
// breaks, and a "Captured by Nalia on macOS" line. Title and body are text, never markup:
// "&", "<" and ">" are written as entities.
QString noteHtml(const QString &title, const QString &body);

// Three lines: tell application "Notes" / make the note in the folder "Notes" / end tell.
QString exportNote(const QString &title, const QString &body);

} // namespace NotesScripts
