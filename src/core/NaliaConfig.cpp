/*
 * Turns the settings into the JSON of the configuration file and back. Reading goes from bytes to
 * a parsed value and then through one reader, which takes the keys in turn and is asked at the end
 * whether any of them failed. Writing builds an object from the fields that hold a value and
 * prints it. The two directions are not mirror images: a configuration with an API key loses it on
 * the way out, so it does not compare equal after a round trip.
 */
#include "core/NaliaConfig.h"

#include "core/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

template <typename T>
void insertPresent(QJsonObject &object, QLatin1String key, const std::optional<T> &value) {
    // An unset field leaves its key out instead of writing null. An empty list is still a value,
    // so it is written as [].
    if (!value)
        return;
    // QJsonValue cannot be made from a QStringList, so the plain insert would not compile for
    // lists; if constexpr drops that branch for them.
    if constexpr (std::is_same_v<T, QStringList>)
        object.insert(key, QJsonArray::fromStringList(*value));
    else
        object.insert(key, *value);
}

} // namespace

QJsonObject NaliaConfig::toJson() const {
    QJsonObject object;
    // A field added to the struct needs a line here and one in fromJson, or a save drops it.
    insertPresent(object, QLatin1String("provider"), provider);
    insertPresent(object, QLatin1String("modelName"), modelName);
    insertPresent(object, QLatin1String("endpoint"), endpoint);
    insertPresent(object, QLatin1String("fallbackModels"), fallbackModels);
    insertPresent(object, QLatin1String("temperature"), temperature);
    insertPresent(object, QLatin1String("ttsEnabled"), ttsEnabled);
    insertPresent(object, QLatin1String("ttsModel"), ttsModel);
    insertPresent(object, QLatin1String("ttsFallbackModels"), ttsFallbackModels);
    insertPresent(object, QLatin1String("ttsVoice"), ttsVoice);
    return object;
}

QByteArray NaliaConfig::toFileBytes() const {
    // QJsonObject keeps its keys sorted and leaves "/" unescaped, as the file wants.
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}

std::optional<NaliaConfig> NaliaConfig::fromJson(const QJsonValue &value) {
    JsonCoding::ObjectReader reader(value);
    NaliaConfig config;
    config.provider = reader.optionalString(QLatin1String("provider"));
    config.modelName = reader.optionalString(QLatin1String("modelName"));
    config.apiKey = reader.optionalString(QLatin1String("apiKey"));
    config.endpoint = reader.optionalString(QLatin1String("endpoint"));
    config.fallbackModels = reader.optionalStringList(QLatin1String("fallbackModels"));
    config.temperature = reader.optionalNumber(QLatin1String("temperature"));
    config.ttsEnabled = reader.optionalBoolean(QLatin1String("ttsEnabled"));
    config.ttsModel = reader.optionalString(QLatin1String("ttsModel"));
    config.ttsFallbackModels = reader.optionalStringList(QLatin1String("ttsFallbackModels"));
    config.ttsVoice = reader.optionalString(QLatin1String("ttsVoice"));
    // One bad key discards the good ones too: "temperature": "hot" also loses a valid provider.
    if (!reader.ok())
        return std::nullopt;
    return config;
}

std::optional<NaliaConfig> NaliaConfig::fromFileBytes(const QByteArray &bytes) {
    const auto value = JsonCoding::parse(bytes);
    return value ? fromJson(*value) : std::nullopt;
}
