/*
 * Converts one calendar item to iCalendar text and back. Writing builds each property as name and
 * value, escapes free text, then folds the line. Reading undoes these steps in reverse order:
 * lines are unfolded, split into name, parameters and value, and applied to the item one by one.
 * Times are written in UTC, while the reader also takes plain dates, local times and named zones.
 */
#include "platform/ICalendarFormat.h"

#include <QHash>
#include <QList>
#include <QTimeZone>

namespace {

// Counted in bytes of UTF-8, without the line break.
constexpr int lineOctets = 75;
const QString dateTimeForm = QStringLiteral("yyyyMMdd'T'HHmmss");

// One unfolded line: NAME;PARAM=value;…:value. Names and parameter names are upper-cased.
struct ContentLine {
    QString name;
    QHash<QString, QString> params;
    QString value;
};

QByteArray componentName(CalendarItem::Kind kind) {
    return kind == CalendarItem::Kind::Todo ? QByteArrayLiteral("VTODO")
                                            : QByteArrayLiteral("VEVENT");
}

// Whether the moment has a four-digit year in UTC, the only ones the time form can hold.
bool writable(const QDateTime &moment) {
    // The year is checked after conversion, since that is the form written: 23:00 on 31 December
    // 9999 at five hours behind UTC falls in the year 10000 and is refused.
    const int year = moment.toUTC().date().year();
    return moment.isValid() && year >= 1 && year <= 9999;
}

// Expects a moment that passed writable. 14:30 at two hours ahead of UTC gives a time part of
// "T123000Z".
QByteArray utcText(const QDateTime &moment) {
    return moment.toUTC().toString(dateTimeForm).toLatin1() + 'Z';
}

void addLine(QByteArray &out, const QByteArray &name, const QByteArray &value) {
    // Name and value are joined before folding because the name takes up room on the first line
    // too.
    out += ICalendarFormat::foldLine(name + ':' + value);
    out += "\r\n";
}

// For free text only. Fixed values such as those of STATUS go straight to addLine.
void addText(QByteArray &out, const QByteArray &name, const QString &value) {
    addLine(out, name, ICalendarFormat::escapeText(value).toUtf8());
}

void addMoment(QByteArray &out, const QByteArray &name, const std::optional<QDateTime> &moment) {
    // An unset or unwritable moment leaves the whole property out.
    if (moment && writable(*moment))
        addLine(out, name, utcText(*moment));
}

// Works on bytes, before any decoding: a fold may fall inside a multi-byte character, whose halves
// can be decoded only once they are joined again.
QList<QByteArray> unfoldedLines(QByteArray text) {
    text.replace("\r\n", "\n");
    QList<QByteArray> lines;
    for (const QByteArray &raw : text.split('\n')) {
        const bool continuation = raw.startsWith(' ') || raw.startsWith('\t');
        // Exactly one blank is dropped, as further ones belong to the value: "SUMMARY:ab" followed
        // by "  c" gives "SUMMARY:ab c".
        if (continuation && !lines.isEmpty())
            lines.last() += raw.mid(1);
        else if (!raw.isEmpty())
            lines.append(raw);
    }
    return lines;
}

// Reads up to one of the stop characters, honouring double-quoted stretches.
QString takeUntil(const QString &line, qsizetype &at, const QString &stops) {
    // Leaves `at` on the stop character, or at the end of the line if none came. The quotes
    // themselves are dropped. An unclosed quote swallows the rest, colon included, and parseLine
    // then rejects the line.
    QString taken;
    bool quoted = false;
    for (; at < line.size(); ++at) {
        const QChar c = line.at(at);
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && stops.contains(c))
            break;
        else
            taken += c;
    }
    return taken;
}

std::optional<ContentLine> parseLine(const QString &line) {
    qsizetype at = 0;
    ContentLine parsed;
    parsed.name = takeUntil(line, at, QStringLiteral(";:")).trimmed().toUpper();
    while (at < line.size() && line.at(at) == u';') {
        ++at;
        // For DTSTART;TZID="Europe/Berlin":20250102T090000 this takes TZID, and the next call
        // takes the zone and stops at the colon. A parameter without an equals sign is skipped.
        const QString param = takeUntil(line, at, QStringLiteral("=;:")).toUpper();
        if (at < line.size() && line.at(at) == u'=') {
            ++at;
            parsed.params.insert(param, takeUntil(line, at, QStringLiteral(";:")));
        }
    }
    if (at >= line.size() || line.at(at) != u':' || parsed.name.isEmpty())
        return std::nullopt;
    // Colons after the first one belong to the value, so "SUMMARY:a:b" gives "a:b".
    parsed.value = line.mid(at + 1);
    return parsed;
}

std::optional<QDateTime> readMoment(const ContentLine &line) {
    const QString value = line.value.trimmed();
    // Eight characters are the length of a bare date such as "20250102", so it is read as one even
    // where the VALUE parameter is missing.
    const bool dateOnly = line.params.value(QStringLiteral("VALUE"))
                                  .compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0 ||
                          value.size() == 8;
    if (dateOnly) {
        const QDate day = QDate::fromString(value, QStringLiteral("yyyyMMdd"));
        // A day becomes its first moment in local time.
        return day.isValid() ? std::optional(day.startOfDay()) : std::nullopt;
    }
    const bool utc = value.endsWith(u'Z');
    QDateTime moment = QDateTime::fromString(utc ? value.chopped(1) : value, dateTimeForm);
    if (!moment.isValid())
        return std::nullopt;
    if (utc) {
        // Setting the zone keeps the clock reading and changes only what it refers to: 09:00
        // parsed as local becomes 09:00 UTC, without a shift.
        moment.setTimeZone(QTimeZone::utc());
        return moment;
    }
    // A zone this system does not know leaves the time floating, that is local.
    QString zoneId = line.params.value(QStringLiteral("TZID"));
    // A leading slash marks a globally unique zone id; without it "/Europe/Berlin" becomes a name
    // that QTimeZone can look up.
    if (zoneId.startsWith(u'/'))
        zoneId.remove(0, 1);
    const QTimeZone zone(zoneId.toUtf8());
    if (!zoneId.isEmpty() && zone.isValid())
        moment.setTimeZone(zone);
    return moment;
}

std::optional<QDateTime> momentOf(const ContentLine &line) {
    const std::optional<QDateTime> moment = readMoment(line);
    // Applies the writer's limit on reading too, so a moment that was accepted can be written out
    // again.
    if (!moment || !writable(*moment))
        return std::nullopt;
    return moment;
}

// Empty for other properties, which lets readProperty test the status in the same chain as the
// names.
QString statusOf(const ContentLine &line) {
    return line.name == QLatin1String("STATUS") ? line.value.trimmed().toUpper() : QString();
}

// A later property replaces an earlier one of the same name, and an unreadable time clears its
// field. The done flag is only ever set here, so COMPLETED and STATUS may come in either order.
void readProperty(CalendarItem &item, const ContentLine &line) {
    const QString &name = line.name;
    if (name == QLatin1String("UID"))
        item.uid = ICalendarFormat::unescapeText(line.value);
    else if (name == QLatin1String("SUMMARY"))
        item.summary = ICalendarFormat::unescapeText(line.value);
    else if (name == QLatin1String("DTSTAMP"))
        item.stamp = momentOf(line).value_or(QDateTime());
    else if (name == QLatin1String("DUE"))
        item.due = momentOf(line);
    else if (name == QLatin1String("DTSTART"))
        item.start = momentOf(line);
    else if (name == QLatin1String("DTEND"))
        item.end = momentOf(line);
    else if (name == QLatin1String("COMPLETED") || statusOf(line) == QLatin1String("COMPLETED"))
        item.done = true;
    else if (statusOf(line) == QLatin1String("CANCELLED"))
        item.done = item.cancelled = true;
}

std::optional<CalendarItem::Kind> itemKind(const QString &component) {
    if (component == QLatin1String("VTODO"))
        return CalendarItem::Kind::Todo;
    if (component == QLatin1String("VEVENT"))
        return CalendarItem::Kind::Event;
    return std::nullopt;
}

} // namespace

namespace ICalendarFormat {

QByteArray write(const CalendarItem &item) {
    const QByteArray component = componentName(item.kind);
    QByteArray out;
    addLine(out, "BEGIN", "VCALENDAR");
    addLine(out, "VERSION", "2.0");
    addLine(out, "PRODID", "-//Nalia//Nalia//EN");
    addLine(out, "BEGIN", component);
    addText(out, "UID", item.uid);
    // The stamp is written in every case, with the current time standing in for one that is
    // missing or out of range.
    addLine(out, "DTSTAMP",
            utcText(writable(item.stamp) ? item.stamp : QDateTime::currentDateTimeUtc()));
    addText(out, "SUMMARY", item.summary);
    addMoment(out, "DUE", item.due);
    addMoment(out, "DTSTART", item.start);
    addMoment(out, "DTEND", item.end);
    // Cancelled comes before done, because reading CANCELLED sets both flags and the item would
    // otherwise turn into a completed one. An event that is not cancelled gets no STATUS.
    if (item.cancelled)
        addLine(out, "STATUS", "CANCELLED");
    else if (item.kind == CalendarItem::Kind::Todo)
        addLine(out, "STATUS", item.done ? "COMPLETED" : "NEEDS-ACTION");
    addLine(out, "END", component);
    addLine(out, "END", "VCALENDAR");
    return out;
}

std::optional<CalendarItem> read(const QByteArray &text) {
    std::optional<CalendarItem> item;
    // With an alarm inside an event, BEGIN:VALARM raises this to 1, its lines are skipped,
    // END:VALARM brings it back to 0, and END:VEVENT then returns the item.
    int nested = 0; // components inside the item (alarms), whose properties are not the item's
    for (const QByteArray &raw : unfoldedLines(text)) {
        const auto line = parseLine(QString::fromUtf8(raw));
        if (!line)
            continue;
        const QString value = line->value.trimmed().toUpper();
        if (line->name == QLatin1String("BEGIN")) {
            // Until an item has begun, other components such as the calendar itself or a time zone
            // are passed over with their properties. The first item to end is the result; later
            // ones are not read.
            if (item)
                ++nested;
            else if (const auto kind = itemKind(value))
                item.emplace().kind = *kind;
        } else if (line->name == QLatin1String("END") && item) {
            if (nested == 0)
                return item;
            --nested;
        } else if (item && nested == 0) {
            readProperty(*item, *line);
        }
    }
    // Also reached when the text breaks off before the item's END, so a truncated item is not
    // returned.
    return std::nullopt;
}

QString escapeText(const QString &value) {
    QString escaped;
    escaped.reserve(value.size());
    for (qsizetype at = 0; at < value.size(); ++at) {
        const QChar c = value.at(at);
        // Colons need no escape, since parseLine ends the name at the first one: "a,b:c" is
        // written as "a\,b:c".
        if (c == u'\\' || c == u';' || c == u',')
            escaped += u'\\';
        if (c == u'\n')
            escaped += QLatin1String("\\n");
        // A CR before an LF belongs to that line break; one on its own is part of the value
        // (a UID must come back unchanged), and the reader keeps it.
        else if (c != u'\r' || at + 1 == value.size() || value.at(at + 1) != u'\n')
            escaped += c;
    }
    return escaped;
}

QString unescapeText(const QString &value) {
    QString plain;
    plain.reserve(value.size());
    for (qsizetype at = 0; at < value.size(); ++at) {
        const QChar c = value.at(at);
        // A backslash at the end of the value stands for itself.
        if (c != u'\\' || at + 1 == value.size()) {
            plain += c;
            continue;
        }
        const QChar next = value.at(++at);
        plain += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
    }
    return plain;
}

QByteArray foldLine(const QByteArray &line) {
    QByteArray folded;
    qsizetype at = 0;
    int room = lineOctets;
    // A line of 200 ASCII characters is cut into 75, 74 and 51; the last piece needs no break
    // after it. As more than `room` bytes remain, the byte at `cut` exists.
    while (line.size() - at > room) {
        qsizetype cut = at + room;
        while (cut > at && (static_cast<unsigned char>(line.at(cut)) & 0xC0) == 0x80)
            --cut; // back to the first octet of a UTF-8 sequence
        // Without this the position would not advance and the loop would never end.
        if (cut == at)
            cut = at + room; // no sequence start in reach (not UTF-8): cut where the room ends
        folded += line.mid(at, cut - at);
        folded += "\r\n ";
        at = cut;
        room = lineOctets - 1; // the blank that starts a continuation counts
    }
    folded += line.mid(at);
    return folded;
}

} // namespace ICalendarFormat
