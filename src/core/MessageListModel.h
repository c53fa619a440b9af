#pragma once

#include "core/ChatMessage.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The open chat as the views list it: one row per line, oldest first, and while a reply is
// being written one more row at the end with the text received so far. Each change touches
// only the rows it concerns, so a list keeps its scroll and its delegates.
class MessageListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The open chat belongs to the controller.")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        IsUserRole,
        TextRole,
        EmotionRole, // the mood's raw value ("Playful")
        TimestampRole,
        PendingRole, // true for the row of the reply being written
    };
    Q_ENUM(Role)

    explicit MessageListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<ChatMessage> &messages() const { return m_messages; }
    void setMessages(const QList<ChatMessage> &messages);
    // A new last line (before the pending row).
    void append(const ChatMessage &message);

    std::optional<QString> pendingText() const { return m_pending; }
    // Shows, changes or removes the pending row.
    void setPendingText(const std::optional<QString> &text);

private:
    QList<ChatMessage> m_messages;
    std::optional<QString> m_pending;
};
