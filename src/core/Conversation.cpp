#include "core/Conversation.h"
#include "core/TextRules.h"

#include "core/JsonCoding.h"

#include <algorithm>

namespace {

constexpr int titleLength = 48;

} // namespace

QString Conversation::title() const {
    if (customTitle && !customTitle->trimmed().isEmpty())
        return *customTitle;
    const auto firstUserLine =
        std::find_if(messages.cbegin(), messages.cend(),
                     [](const ChatMessage &message) { return message.isUser; });
    const QString text =
        firstUserLine == messages.cend() ? QStringLiteral("New chat") : firstUserLine->text;
    return TextRules::leadingCharacters(text, titleLength);
}

QJsonObject Conversation::toJson() const {
    QJsonObject object{
        {QLatin1String("id"), JsonCoding::uuidString(id)},
        {QLatin1String("created"), JsonCoding::dateString(created)},
        {QLatin1String("updated"), JsonCoding::dateString(updated)},
        {QLatin1String("messages"), JsonCoding::encodeList(messages)},
        {QLatin1String("isPinned"), isPinned},
    };
    if (customTitle)
        object.insert(QLatin1String("customTitle"), *customTitle);
    return object;
}

std::optional<Conversation> Conversation::fromJson(const QJsonValue &value) {
    JsonCoding::ObjectReader reader(value);
    Conversation conversation;
    conversation.id = reader.uuid(QLatin1String("id"));
    conversation.created = reader.date(QLatin1String("created"));
    conversation.updated = reader.date(QLatin1String("updated"));
    const auto messages = JsonCoding::decodeList<ChatMessage>(
        reader.array(QLatin1String("messages")), &ChatMessage::fromJson);
    conversation.isPinned = reader.boolean(QLatin1String("isPinned"));
    conversation.customTitle = reader.optionalString(QLatin1String("customTitle"));
    if (!reader.ok() || !messages)
        return std::nullopt;
    conversation.messages = *messages;
    return conversation;
}
