#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>
#include <optional>

// A fact the companion has been asked to remember about the user.
struct MemoryFact {
    QUuid id;
    QString text;
    QDateTime created;

    // A new fact with a fresh id, made now.
    static MemoryFact make(const QString &text);

    QJsonObject toJson() const;
    // Strict: "id", "text" and "created" are all required.
    static std::optional<MemoryFact> fromJson(const QJsonValue &value);

    friend bool operator==(const MemoryFact &, const MemoryFact &) = default;
};
