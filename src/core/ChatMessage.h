#pragma once

#include "core/NaliaEmotion.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>
#include <optional>

// One line of a chat, as shown and as stored.
struct ChatMessage {
    QUuid id;
    bool isUser = false;
    QString text;
    NaliaEmotion emotion = NaliaEmotion::confident;
    QDateTime timestamp;

    // A new line with a fresh random id, made now.
    static ChatMessage make(bool isUser, const QString &text, NaliaEmotion emotion);

    // {"id", "isUser", "text", "emotion", "timestamp"}; the timestamp loses any fraction of a
    // second.
    QJsonObject toJson() const;
    // Strict: all five keys with their JSON types, a known emotion, a UUID and a date in the
    // stores' form; extra keys are ignored.
    static std::optional<ChatMessage> fromJson(const QJsonValue &value);

    friend bool operator==(const ChatMessage &, const ChatMessage &) = default;
};
