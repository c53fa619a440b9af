// The open chat, the saved chats and the remembered facts, and their files.
#include "controller/NaliaController.h"

#include "characters/CharacterStore.h"
#include "core/ConversationListModel.h"
#include "core/MemoryFactListModel.h"
#include "core/NaliaStore.h"
#include "core/TextRules.h"
#include "platform/PlatformWords.h"
#include "voice/SpeechManager.h"

#include <algorithm>

namespace {

// Counted after addMemory has trimmed spaces and punctuation from both ends: "ok!" shrinks to two
// characters and is dropped, while "tea" is just long enough.
constexpr int shortestFact = 3;

// Pinned chats first; within each group the latest change first.
void sortSavedChats(QList<Conversation> &conversations) {
    // The sort is stable, so chats with the same pin state and the same time keep the order they
    // came in; a chat that persistConversation has just prepended stays ahead of an equal one.
    std::stable_sort(conversations.begin(), conversations.end(),
                     [](const Conversation &a, const Conversation &b) {
                         if (a.isPinned != b.isPinned)
                             return a.isPinned;
                         return a.updated > b.updated;
                     });
}

// The iterator points into the caller's own list, so a change made through it reaches that list;
// end() means no record has the ID. Callers pass a local copy, change it and hand it back whole
// through a setter.
template <typename Record>
auto findByID(QList<Record> &records, const QUuid &id) {
    return std::find_if(records.begin(), records.end(),
                        [&id](const Record &record) { return record.id == id; });
}

template <typename Record>
std::optional<Record> recordWithID(const QList<Record> &records, const QString &id) {
    // Text that is not a valid UUID parses to the null UUID. A null ID is refused below even if a
    // stored record carries one, so a malformed ID from outside selects nothing.
    const QUuid wanted(id);
    const auto found =
        std::find_if(records.cbegin(), records.cend(),
                     [&wanted](const Record &record) { return record.id == wanted; });
    if (wanted.isNull() || found == records.cend())
        return std::nullopt;
    return *found;
}

} // namespace

// ---- Saved chats ----

void NaliaController::setConversations(QList<Conversation> conversations) {
    // This changes only the model and tells listeners; nothing reaches the disk until
    // saveConversations is called, which the methods here that edit the saved chats do right
    // afterwards.
    m_conversationModel->setConversations(conversations);
    Q_EMIT conversationsChanged();
    Q_EMIT changed();
}

void NaliaController::saveConversations() {
    // When the flag is off, the chats still change in memory and on screen, but the file is left
    // as it is.
    if (m_conversationsWritable)
        m_saver.save(conversations());
}

void NaliaController::flushSaves() {
    m_saver.flush();
}

void NaliaController::persistConversation() {
    const QList<ChatMessage> &lines = messages();
    // A chat without a user's line is not saved, so the greeting from newChat leaves no entry in
    // the list until the user has written something.
    if (std::none_of(lines.cbegin(), lines.cend(),
                     [](const ChatMessage &line) { return line.isUser; }))
        return;
    QList<Conversation> saved = conversations();
    const QDateTime moment = now();
    // A chat already in the list keeps its first date and its pin; only its lines and the time of
    // change are replaced. An unknown ID becomes a new, unpinned record whose two dates are the
    // same moment.
    if (const auto open = findByID(saved, m_currentConversationID); open != saved.end()) {
        open->messages = lines;
        open->updated = moment;
    } else {
        saved.prepend({m_currentConversationID, moment, moment, lines, false, std::nullopt});
    }
    sortSavedChats(saved);
    setConversations(saved);
    saveConversations();
}

// finishReply comes here when the user has left the chat a reply belongs to. If that chat has been
// deleted meanwhile, the reply is dropped and the chat is not brought back.
void NaliaController::appendToSavedChat(const QUuid &id, const ChatMessage &message) {
    QList<Conversation> saved = conversations();
    const auto chat = findByID(saved, id);
    if (chat == saved.end())
        return;
    chat->messages.append(message);
    chat->updated = now();
    sortSavedChats(saved);
    setConversations(saved);
    saveConversations();
}

QString NaliaController::newChatGreeting(const QString &name, const QTime &time) {
    const int hour = time.hour();
    // The whole hour decides, and each upper bound is excluded: 5 to 11 is morning, 12 to 16
    // afternoon, 17 to 20 evening, and 21 to 4 falls through to the last greeting. So 11:59 still
    // gets "Good morning".
    if (hour >= 5 && hour < 12)
        return QStringLiteral("Good morning! ") + name +
               QStringLiteral(" is here and ready to make your day amazing. What can I do for "
                              "you?");
    if (hour >= 12 && hour < 17)
        return QStringLiteral("Fresh chat with ") + name +
               PlatformWords::said(QStringLiteral(
                   "! Afternoon vibes — what's on your mind or what can I do on your "
                   "Mac?"));
    if (hour >= 17 && hour < 21)
        return QStringLiteral("Evening! ") + name +
               QStringLiteral(" is here for you. Want music, a note, or just a good chat?");
    return QStringLiteral("Late night with ") + name +
           QStringLiteral("! Can't sleep or just in the zone? I'm here — what do you need?");
}

void NaliaController::newChat() {
    m_speech->stopSpeaking();
    // The fresh ID separates the new lines from the chat being left: persistConversation will no
    // longer write to the old record, and replies still on their way notice that their chat is no
    // longer the open one.
    setCurrentConversationID(QUuid::createUuid());
    setMessages({line(false, newChatGreeting(characterName(), now().time()), NaliaEmotion::happy)});
    setCurrentEmotion(NaliaEmotion::happy);
    flash(QStringLiteral("✨ Started new chat"));
}

// The request itself stays out of both chats, as the menu's command would; the greeting is the
// answer, said aloud where replies are, and the listening loop waits for no other.
void NaliaController::newChatAsked() {
    newChat();
    m_speech->listener()->setAwaitingReply(false);
    // newChat has just replaced the lines with the greeting alone, so the first message is the
    // greeting.
    if (repliesSpoken())
        m_speech->speak(messages().constFirst().text, NaliaEmotion::happy);
}

void NaliaController::open(const Conversation &conversation) {
    m_speech->stopSpeaking();
    setCurrentConversationID(conversation.id);
    setMessages(conversation.messages);
    const auto &lines = conversation.messages;
    // Searched from the end, so the face matches the newest reply in the chat. A chat without a
    // reply leaves the current emotion unchanged.
    const auto reply = std::find_if(lines.crbegin(), lines.crend(),
                                    [](const ChatMessage &line) { return !line.isUser; });
    if (reply != lines.crend())
        setCurrentEmotion(reply->emotion);
}

void NaliaController::openConversation(const QString &id) {
    if (const auto conversation = recordWithID(conversations(), id))
        open(*conversation);
}

void NaliaController::togglePinConversation(const Conversation &conversation) {
    QList<Conversation> saved = conversations();
    const auto chat = findByID(saved, conversation.id);
    if (chat == saved.end())
        return;
    // The stored record's flag is flipped, not the argument's, so an outdated copy does no harm.
    // The time of change stays untouched, and an unpinned chat therefore returns to its place by
    // date.
    chat->isPinned = !chat->isPinned;
    sortSavedChats(saved);
    setConversations(saved);
    saveConversations();
}

void NaliaController::togglePinConversation(const QString &id) {
    if (const auto conversation = recordWithID(conversations(), id))
        togglePinConversation(*conversation);
}

void NaliaController::deleteConversation(const Conversation &conversation) {
    QList<Conversation> saved = conversations();
    saved.removeIf(
        [&conversation](const Conversation &chat) { return chat.id == conversation.id; });
    setConversations(saved);
    saveConversations();
    // If the deleted chat stayed open under its ID, the next persistConversation would add it to
    // the list again; newChat gives the lines that follow an ID of their own.
    if (conversation.id == m_currentConversationID)
        newChat();
}

void NaliaController::deleteConversation(const QString &id) {
    // The other overload reads nothing but the ID, so a bare record is enough. Without a lookup,
    // an open chat that was never saved can be deleted too, which simply starts a new one.
    Conversation conversation;
    conversation.id = QUuid(id);
    if (!conversation.id.isNull())
        deleteConversation(conversation);
}

// ---- Remembered facts ----

void NaliaController::setMemory(const QList<MemoryFact> &memory) {
    m_memoryModel->setFacts(memory);
    Q_EMIT memoryChanged();
    Q_EMIT changed();
}

void NaliaController::saveMemory() {
    if (m_memoryWritable)
        NaliaStore::saveMemory(memory());
}

void NaliaController::addMemory(const QString &text) {
    const QString fact =
        TextRules::trimEnds(text, [](QChar c) { return c.isSpace() || c.isPunct(); });
    if (TextRules::characterCount(fact) < shortestFact)
        return;
    if (std::any_of(memory().cbegin(), memory().cend(), [&fact](const MemoryFact &stored) {
            return stored.text.compare(fact, Qt::CaseInsensitive) == 0;
        }))
        return;
    QList<MemoryFact> memory = this->memory();
    memory.append({QUuid::createUuid(), fact, now()});
    setMemory(memory);
    saveMemory();
    flash(QStringLiteral("Remembered: ") + fact);
}

void NaliaController::updateMemory(const MemoryFact &fact, const QString &text) {
    QList<MemoryFact> memory = this->memory();
    const auto stored = findByID(memory, fact.id);
    if (stored == memory.end())
        return;
    // The new text is stored exactly as given; the trimming, the minimum length and the duplicate
    // check belong to addMemory alone.
    stored->text = text;
    setMemory(memory);
    saveMemory();
}

void NaliaController::updateMemory(const QString &id, const QString &text) {
    if (const auto fact = recordWithID(memory(), id))
        updateMemory(*fact, text);
}

void NaliaController::deleteMemory(const MemoryFact &fact) {
    QList<MemoryFact> memory = this->memory();
    memory.removeIf([&fact](const MemoryFact &stored) { return stored.id == fact.id; });
    setMemory(memory);
    saveMemory();
}

void NaliaController::deleteMemory(const QString &id) {
    if (const auto fact = recordWithID(memory(), id))
        deleteMemory(*fact);
}
