#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// The forms every JSON store of the app shares: dates as internet date-times in UTC with whole
// seconds and a trailing "Z", UUIDs as their 36-character upper-case text.
namespace JsonCoding {

// 2025-03-01T09:30:00Z; a fraction of a second is dropped. A moment outside the years 1 to 9999
// in UTC, which the four-digit form cannot hold, is written as the nearest one inside them.
QString dateString(const QDateTime &date);
// Accepts exactly an internet date-time with whole seconds, in UTC ("Z") or with a numeric
// offset, whose UTC moment lies in the years 1 to 9999; anything else (a fraction, a missing
// zone, a date alone, "9999-12-31T23:59:59-01:00") gives nothing.
std::optional<QDateTime> dateFromString(const QString &text);

QString uuidString(const QUuid &id);
// Accepts the 36-character form with hyphens, in either case, and nothing else.
std::optional<QUuid> uuidFromString(const QString &text);

// The top-level object or array of a JSON text; nothing when the text is not JSON.
std::optional<QJsonValue> parse(const QByteArray &bytes);

// JSON text with forward slashes escaped as "\/", the form of the chat, memory and settings
// stores.
QByteArray toJsonWithEscapedSlashes(const QJsonDocument &document,
                                    QJsonDocument::JsonFormat format = QJsonDocument::Compact);

// Strict reading of one JSON object: every read of a key that is missing or holds another JSON
// type marks the whole object as failed, so a decoder reads all its fields and asks `ok()`
// once at the end. The optional reads accept a missing key or null as absent.
class ObjectReader {
public:
    explicit ObjectReader(const QJsonValue &value);

    bool ok() const { return m_ok; }
    // Marks the object as failed, for a value that has the right JSON type but is not valid.
    void fail() { m_ok = false; }

    QString string(QLatin1String key);
    bool boolean(QLatin1String key);
    double number(QLatin1String key);
    QDateTime date(QLatin1String key);
    QUuid uuid(QLatin1String key);
    QJsonArray array(QLatin1String key);

    std::optional<QString> optionalString(QLatin1String key);
    std::optional<bool> optionalBoolean(QLatin1String key);
    std::optional<double> optionalNumber(QLatin1String key);
    std::optional<QStringList> optionalStringList(QLatin1String key);

private:
    QJsonValue required(QLatin1String key, QJsonValue::Type type);
    std::optional<QJsonValue> optional(QLatin1String key, QJsonValue::Type type);

    QJsonObject m_object;
    bool m_ok;
};

// Decodes every element of `array` with `decode`; one element that fails fails the whole list.
template <typename Record, typename Decode>
std::optional<QList<Record>> decodeList(const QJsonArray &array, Decode decode) {
    QList<Record> records;
    records.reserve(array.size());
    for (const QJsonValue &item : array) {
        std::optional<Record> record = decode(item);
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

template <typename Record>
QJsonArray encodeList(const QList<Record> &records) {
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

} // namespace JsonCoding
