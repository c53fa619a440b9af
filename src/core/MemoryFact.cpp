/*
 * Creates facts and maps them to and from JSON through JsonCoding's shared forms.
 */
#include "core/MemoryFact.h"

#include "core/JsonCoding.h"

MemoryFact MemoryFact::make(const QString &text) {
    // The milliseconds kept here are dropped by toJson(), so a reloaded fact can differ in
    // `created`.
    return {QUuid::createUuid(), text, QDateTime::currentDateTimeUtc()};
}

QJsonObject MemoryFact::toJson() const {
    return {
        {QLatin1String("id"), JsonCoding::uuidString(id)},
        {QLatin1String("text"), text},
        {QLatin1String("created"), JsonCoding::dateString(created)},
    };
}

std::optional<MemoryFact> MemoryFact::fromJson(const QJsonValue &value) {
    JsonCoding::ObjectReader reader(value);
    MemoryFact fact;
    fact.id = reader.uuid(QLatin1String("id"));
    fact.text = reader.string(QLatin1String("text"));
    fact.created = reader.date(QLatin1String("created"));
    // One check covers all three reads; after a failure `fact` may hold default values.
    if (!reader.ok())
        return std::nullopt;
    return fact;
}
