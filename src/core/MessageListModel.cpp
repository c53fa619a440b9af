/*
 * Presents the chat messages as rows, followed by one extra row while a pending text is set. The
 * pending row is not part of m_messages: it sits at index m_messages.size(), and rowCount() and
 * data() derive it from m_pending. Row changes stand between the model's begin and end calls so
 * that views stay in step.
 */
#include "core/MessageListModel.h"

MessageListModel::MessageListModel(QObject *parent)
    : QAbstractListModel(parent) {
}

int MessageListModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid())
        return 0;
    return int(m_messages.size()) + (m_pending ? 1 : 0);
}

QVariant MessageListModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex() has bounded the row by rowCount(), so this row exists only while m_pending is
    // set and can be dereferenced.
    if (index.row() == m_messages.size()) {
        switch (role) {
        case TextRole:
            return *m_pending;
        case IsUserRole:
            return false;
        case PendingRole:
            return true;
        default:
            return {};
        }
    }
    const ChatMessage &message = m_messages.at(index.row());
    switch (role) {
    case IdRole:
        return message.id.toString(QUuid::WithoutBraces);
    case IsUserRole:
        return message.isUser;
    case TextRole:
        return message.text;
    case EmotionRole:
        return rawValue(message.emotion);
    case TimestampRole:
        return message.timestamp;
    case PendingRole:
        return false;
    default:
        return {};
    }
}

QHash<int, QByteArray> MessageListModel::roleNames() const {
    return {{IdRole, "id"},           {IsUserRole, "isUser"},       {TextRole, "text"},
            {EmotionRole, "emotion"}, {TimestampRole, "timestamp"}, {PendingRole, "pending"}};
}

// A pending text outlives the reset and follows the new messages.
void MessageListModel::setMessages(const QList<ChatMessage> &messages) {
    beginResetModel();
    m_messages = messages;
    endResetModel();
}

void MessageListModel::append(const ChatMessage &message) {
    // The new message goes in before a pending row: with 3 messages it takes row 3 and the pending
    // row moves to 4.
    const int row = int(m_messages.size());
    beginInsertRows({}, row, row);
    m_messages.append(message);
    endInsertRows();
}

// Compares old and new state: text to other text updates the row, nothing to text inserts it, and
// text to nothing removes it.
void MessageListModel::setPendingText(const std::optional<QString> &text) {
    const int row = int(m_messages.size());
    if (text && m_pending) {
        if (*text == *m_pending)
            return;
        m_pending = text;
        Q_EMIT dataChanged(index(row), index(row), {TextRole});
    } else if (text) {
        beginInsertRows({}, row, row);
        m_pending = text;
        endInsertRows();
    } else if (m_pending) {
        beginRemoveRows({}, row, row);
        m_pending.reset();
        endRemoveRows();
    }
}
