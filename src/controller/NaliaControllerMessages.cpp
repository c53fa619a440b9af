// The road of one message: the user's line, the local commands, the desktop tools, the prompt
// context, the streamed reply and its tags, and the companion's line.
#include "controller/NaliaController.h"

#include "ai/NaliaAIClient.h"
#include "automation/MacControlTools.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/NaliaReminder.h"
#include "automation/NaliaTools.h"
#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "characters/CharacterStore.h"
#include "characters/WakeWord.h"
#include "core/LocalizedDates.h"
#include "core/MessageListModel.h"
#include "core/NaliaPersona.h"
#include "core/NaliaSettings.h"
#include "core/NaliaStore.h"
#include "core/TextRules.h"
#include "platform/PlatformWords.h"
#include "voice/SpeechManager.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>

using namespace std::chrono_literals;

// What one message carries from its immediate steps to its reply.
struct NaliaController::PendingReply {
    // Numbers rise in the order of sending. The pending list is sorted by them, which decides
    // whose partial text is on screen.
    quint64 id = 0;
    // On the chat-only road the text is just talked about: no wake phrase is stripped, and no
    // local command, desktop tool, weather report or action tag is carried out.
    Road road = Road::full;
    QString trimmed;            // the user's line as shown; the matcher reads it
    QString cleaned;            // without a leading wake phrase; commands, tools and the AI read it
    // Copied before the user's line is added, because the AI receives that line separately as the
    // cleaned text; otherwise it would see it twice.
    QList<ChatMessage> history; // the chat before the user's line
    QUuid conversationID;       // the chat the reply belongs to
    QStringList extra;          // "Tool result" lines, the last lines of the prompt context
    // Counts only what directTasks reported, not the line of a reminder set earlier. Above zero,
    // the action tags of the reply are ignored.
    qsizetype directTaskCount = 0;
};

namespace {

const QString wakeReply = PlatformWords::said(
    QStringLiteral("I'm listening, darling! Want me to play some music, take a note, open an app, "
                   "or check something on your Mac?"));
// Compared with the lowercased line, so entries must be lowercase themselves. The closing space is
// part of the prefix and is cut off with it.
const QStringList rememberPrefixes = {QStringLiteral("remember that "),
                                      QStringLiteral("remember: ")};
const QString pomodoroLabel = QStringLiteral("Pomodoro Focus");
constexpr int pomodoroMinutes = 25;
constexpr int weatherLogLength = 70;

// Punctuation at the ends is ignored, so the phrase followed by an exclamation mark still counts
// as bare, while the phrase followed by a request does not.
bool isBareWakePhrase(const QString &trimmed) {
    const QString bare =
        TextRules::trimEnds(trimmed.toLower(), [](QChar c) { return c.isPunct(); });
    return WakeWord::phrases().contains(bare);
}

// The first two phrases count anywhere in the line, the last two only as the whole line. "Stop the
// pomodoro" would match as well, which is why runLocalCommands asks asksToEndFocus first.
bool asksForFocus(const QString &lowered) {
    return lowered.contains(QLatin1String("focus session")) ||
           lowered.contains(QLatin1String("pomodoro")) || lowered == QLatin1String("start focus") ||
           lowered == QLatin1String("start focus timer");
}

// "stop the pomodoro", "end my focus session", "cancel pomodoro".
bool asksToEndFocus(const QString &lowered) {
    // At most one of the small words may stand between verb and session. The word boundary in
    // front keeps "weekend pomodoro" from being read as "end pomodoro". Being static, the pattern
    // is built once.
    static const QRegularExpression pattern(QStringLiteral(
        R"(\b(stop|end|cancel)\s+(?:(?:the|my|this|our)\s+)?(pomodoro|focus session))"));
    return pattern.match(lowered).hasMatch();
}

const QString outcomeSeparator = QStringLiteral(" · ");

// What a reply of tags alone did before any action: the face it put on (else its mood) and
// what it asked to remember.
QStringList tagOutcome(NaliaEmotion emotion, std::optional<FaceExpression> face,
                       const QStringList &facts) {
    // The first letter is raised for display, so a raw value of "wink" would read "Face: Wink".
    // The test for an empty name matters because there would be no first letter to read.
    QString faceName = face ? face->rawValue() : QString();
    if (!faceName.isEmpty())
        faceName[0] = faceName.at(0).toUpper();
    QStringList outcome{face ? QStringLiteral("Face: ") + faceName
                             : QStringLiteral("Mood: ") + rawValue(emotion)};
    for (const QString &fact : facts)
        outcome.append(QStringLiteral("Remembered: ") + fact);
    return outcome;
}

// The titles of the tasks logged since the log read `before`, oldest first.
QStringList titlesSince(const QList<MacTaskItem> &now, const QList<MacTaskItem> &before) {
    // The log has its newest task first. The walk stops at the task that used to be newest, and
    // prepending turns the order round: from B, A before and D, C, B, A now, the result is C, D.
    // If the old log was empty, or its newest task is no longer listed, every title is returned.
    QStringList titles;
    for (const MacTaskItem &task : now) {
        if (!before.isEmpty() && task.id == before.constFirst().id)
            break;
        titles.prepend(task.title);
    }
    return titles;
}

} // namespace

ChatMessage NaliaController::line(bool isUser, const QString &text, NaliaEmotion emotion) const {
    return {QUuid::createUuid(), isUser, text, emotion, now()};
}

void NaliaController::appendLine(const ChatMessage &message) {
    // Adds to the open chat on screen only; saving is a separate step, done by
    // persistConversation.
    m_messageModel->append(message);
    Q_EMIT messagesChanged();
    Q_EMIT changed();
}

void NaliaController::send(const QString &text) {
    send(text, Road::full);
}

void NaliaController::sendAsChatOnly(const QString &text) {
    send(text, Road::chatOnly);
}

void NaliaController::send(const QString &text, Road road) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // A voice still being fetched would start after the new message: stop it as well.
    if (m_speech->isSpeaking() || m_speech->isPreparingVoice())
        m_speech->stopSpeaking();

    // Text on the chat-only road is passed through whole, so a wake phrase that happens to stand
    // in copied material is neither removed nor answered.
    const NaliaTools::WakeStrip wake = road == Road::full ? NaliaTools::stripWakeWord(trimmed)
                                                          : NaliaTools::WakeStrip{trimmed, false};
    // Both tests are needed: a wake phrase followed by a request goes on with the cleaned text,
    // and only the phrase by itself gets the fixed answer, without asking the AI.
    if (wake.hadWake && isBareWakePhrase(trimmed)) {
        answerWakePhrase(trimmed);
        return;
    }
    if (road == Road::full && NaliaTools::asksForNewChat(wake.cleaned)) {
        newChatAsked();
        return;
    }

    // Shared because answer goes on long after this method has returned, and directTasks holds on
    // to the same record while it waits.
    auto reply = std::make_shared<PendingReply>();
    reply->id = ++m_lastReplyID;
    reply->road = road;
    reply->trimmed = trimmed;
    reply->cleaned = wake.cleaned;
    reply->history = messages();
    reply->conversationID = m_currentConversationID;

    CharacterStore::shared().react(trimmed);
    appendLine(line(true, trimmed, m_currentEmotion));
    // Saved before the reply is asked for, so the chat is already in the list if the user leaves
    // it; appendToSavedChat can then find it and add the late reply.
    persistConversation();
    if (road == Road::full)
        runLocalCommands(reply->cleaned, reply->extra);
    // Raised here and lowered in finishReply, so repliesSettled already counts a message whose
    // answer has not yet begun its work.
    ++m_repliesInFlight;
    answer(reply);
}

void NaliaController::answerWakePhrase(const QString &trimmed) {
    appendLine(line(true, trimmed, m_currentEmotion));
    // Set after the user's line is added, so that line keeps the mood from before while the answer
    // gets the new one.
    setCurrentEmotion(NaliaEmotion::happy);
    appendNalia(wakeReply, NaliaEmotion::happy, true);
}

void NaliaController::runLocalCommands(const QString &cleaned, QStringList &extra) {
    const QString lowered = cleaned.toLower();
    for (const QString &prefix : rememberPrefixes) {
        if (lowered.startsWith(prefix)) {
            addMemory(cleaned.mid(prefix.size()));
            break;
        }
    }
    // Clears every remembered fact and saves at once, without asking back. The line itself still
    // goes on to the AI like other messages.
    if (lowered.startsWith(QLatin1String("forget everything"))) {
        setMemory({});
        saveMemory();
    }
    if (asksToEndFocus(lowered))
        stopFocusSession();
    else if (asksForFocus(lowered))
        startFocusSession(pomodoroMinutes, pomodoroLabel, true);
    // Tested independently of the commands above, so one line can start a focus session and set a
    // reminder.
    if (const auto request = NaliaTools::parseReminder(cleaned))
        scheduleReminder(request->title, request->seconds, extra);
}

void NaliaController::scheduleReminder(const QString &title, double seconds, QStringList &extra) {
    // The time in the log, the toast and the prompt is read from the reminder that was actually
    // scheduled, so all three name the same moment.
    const NaliaReminder reminder = m_reminders->schedule(title, seconds);
    const QString time = LocalizedDates::shortTime(reminder.fireDate);
    m_macTasks->logTask(QStringLiteral("bell.badge.fill"), QStringLiteral("Scheduled ") + title,
                        QStringLiteral("Fires at ") + time);
    flash(QStringLiteral("⏱️ Set ") + title + QStringLiteral(" for ") + time);
    const QString what = title == QLatin1String("Timer")
                             ? QStringLiteral("timer")
                             : QStringLiteral("reminder (") + title + QLatin1Char(')');
    // Besides telling the AI what has happened, this line makes the list non-empty, which keeps
    // directTasks from starting a planner round for the same request.
    extra.append(QStringLiteral("Tool result: a ") + what +
                 QStringLiteral(" was just set and will go off at ") + time +
                 QStringLiteral(". Briefly confirm it."));
}

QCoro::Task<> NaliaController::answer(std::shared_ptr<PendingReply> reply) {
    // The controller may be destroyed during each wait below. The guarded pointer lives in the
    // coroutine itself and is checked after a wait before members are used again.
    QPointer<NaliaController> self(this);
    // The reply is a task of its own: it starts once the message has been taken.
    co_await QCoro::sleepFor(0ms);
    if (!self)
        co_return;
    // A message sent in the first moments after start is not answered offline for want of
    // the stored key, still on its way; the companion is seen thinking meanwhile.
    beginPending(reply->id);
    co_await m_ai->untilKeySettled();
    if (!self)
        co_return;

    const QStringList results = co_await directTasks(reply);
    if (!self)
        co_return;
    reply->extra.append(results);
    // Kept apart from the extra lines, since those may also hold a reminder or the weather, and
    // these do not stop the reply's action tags.
    reply->directTaskCount = results.size();
    announceDirectTasks(results.size());

    // Fetched before the context is built, so the figures are part of the prompt. If no report
    // comes back, the reply goes ahead without one.
    if (reply->road == Road::full && NaliaTools::wantsWeather(reply->cleaned)) {
        const std::optional<QString> report = co_await NaliaTools::weatherReport(reply->cleaned);
        if (!self)
            co_return;
        if (report)
            addWeather(*report, reply->extra);
    }

    // The context is a setting of the shared client, not an argument of the call. No wait stands
    // between setting it and asking for the reply, so another message's answer cannot put its own
    // context in between; keep the two together.
    m_ai->setExtraSystemContext(buildContext(reply->extra));
    const NaliaAIClient::PartialHandler onPartial = [self, id = reply->id](const QString &text) {
        if (self)
            self->showPartial(id, CharacterStore::stripFaceTags(text));
    };
    const NaliaAIClient::Reply answered =
        co_await m_ai->generateReplyStreaming(reply->cleaned, reply->history, onPartial);
    if (!self)
        co_return;

    // A reply that lost its chat on the way changes nothing of the one on screen.
    const bool onScreen = reply->conversationID == m_currentConversationID;
    const QString faceFree = onScreen ? CharacterStore::shared().consumeFaceTag(answered.text)
                                      : CharacterStore::stripFaceTags(answered.text);
    // Tags come off in turn: face first, then memory, then actions, each step reading the text the
    // one before has left. What finishReply gets is free of all three. Facts are remembered even
    // if the chat is no longer open.
    const NaliaStore::MemoryTags tags = NaliaStore::extractMemoryTags(faceFree);
    for (const QString &fact : tags.facts)
        addMemory(fact);
    const NaliaTools::ActionTags actions = NaliaTools::takeActionTags(tags.clean);
    // The reply is shown and saved before anything it asks for happens, and counts as finished:
    // neither the next message nor quitting waits for its actions.
    finishReply(*reply, actions.cleaned, answered.emotion);
    // Measured after finishReply, which adds no line for an empty text. The newest line is then
    // the one already there, and its ID ties the outcome to that place in the chat.
    const bool tagsOnly = onScreen && actions.cleaned.isEmpty() && !messages().isEmpty();
    const QUuid answeredLine = tagsOnly ? messages().constLast().id : QUuid();
    QStringList outcome =
        tagOutcome(answered.emotion, CharacterStore::faceTagIn(answered.text), tags.facts);
    if (tagsOnly)
        setReplyOutcome(answeredLine, outcome.join(outcomeSeparator));
    // If the desktop tools have already acted on the message, a tag for the same request would do
    // it a second time, such as opening an app twice. Chat-only text must not set off actions in
    // the first place.
    const bool actionsDone = reply->road == Road::chatOnly || reply->directTaskCount > 0;
    if (actionsDone)
        co_return;
    // A copy of the log from before the actions; titlesSince compares it with the log afterwards
    // to find what they added.
    const QList<MacTaskItem> tasksBefore = m_macTasks->recentTasks();
    co_await NaliaTools::performActionTags(actions.actions, *m_music, *m_notes, *m_macTasks);
    if (!self || !tagsOnly)
        co_return;
    outcome.append(titlesSince(m_macTasks->recentTasks(), tasksBefore));
    setReplyOutcome(answeredLine, outcome.join(outcomeSeparator));
}

QCoro::Task<QStringList> NaliaController::directTasks(std::shared_ptr<PendingReply> reply) {
    if (reply->road == Road::chatOnly)
        co_return QStringList();
    QPointer<NaliaController> self(this);
    // The planner is asked only if the line looks like a request to the Mac and no reminder has
    // been set from it already. Without a planner's answer, the simpler matcher at the end gets
    // its turn, reading the line as shown.
    if (MacControl::looksLikeMacRequest(reply->cleaned) && reply->extra.isEmpty()) {
        const NaliaAIClient::DeniedHandler onDenied = [self](const QString &app) {
            if (self)
                self->setAutomationDeniedApp(app);
        };
        const std::optional<QStringList> round =
            co_await m_ai->runMacToolRound(reply->cleaned, m_music, m_macTasks, onDenied);
        if (!self)
            co_return QStringList();
        // An empty list is an answer too: the planner chose to do nothing.
        if (round)
            co_return *round;
    }
    co_return co_await NaliaTools::executeMacCommandsIfMatched(reply->trimmed, *m_music, *m_notes,
                                                               *m_macTasks, *m_reminders);
}

void NaliaController::announceDirectTasks(qsizetype count) {
    const QList<MacTaskItem> &tasks = m_macTasks->recentTasks();
    // The first task in the log is the newest, so the toast names only the last thing done, even
    // if several tasks ran.
    if (count == 0 || tasks.isEmpty())
        return;
    // A failure has announced itself; a tick would contradict it.
    if (tasks.first().icon == MacTaskCenter::warningIcon)
        return;
    flash(QStringLiteral("✓ ") + tasks.first().title);
}

void NaliaController::addWeather(const QString &report, QStringList &extra) {
    m_macTasks->setLastWeatherSummary(report);
    // The log gets just the beginning of the report, while the prompt line below carries all of
    // it.
    m_macTasks->logTask(QStringLiteral("cloud.sun.fill"), QStringLiteral("Live Weather"),
                        TextRules::leadingCharacters(report, weatherLogLength));
    extra.append(QStringLiteral("Tool result: ") + report +
                 QStringLiteral(" Use these real numbers."));
}

void NaliaController::finishReply(const PendingReply &reply, const QString &text,
                                  NaliaEmotion emotion) {
    // The reply leaves the pending list before its final line is added, so its streamed text is no
    // longer shown beside the finished one.
    endPending(reply.id);
    --m_repliesInFlight;
    // A reply made only of tags has nothing to show or say.
    if (reply.conversationID == m_currentConversationID) {
        // The face changes even when the reply had only tags and no line follows. A reply for a
        // chat that is not open changes neither the face on screen nor the voice: its text is just
        // stored.
        setCurrentEmotion(emotion);
        if (!text.isEmpty())
            appendNalia(text, emotion, true);
    } else if (!text.isEmpty()) {
        appendToSavedChat(reply.conversationID, line(false, text, emotion));
    }
    // With two messages under way, the first to finish leaves the listener waiting, and the last
    // one releases it.
    if (m_pendingReplies.isEmpty())
        m_speech->listener()->setAwaitingReply(false);
    // Sent last, after the count has gone down; repliesSettled wakes on this signal and reads the
    // count again.
    Q_EMIT replyFinished();
}

QString NaliaController::replyOutcome() const {
    const QList<ChatMessage> &lines = messages();
    // The outcome is tied to a line's ID, so it needs no clearing: as soon as another line is
    // added or another chat is opened, the IDs differ and an empty text is returned.
    const bool current = !lines.isEmpty() && lines.constLast().id == m_replyOutcome.first;
    return current ? m_replyOutcome.second : QString();
}

QString NaliaController::newestReply() const {
    // After a reply made only of tags, the last spoken line would still be an older answer; the
    // outcome is preferred because it describes what the newest reply did.
    const QString outcome = replyOutcome();
    return outcome.isEmpty() ? lastNaliaText() : outcome;
}

// Only while the line it answered is still the newest: an outcome that comes late for a chat
// that has moved on is not shown.
void NaliaController::setReplyOutcome(const QUuid &answeredLine, const QString &text) {
    const QList<ChatMessage> &lines = messages();
    if (lines.isEmpty() || lines.constLast().id != answeredLine)
        return;
    m_replyOutcome = {answeredLine, text};
    Q_EMIT replyOutcomeChanged();
}

bool NaliaController::inVoiceSession() const {
    const VoiceListener *listener = m_speech->listener();
    return listener->handsFree() || listener->wakeWordMode();
}

void NaliaController::appendNalia(const QString &text, NaliaEmotion emotion, bool speak) {
    appendLine(line(false, text, emotion));
    // Saved before it is spoken. The face is not touched here: callers that want it to match set
    // the current emotion themselves.
    persistConversation();
    if (speak && repliesSpoken())
        m_speech->speak(text, emotion);
}

bool NaliaController::repliesSpoken() const {
    // In live or wake-word mode replies are spoken even with automatic speech turned off.
    // Push-to-talk alone does not count as such a session.
    return m_settings->data().autoSpeak || inVoiceSession();
}

QCoro::Task<> NaliaController::repliesSettled() {
    QPointer<NaliaController> self(this);
    // The signal comes after each reply, so the count is tested again every time: with three under
    // way, the first two signals only lead to another wait. Messages sent meanwhile are waited for
    // as well.
    while (self && m_repliesInFlight > 0)
        co_await qCoro(this, &NaliaController::replyFinished);
}

// ---- Pending replies ----

void NaliaController::beginPending(quint64 replyID) {
    // Inserted by number, not by arrival: 4 goes before 5 even if 5 began first. The last entry
    // therefore belongs to the newest message, which the methods below rely on.
    const auto later = std::find_if(m_pendingReplies.begin(), m_pendingReplies.end(),
                                    [replyID](const auto &entry) { return entry.first > replyID; });
    // The entry starts with an empty text, which differs from no value: a reply is awaited but
    // nothing of it has arrived yet.
    m_pendingReplies.insert(later, {replyID, QString()});
    showNewestPending();
}

void NaliaController::showPartial(quint64 replyID, const QString &partial) {
    // The text is kept even if a newer message is on screen, so it can be shown once that one has
    // finished. A part that arrives for a reply already ended matches no entry and changes
    // nothing.
    for (auto &[id, text] : m_pendingReplies) {
        if (id == replyID)
            text = partial;
    }
    if (!m_pendingReplies.isEmpty() && m_pendingReplies.last().first == replyID)
        setStreamingText(partial);
}

void NaliaController::endPending(quint64 replyID) {
    // When the newest reply ends first, the screen goes back to the latest text of the newest one
    // remaining.
    m_pendingReplies.removeIf([replyID](const auto &entry) { return entry.first == replyID; });
    showNewestPending();
}

void NaliaController::showNewestPending() {
    if (m_pendingReplies.isEmpty())
        setStreamingText(std::nullopt);
    else
        setStreamingText(m_pendingReplies.last().second);
}

// ---- Prompt context ----

QString NaliaController::capabilityText() {
    // The tags described here come back inside the reply, where answer takes them out again, so
    // their wording must stay in step with what extractMemoryTags and takeActionTags read. "Listed
    // below" holds because buildContext puts the tool results after this text.
    return PlatformWords::said(QStringLiteral(
        "You have direct Mac task capabilities (playing music, taking notes in Nalia & Apple "
        "Notes, opening macOS apps, adjusting system volume, toggling dark mode, taking "
        "screenshots, searching the web, setting timers/reminders).\n"
        "If the user asks you to perform a Mac action and no Tool result is listed below yet, "
        "append one hidden tag at the very end of your reply:\n"
        "- [Action: play_music | <genre or song name>]\n"
        "- [Action: pause_music]\n"
        "- [Action: next_track]\n"
        "- [Action: take_note | <short title> | <note body>]\n"
        "- [Action: open_app | <AppName>]\n"
        "- [Action: set_volume | <0-100>]\n"
        "- [Action: dark_mode]\n"
        "- [Action: screenshot]\n"
        "- [Action: web_search | <search query>]\n"
        "If the user shares a NEW lasting personal fact or preference, add at the very end a "
        "hidden tag like [Remember: short fact in third person]. Never read tags aloud."));
}

QString NaliaController::buildContext(const QStringList &extra) const {
    QStringList lines{CharacterStore::shared().promptContext()};
    const QString persona = NaliaPersona::byID(m_settings->data().persona).prompt;
    if (!persona.isEmpty())
        lines.append(persona);
    // The date comes from the controller's own clock, the same one that stamps messages and
    // reminders' surroundings here, while language and time zone are the system's.
    lines.append(NaliaTools::dateTimeContext(now(), QLocale(),
                                             QString::fromUtf8(QTimeZone::systemTimeZoneId())));
    if (m_music->isPlaying())
        lines.append(PlatformWords::said(QStringLiteral("Currently playing music on Mac: '")) +
                     m_music->trackTitle() + QStringLiteral("' by ") + m_music->artistName() +
                     QStringLiteral(" (") + m_music->sourceName() + QStringLiteral(")."));
    // Without facts the heading is left out too, so the AI is not shown an empty list.
    if (!memory().isEmpty()) {
        QStringList facts;
        for (const MemoryFact &fact : memory())
            facts.append(QStringLiteral("- ") + fact.text);
        lines.append(QStringLiteral("Things you remember about the user (use naturally, don't "
                                    "recite):\n") +
                     facts.join(QLatin1Char('\n')));
    }
    lines.append(capabilityText());
    if (inVoiceSession())
        lines.append(QStringLiteral("You're in a live voice session: keep replies concise, warm, "
                                    "and natural (1-2 sentences) unless asked for more."));
    // Each entry becomes a line of its own. They have to come last, since the text on capabilities
    // points to results below it.
    lines.append(extra);
    return lines.join(QLatin1Char('\n'));
}
