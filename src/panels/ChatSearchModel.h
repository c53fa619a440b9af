#pragma once

#include "core/Conversation.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <chrono>

// The messages of the saved chats that contain a search text, as cards: who said it, in which
// chat, and the message. The text is matched as typed (not trimmed), letter case ignored, in
// the chats' order (pinned first, then the latest) and each chat's order (oldest first); the
// first 60 matches are listed. A change of the text or of the chats is searched again after a
// short pause, over lower-cased copies of the texts kept from one search to the next.
class ChatSearchModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A chat history panel makes its own search.")
    // True when a search text was searched and nothing matched.
    Q_PROPERTY(bool noMatches READ noMatches NOTIFY noMatchesChanged)

public:
    enum Role {
        ConversationIdRole = Qt::UserRole + 1,
        HeaderRole, // "You · <chat title>", or the companion's name and the chat title
        TextRole,
        IsUserRole,
    };
    Q_ENUM(Role)

    static constexpr int limit = 60;

    // One match: a message and the chat that holds it.
    struct Match {
        QUuid conversationId;
        QString title;
        QString text;
        bool isUser;
        friend bool operator==(const Match &, const Match &) = default;
    };

    // The lower-cased texts of the chats, kept per chat while its messages stay the same. Each
    // chat's lines are lower-cased into one text, so that a search is one scan per chat.
    class Index {
    public:
        // Keeps what is still current, lower-cases what is new, forgets chats that are gone.
        void update(const QList<Conversation> &conversations);
        // The first `most` matches of the lower-cased text, in order.
        QList<Match> search(const QString &loweredQuery, int most) const;

    private:
        struct Chat {
            QUuid id;
            QString title;
            QList<ChatMessage> messages; // shares the chat's list: a change makes a new one
            QString lowered;             // the lines, each followed by a separator
            QList<qsizetype> starts;     // where each line begins, and where the text ends
        };
        static Chat lowerCase(const Conversation &conversation);
        QList<Chat> m_chats;
    };

    explicit ChatSearchModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Match> &matches() const { return m_matches; }
    bool noMatches() const { return m_noMatches; }

    QString query() const { return m_query; }
    // An empty text clears the list at once; any other is searched after the pause.
    void setQuery(const QString &query);
    void setConversations(const QList<Conversation> &conversations);
    // The companion's name in the headers of its messages; they follow a new name at once.
    void setCompanionName(const QString &name);
    void setPause(std::chrono::milliseconds pause);

    // Searches now, without waiting for the pause.
    void refresh();

Q_SIGNALS:
    void noMatchesChanged();
    // A search has been made and its matches are listed.
    void searched();

private:
    void schedule();
    void setMatches(QList<Match> matches, bool noMatches);

    QString m_query;
    QString m_companionName;
    QList<Conversation> m_conversations;
    bool m_indexStale = true;
    Index m_index;
    QList<Match> m_matches;
    bool m_noMatches = false;
    QTimer m_pause;
};
