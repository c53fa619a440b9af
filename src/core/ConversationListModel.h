#pragma once

#include "core/Conversation.h"
#include "core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

// The saved chats as the history lists them, taken row by row.
class ConversationListModel : public RecordListModel<Conversation> {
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

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Conversation> &conversations() const { return records(); }
    void setConversations(const QList<Conversation> &conversations) { setRecords(conversations); }
};
