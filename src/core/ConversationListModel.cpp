#include "core/ConversationListModel.h"

#include <QSet>

ConversationListModel::ConversationListModel(QObject *parent)
    : QAbstractListModel(parent) {
}

int ConversationListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_conversations.size());
}

QVariant ConversationListModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Conversation &conversation = m_conversations.at(index.row());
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

qsizetype ConversationListModel::findFrom(qsizetype from, const QUuid &id) const {
    for (qsizetype row = from; row < m_conversations.size(); ++row) {
        if (m_conversations.at(row).id == id)
            return row;
    }
    return -1;
}

void ConversationListModel::setConversations(const QList<Conversation> &conversations) {
    QSet<QUuid> kept;
    for (const Conversation &conversation : conversations)
        kept.insert(conversation.id);
    for (qsizetype row = m_conversations.size() - 1; row >= 0; --row) {
        if (!kept.contains(m_conversations.at(row).id)) {
            beginRemoveRows({}, int(row), int(row));
            m_conversations.removeAt(row);
            endRemoveRows();
        }
    }

    for (qsizetype row = 0; row < conversations.size(); ++row) {
        const Conversation &wanted = conversations.at(row);
        const qsizetype found = findFrom(row, wanted.id);
        if (found < 0) {
            beginInsertRows({}, int(row), int(row));
            m_conversations.insert(row, wanted);
            endInsertRows();
            continue;
        }
        if (found > row) {
            beginMoveRows({}, int(found), int(found), {}, int(row));
            m_conversations.move(found, row);
            endMoveRows();
        }
        if (!(m_conversations.at(row) == wanted)) {
            m_conversations[row] = wanted;
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
        }
    }

    // Rows left over repeat an id the new list holds fewer times.
    if (m_conversations.size() > conversations.size()) {
        beginRemoveRows({}, int(conversations.size()), int(m_conversations.size()) - 1);
        m_conversations.resize(conversations.size());
        endRemoveRows();
    }
}
