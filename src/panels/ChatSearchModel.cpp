/*
 * Searches the saved chats for a text and lists the matching messages as rows. Setting the query
 * or the conversations only starts a timer; when it fires, refresh brings the index up to date if
 * the chats changed, scans it and swaps in the new matches. The index keeps one lower-cased text
 * per chat with the offsets of its lines, and reuses it while the message list is unchanged. An
 * empty query skips the timer and clears the rows directly.
 */
#include "panels/ChatSearchModel.h"

#include <QStringMatcher>
#include <algorithm>

namespace {

constexpr std::chrono::milliseconds defaultPause{60};
// Ends each line in a chat's lower-cased text.
constexpr QChar separator = u'\n';

// The text in lower case. Plain ASCII, by far the most common, is done in place, much faster
// than the full Unicode mapping, which any other text gets.
QString lowered(QString text) {
    char16_t *c = reinterpret_cast<char16_t *>(text.data());
    char16_t *const end = c + text.size();
    for (; c != end; ++c) {
        if (*c >= 0x80)
            return text.toLower();
        if (*c >= u'A' && *c <= u'Z')
            *c += u'a' - u'A';
    }
    return text;
}

} // namespace

// Joins a chat's messages into one text and notes where each begins. "Hi" and "Yo" become
// "hi\nyo\n" with starts 0, 3 and 6; the last is the text's end, so every line has a following
// start that bounds it.
ChatSearchModel::Index::Chat ChatSearchModel::Index::lowerCase(const Conversation &conversation) {
    Chat chat{conversation.id, conversation.title(), conversation.messages, {}, {}};
    chat.starts.reserve(conversation.messages.size() + 1);
    QString joined;
    for (const ChatMessage &message : conversation.messages) {
        chat.starts.append(joined.size());
        joined += message.text;
        joined += separator;
    }
    chat.starts.append(joined.size());
    chat.lowered = lowered(std::move(joined));
    if (chat.lowered.size() == chat.starts.last())
        return chat;
    // A letter whose lower case is longer or shorter moved the lines: lower-case each alone.
    chat.lowered.clear();
    chat.starts.clear();
    for (const ChatMessage &message : conversation.messages) {
        chat.starts.append(chat.lowered.size());
        chat.lowered += message.text.toLower();
        chat.lowered += separator;
    }
    chat.starts.append(chat.lowered.size());
    return chat;
}

void ChatSearchModel::Index::update(const QList<Conversation> &conversations) {
    QHash<QUuid, qsizetype> known;
    for (qsizetype i = 0; i < m_chats.size(); ++i)
        known.insert(m_chats.at(i).id, i);
    QList<Chat> chats;
    chats.reserve(conversations.size());
    for (const Conversation &conversation : conversations) {
        const qsizetype old = known.value(conversation.id, -1);
        // A list that is still shared with the one lower-cased before has not changed.
        if (old >= 0 && m_chats.at(old).messages.constData() == conversation.messages.constData() &&
            m_chats.at(old).messages.size() == conversation.messages.size()) {
            Chat chat = m_chats.at(old);
            // The comparison covers only the messages, so the title is read afresh.
            chat.title = conversation.title();
            chats.append(std::move(chat));
        } else {
            chats.append(lowerCase(conversation));
        }
    }
    m_chats = std::move(chats);
}

// Scans each chat's text in order and maps every find back to its message. The query must be
// lower-cased and not empty; refresh sees to both.
QList<ChatSearchModel::Match> ChatSearchModel::Index::search(const QString &loweredQuery,
                                                             int most) const {
    QList<Match> matches;
    const QStringMatcher matcher(loweredQuery);
    const qsizetype length = loweredQuery.size();
    for (const Chat &chat : m_chats) {
        qsizetype from = 0;
        qsizetype found;
        while ((found = matcher.indexIn(chat.lowered, from)) >= 0) {
            const auto next = std::upper_bound(chat.starts.cbegin(), chat.starts.cend(), found);
            const qsizetype line = next - chat.starts.cbegin() - 1;
            // A find that runs past its line's end (over the separator) is no match.
            if (found + length > *next - 1) {
                // Searching "i\ny" in "hi\nyo\n" finds 1, and 1 + 3 = 4 lies beyond the line's end
                // at 2. Moving on by a single character misses no later match.
                from = found + 1;
                continue;
            }
            const ChatMessage &message = chat.messages.at(line);
            matches.append({chat.id, chat.title, message.text, message.isUser});
            if (matches.size() == most)
                return matches;
            // Going on at the next line lists a message once, however often it contains the text.
            from = *next;
        }
    }
    return matches;
}

ChatSearchModel::ChatSearchModel(QObject *parent)
    : QAbstractListModel(parent) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(defaultPause);
    connect(&m_pause, &QTimer::timeout, this, &ChatSearchModel::refresh);
}

int ChatSearchModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_matches.size());
}

QVariant ChatSearchModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Match &match = m_matches.at(index.row());
    switch (role) {
    case ConversationIdRole:
        return match.conversationId.toString(QUuid::WithoutBraces);
    case HeaderRole:
        return QString((match.isUser ? QStringLiteral("You") : m_companionName) +
                       QStringLiteral(" \u00B7 ") + match.title);
    case TextRole:
        return match.text;
    case IsUserRole:
        return match.isUser;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChatSearchModel::roleNames() const {
    return {{ConversationIdRole, "conversationId"},
            {HeaderRole, "header"},
            {TextRole, "message"},
            {IsUserRole, "isUser"}};
}

void ChatSearchModel::setQuery(const QString &query) {
    if (query == m_query)
        return;
    m_query = query;
    if (query.isEmpty()) {
        // A search still waiting is dropped, as there is nothing left to look for.
        m_pause.stop();
        setMatches({}, false);
        return;
    }
    schedule();
}

void ChatSearchModel::setConversations(const QList<Conversation> &conversations) {
    m_conversations = conversations;
    // Lower-casing is put off until a search needs it, so changes without a query cost little.
    m_indexStale = true;
    if (!m_query.isEmpty())
        schedule();
}

void ChatSearchModel::setCompanionName(const QString &name) {
    if (name == m_companionName)
        return;
    m_companionName = name;
    // Matches don't store the name; data() builds the header from it, so the rows stay and only
    // that role is announced.
    if (!m_matches.isEmpty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {HeaderRole});
}

void ChatSearchModel::setPause(std::chrono::milliseconds pause) {
    m_pause.setInterval(pause);
}

void ChatSearchModel::schedule() {
    // Starting a running timer restarts it, so quick typing leads to one search: with a pause of
    // 60 ms, keys at 0, 40 and 80 ms are searched at about 140 ms.
    m_pause.start();
}

void ChatSearchModel::refresh() {
    // When called directly, this also cancels a waiting search, which would only repeat this one.
    m_pause.stop();
    if (m_query.isEmpty()) {
        setMatches({}, false);
        return;
    }
    if (m_indexStale) {
        m_index.update(m_conversations);
        m_indexStale = false;
    }
    QList<Match> matches = m_index.search(m_query.toLower(), limit);
    // Read before the list is moved away in the next call.
    const bool none = matches.isEmpty();
    setMatches(std::move(matches), none);
    Q_EMIT searched();
}

void ChatSearchModel::setMatches(QList<Match> matches, bool noMatches) {
    // An equal result causes no model reset, so attached views need not rebuild their rows.
    if (matches != m_matches) {
        beginResetModel();
        m_matches = std::move(matches);
        endResetModel();
    }
    if (noMatches != m_noMatches) {
        m_noMatches = noMatches;
        Q_EMIT noMatchesChanged();
    }
}
