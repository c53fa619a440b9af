#pragma once

#include "controller/ControllerViewModel.h"

#include "core/ChatMessage.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChatSearchModel;

Q_MOC_INCLUDE("panels/ChatSearchModel.h")

// What the chat history panel shows and does: its search text and tab, the tabs' labels, the
// companion's name, the search results, and the actions of its rows and bubbles. One lives as
// long as the panel shows, so a panel shown again starts with an empty search on This Chat.
class ChatHistoryModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The search text, as typed: a text of spaces searches too.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY queryChanged)
    // 0 for This Chat, any other value for Saved Chats.
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString thisChatLabel READ thisChatLabel NOTIFY countsChanged)
    Q_PROPERTY(QString savedChatsLabel READ savedChatsLabel NOTIFY countsChanged)
    Q_PROPERTY(bool noSavedChats READ noSavedChats NOTIFY countsChanged)
    // The selected character's name, as the user calls it.
    Q_PROPERTY(QString companionName READ companionName NOTIFY companionNameChanged)
    Q_PROPERTY(ChatSearchModel *results READ results CONSTANT)

public:
    explicit ChatHistoryModel(QObject *parent = nullptr);
    ~ChatHistoryModel() override;

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool searching() const { return !m_query.isEmpty(); }
    int tab() const { return m_tab; }
    void setTab(int tab);
    QString thisChatLabel() const;
    QString savedChatsLabel() const;
    bool noSavedChats() const;
    QString companionName() const;
    ChatSearchModel *results() const { return m_results; }

    // A new chat, shown under This Chat.
    Q_INVOKABLE void newChat();
    // Opens the saved chat and shows it under This Chat.
    Q_INVOKABLE void openSaved(const QString &conversationId);
    // Opens the chat of a search result, empties the search and shows This Chat.
    Q_INVOKABLE void openResult(int row);

    // The actions of a line of the open chat, by its id; an unknown id does nothing.
    Q_INVOKABLE void speakMessage(const QString &messageId);
    Q_INVOKABLE void copyMessage(const QString &messageId);
    Q_INVOKABLE void saveMessageAsNote(const QString &messageId);

    // Stores the line as the first of the notes (category "Chat Note"), logs it, copies it to
    // the notes application and then says how that went. Settles when all is done.
    static QCoro::Task<> saveAsNote(QPointer<NaliaController> controller, ChatMessage message);

Q_SIGNALS:
    void queryChanged();
    void tabChanged();
    void countsChanged();
    void companionNameChanged();

private:
    void bind(NaliaController &controller) override;
    std::optional<ChatMessage> openLine(const QString &messageId) const;
    void takeConversations();

    QString m_query;
    int m_tab = 0;
    ChatSearchModel *m_results;
};
