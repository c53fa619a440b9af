#pragma once

#include "core/ChatMessage.h"

#include <QDateTime>
#include <QList>
#include <QUuid>
#include <optional>

// One saved chat.
struct Conversation {
    QUuid id;
    QDateTime created;
    QDateTime updated;           // the history is ordered by it
    QList<ChatMessage> messages; // oldest first
    bool isPinned = false;
    std::optional<QString> customTitle;

    // The custom title when it is not blank (as stored), else the first 48 characters of the
    // first user message, else "New chat".
    QString title() const;

    // The "customTitle" key is left out when absent.
    QJsonObject toJson() const;
    // Strict like ChatMessage; only "customTitle" may be missing or null.
    static std::optional<Conversation> fromJson(const QJsonValue &value);

    friend bool operator==(const Conversation &, const Conversation &) = default;
};
