#pragma once

#include "automation/DesktopAction.h"

// The actions on the Notes application, bodies for a block addressed to it. Titles, bodies
// and queries travel as plain text; each host words them for its notes. Outputs follow the
// AppleScript answers:
// - create: the new note's name.
// - append: "Appended to: name" for the first note whose name contains the title, else
//   "NOTFOUND".
// - search: at most 8 notes whose name or text contains the query, "name — " and the first
//   120 characters of its text, a line feed after each; "No notes found." when none does.
// - read: the name, a line feed and the text of the first note whose name contains the
//   title, else "NOTFOUND".
// - listRecent: the names of the most recent notes, a line feed after each.
namespace NotesActions {

inline const QString notes = QStringLiteral("Notes");

inline const QString createVerb = QStringLiteral("notes.create");
inline const QString appendVerb = QStringLiteral("notes.append");
inline const QString searchVerb = QStringLiteral("notes.search");
inline const QString readVerb = QStringLiteral("notes.read");
inline const QString listRecentVerb = QStringLiteral("notes.listRecent");

inline constexpr int searchLimit = 8;
inline constexpr int excerptLength = 120;

DesktopAction create(const QString &title, const QString &body);
DesktopAction append(const QString &title, const QString &text);
// Sent with the list helpers (tellWithHelpers).
DesktopAction search(const QString &query);
DesktopAction read(const QString &title);
// `count` is sent as given; callers keep it between 1 and 25.
DesktopAction listRecent(int count);

} // namespace NotesActions
