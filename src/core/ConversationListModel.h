#pragma once

#include "core/Conversation.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The saved chats as the history lists them. A new list is taken row by row: a chat that moved
// is moved, a new one inserted, a gone one removed, and only a changed chat's row is said to
// have changed.
class ConversationListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The saved chats belong to the controller.")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        CreatedRole,
        UpdatedRole,
        PinnedRole,
        MessageCountRole,
        LastMessageRole, // the text of the chat's last line
    };
    Q_ENUM(Role)

    explicit ConversationListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Conversation> &conversations() const { return m_conversations; }
    void setConversations(const QList<Conversation> &conversations);

private:
    qsizetype findFrom(qsizetype from, const QUuid &id) const;

    QList<Conversation> m_conversations;
};
