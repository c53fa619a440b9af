#include "core/ChatMessage.h"

#include "core/JsonCoding.h"

ChatMessage ChatMessage::make(bool isUser, const QString &text, NaliaEmotion emotion) {
    return {QUuid::createUuid(), isUser, text, emotion, QDateTime::currentDateTimeUtc()};
}

QJsonObject ChatMessage::toJson() const {
    return {
        {QLatin1String("id"), JsonCoding::uuidString(id)},
        {QLatin1String("isUser"), isUser},
        {QLatin1String("text"), text},
        {QLatin1String("emotion"), rawValue(emotion)},
        {QLatin1String("timestamp"), JsonCoding::dateString(timestamp)},
    };
}

std::optional<ChatMessage> ChatMessage::fromJson(const QJsonValue &value) {
    JsonCoding::ObjectReader reader(value);
    ChatMessage message;
    message.id = reader.uuid(QLatin1String("id"));
    message.isUser = reader.boolean(QLatin1String("isUser"));
    message.text = reader.string(QLatin1String("text"));
    const auto emotion = naliaEmotionFromRaw(reader.string(QLatin1String("emotion")));
    if (!emotion)
        reader.fail();
    message.emotion = emotion.value_or(NaliaEmotion::confident);
    message.timestamp = reader.date(QLatin1String("timestamp"));
    if (!reader.ok())
        return std::nullopt;
    return message;
}
