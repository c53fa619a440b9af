/*
 * Turns dates, UUIDs and JSON text into the stores' shared forms and back. Dates and UUIDs are
 * read in two steps: a regular expression settles the shape, then Qt's types take the values.
 * ObjectReader wraps one JSON object and carries a single flag that reads can only clear; a failed
 * read still returns a default or empty value, so callers can read on and must ask ok() before
 * using the results.
 */
#include "core/JsonCoding.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>

namespace JsonCoding {

namespace {

// Both the writer and the reader use these bounds, so a clamped date can be read back.
const QDateTime firstWritable(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
const QDateTime lastWritable(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);

} // namespace

QString dateString(const QDateTime &date) {
    QDateTime utc = date.toUTC();
    // An invalid date is left alone and becomes an empty string, which dateFromString() refuses.
    if (utc.isValid())
        utc = std::clamp(utc, firstWritable, lastWritable);
    return utc.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> dateFromString(const QString &text) {
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:(Z)|([+-])(\d{2}):(\d{2}))$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    // The pattern only counts digits; this turns away values such as February 30 or second 60.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int offsetSeconds = 0;
    // Group 7 is the "Z"; when it is empty, groups 8 to 10 hold the offset. For "-05:30" that is
    // -(5 * 3600 + 30 * 60) = -19800 seconds, so 10:00 there becomes 15:30 UTC.
    if (match.captured(7).isEmpty()) {
        if (number(9) > 23 || number(10) > 59)
            return std::nullopt;
        const int sign = match.captured(8) == QLatin1String("-") ? -1 : 1;
        offsetSeconds = sign * (number(9) * 3600 + number(10) * 60);
    }
    const QDateTime utc = QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds).toUTC();
    // Checked after the conversion, because the offset can push the moment out of range:
    // "0001-01-01T00:00:00+01:00" falls an hour before year 1.
    if (utc < firstWritable || utc > lastWritable)
        return std::nullopt;
    return utc;
}

QString uuidString(const QUuid &id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> uuidFromString(const QString &text) {
    static const QRegularExpression form(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    // QUuid::fromString() also takes text in braces, so the shape is settled first.
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}

std::optional<QJsonValue> parse(const QByteArray &bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isArray())
        return document.array();
    return document.object();
}

QByteArray toJsonWithEscapedSlashes(const QJsonDocument &document,
                                    QJsonDocument::JsonFormat format) {
    // A "/" can only stand inside a string in JSON text, so escaping every one is safe. One
    // pass into a new buffer: replacing in place moves the rest of the text at every slash.
    const QByteArray json = document.toJson(format);
    QByteArray escaped;
    // One extra byte per slash: {"a":"b/c"} grows from 11 to 12 bytes, and the appends need no
    // reallocation.
    escaped.reserve(json.size() + json.count('/'));
    for (const char c : json) {
        if (c == '/')
            escaped.append('\\');
        escaped.append(c);
    }
    return escaped;
}

// A value that is not an object leaves an empty object and a failed reader, so later reads simply
// find no keys.
ObjectReader::ObjectReader(const QJsonValue &value)
    : m_object(value.toObject())
    , m_ok(value.isObject()) {
}

QJsonValue ObjectReader::required(QLatin1String key, QJsonValue::Type type) {
    const QJsonValue value = m_object.value(key);
    // A missing key is Undefined and a null is Null, so both fail here; the callers then convert
    // the value to their type's default.
    if (value.type() != type)
        m_ok = false;
    return value;
}

std::optional<QJsonValue> ObjectReader::optional(QLatin1String key, QJsonValue::Type type) {
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // A wrong type returns the same as an absent key; only ok() tells them apart.
    if (value.type() != type) {
        m_ok = false;
        return std::nullopt;
    }
    return value;
}

QString ObjectReader::string(QLatin1String key) {
    return required(key, QJsonValue::String).toString();
}

bool ObjectReader::boolean(QLatin1String key) {
    return required(key, QJsonValue::Bool).toBool();
}

double ObjectReader::number(QLatin1String key) {
    return required(key, QJsonValue::Double).toDouble();
}

QDateTime ObjectReader::date(QLatin1String key) {
    const std::optional<QDateTime> date = dateFromString(string(key));
    if (!date)
        m_ok = false;
    return date.value_or(QDateTime());
}

QUuid ObjectReader::uuid(QLatin1String key) {
    const std::optional<QUuid> id = uuidFromString(string(key));
    if (!id)
        m_ok = false;
    return id.value_or(QUuid());
}

QJsonArray ObjectReader::array(QLatin1String key) {
    return required(key, QJsonValue::Array).toArray();
}

std::optional<QString> ObjectReader::optionalString(QLatin1String key) {
    const auto value = optional(key, QJsonValue::String);
    return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

std::optional<bool> ObjectReader::optionalBoolean(QLatin1String key) {
    const auto value = optional(key, QJsonValue::Bool);
    return value ? std::optional<bool>(value->toBool()) : std::nullopt;
}

std::optional<double> ObjectReader::optionalNumber(QLatin1String key) {
    const auto value = optional(key, QJsonValue::Double);
    return value ? std::optional<double>(value->toDouble()) : std::nullopt;
}

std::optional<QStringList> ObjectReader::optionalStringList(QLatin1String key) {
    const auto value = optional(key, QJsonValue::Array);
    if (!value)
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &item : value->toArray()) {
        // One item of another type fails the object rather than being skipped; an empty array
        // gives an empty list, not nothing.
        if (!item.isString()) {
            m_ok = false;
            return std::nullopt;
        }
        list.append(item.toString());
    }
    return list;
}

} // namespace JsonCoding
