#include "core/ConversationListModel.h"

ConversationListModel::ConversationListModel(QObject *parent)
    : RecordListModel(parent) {
}

QVariant ConversationListModel::data(const QModelIndex &index, int role) const {
    const Conversation *found = recordAt(index);
    if (!found)
        return {};
    const Conversation &conversation = *found;
    switch (role) {
    case IdRole:
        return conversation.id.toString(QUuid::WithoutBraces);
    case TitleRole:
        return conversation.title();
    case CreatedRole:
        return conversation.created;
    case UpdatedRole:
        return conversation.updated;
    case PinnedRole:
        return conversation.isPinned;
    case MessageCountRole:
        return int(conversation.messages.size());
    case LastMessageRole:
        return conversation.messages.isEmpty() ? QString() : conversation.messages.last().text;
    default:
        return {};
    }
}

QHash<int, QByteArray> ConversationListModel::roleNames() const {
    return {{IdRole, "id"},
            {TitleRole, "title"},
            {CreatedRole, "created"},
            {UpdatedRole, "updated"},
            {PinnedRole, "isPinned"},
            {MessageCountRole, "messageCount"},
            {LastMessageRole, "lastMessage"}};
}
