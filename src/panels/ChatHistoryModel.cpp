/*
 * Joins the chat history panel to the controller, the character store and the search model it
 * owns. Query, conversations and companion name are pushed into that search model, which keeps its
 * own copies, so each change has to be forwarded here. Opening a chat goes through the controller
 * and then returns to tab 0. The actions on a single message first look its id up in the open
 * chat, and saving one as a note runs on as a coroutine.
 */
#include "panels/ChatHistoryModel.h"

#include "automation/MacTaskCenter.h"
#include "automation/NaliaNote.h"
#include "automation/NotesCenter.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "controller/NaliaController.h"
#include "panels/ChatSearchModel.h"
#include "voice/SpeechManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

ChatHistoryModel::ChatHistoryModel(QObject *parent)
    : ControllerViewModel(parent)
    , m_results(new ChatSearchModel(this)) {
    CharacterStore &characters = CharacterStore::shared();
    // The shown name changes when another character is selected or when one is renamed, so both
    // signals run this. The results get the name before the signal, so listeners find the headers
    // already up to date.
    const auto rename = [this] {
        m_results->setCompanionName(companionName());
        Q_EMIT companionNameChanged();
    };
    connect(&characters, &CharacterStore::selectedIDChanged, this, rename);
    connect(&characters, &CharacterStore::namesChanged, this, rename);
    // The signals tell only of later changes, so the first name is set by hand.
    m_results->setCompanionName(companionName());
}

ChatHistoryModel::~ChatHistoryModel() = default;

void ChatHistoryModel::bind(NaliaController &controller) {
    connect(&controller, &NaliaController::messagesChanged, this, &ChatHistoryModel::countsChanged);
    connect(&controller, &NaliaController::conversationsChanged, this, [this] {
        takeConversations();
        Q_EMIT countsChanged();
    });
    // Chats the controller already holds raise no signal, so they are taken once at binding.
    takeConversations();
}

void ChatHistoryModel::takeConversations() {
    m_results->setConversations(controller() ? controller()->conversations()
                                             : QList<Conversation>());
}

void ChatHistoryModel::setQuery(const QString &query) {
    if (query == m_query)
        return;
    m_query = query;
    m_results->setQuery(query);
    Q_EMIT queryChanged();
}

void ChatHistoryModel::setTab(int tab) {
    if (tab == m_tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

QString ChatHistoryModel::thisChatLabel() const {
    const qsizetype count = controller() ? controller()->messages().size() : 0;
    return QStringLiteral("This Chat (%1)").arg(count);
}

// The count never shows 0: with no saved chat the tab still says 1.
QString ChatHistoryModel::savedChatsLabel() const {
    const int count = controller() ? controller()->conversationCount() : 0;
    return QStringLiteral("Saved Chats (%1)").arg(std::max(1, count));
}

// Reads the real count, as the label shows 1 for both none and one.
bool ChatHistoryModel::noSavedChats() const {
    return !controller() || controller()->conversationCount() == 0;
}

QString ChatHistoryModel::companionName() const {
    CharacterStore &characters = CharacterStore::shared();
    return characters.name(NaliaCharacter::byID(characters.selectedID()));
}

void ChatHistoryModel::newChat() {
    if (!controller())
        return;
    controller()->newChat();
    setTab(0);
}

void ChatHistoryModel::openSaved(const QString &conversationId) {
    if (!controller())
        return;
    controller()->openConversation(conversationId);
    setTab(0);
}

void ChatHistoryModel::openResult(int row) {
    if (!controller() || row < 0 || row >= m_results->rowCount())
        return;
    // The id is copied out because emptying the query below clears the matches it comes from.
    const QUuid id = m_results->matches().at(row).conversationId;
    controller()->openConversation(id.toString(QUuid::WithoutBraces));
    setQuery(QString());
    setTab(0);
}

// Finds a line of the open chat and returns a copy of it. A returned line also proves that the
// controller is set, which the callers rely on when they use it unchecked.
std::optional<ChatMessage> ChatHistoryModel::openLine(const QString &messageId) const {
    if (!controller())
        return std::nullopt;
    const QUuid id(messageId);
    const QList<ChatMessage> &lines = controller()->messages();
    const auto found = std::find_if(lines.cbegin(), lines.cend(),
                                    [&id](const ChatMessage &line) { return line.id == id; });
    // A malformed id string parses to the null id, which must not match a line whose own id
    // happens to be null.
    if (id.isNull() || found == lines.cend())
        return std::nullopt;
    return *found;
}

void ChatHistoryModel::speakMessage(const QString &messageId) {
    if (const auto line = openLine(messageId))
        controller()->speech()->speak(line->text, line->emotion);
}

void ChatHistoryModel::copyMessage(const QString &messageId) {
    if (const auto line = openLine(messageId)) {
        QGuiApplication::clipboard()->setText(line->text);
        controller()->flash(QStringLiteral("📋 Copied message"));
    }
}

void ChatHistoryModel::saveMessageAsNote(const QString &messageId) {
    if (const auto line = openLine(messageId))
        saveAsNote(controller(), *line);
}

// Both parameters are taken by value so that they live in the coroutine's frame across the wait,
// even after the panel is gone. The controller must be alive at the call; it is checked again only
// after the wait.
QCoro::Task<> ChatHistoryModel::saveAsNote(QPointer<NaliaController> controller,
                                           ChatMessage message) {
    const QString inferred = NotesCenter::inferTitle(message.text);
    const QString title = inferred.trimmed().isEmpty() ? inferred : inferred.trimmed();
    const NaliaNote note =
        NaliaNote::make(title, message.text.trimmed(), QStringLiteral("Chat Note"));
    controller->notes()->add(note);
    controller->macTasks()->logTask(QStringLiteral("note.text.badge.plus"),
                                    QStringLiteral("Saved Message to Notes"), note.title);
    const NotesFolder::Outcome outcome = co_await controller->notes()->exportToAppleNotes(note);
    // The controller may have been destroyed during the export; the QPointer is then null and
    // there is nobody left to tell.
    if (!controller)
        co_return;
    // The note is kept either way; only a finished export earns the success toast.
    controller->flash(outcome.ok ? QStringLiteral("📝 Saved to Notes")
                                 : QStringLiteral("Note kept in Nalia, but not exported: ") +
                                       outcome.error);
}
