#pragma once

#include "platform/CalendarItem.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Reads and writes single-item iCalendar files (RFC 5545): one VTODO or VEVENT inside a
// VCALENDAR, the way calendar tools that share a folder of .ics files keep them.
//
// Written files use CRLF line ends, lines folded at 75 octets, text values escaped, and every
// time in UTC ("20250304T093000Z"). Reading accepts what other tools write: folded lines with
// LF or CRLF ends, UTC times, floating local times, times with a TZID parameter, and dates.
// A time whose UTC year has not four digits is neither read nor written.
namespace ICalendarFormat {

QByteArray write(const CalendarItem &item);

// The first VTODO or VEVENT in the text; nothing when there is none.
std::optional<CalendarItem> read(const QByteArray &text);

// TEXT value escaping: backslash, semicolon and comma get a backslash, line feeds become "\n"
// (a CR right before one is part of that line break; a CR alone stays as it is).
QString escapeText(const QString &value);
QString unescapeText(const QString &value);

// Splits a content line into lines of at most 75 octets, each continuation starting with a
// blank, never inside a UTF-8 sequence; the pieces are joined by CRLF, without one at the end.
QByteArray foldLine(const QByteArray &line);

} // namespace ICalendarFormat
