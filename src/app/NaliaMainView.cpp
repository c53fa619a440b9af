/*
 * Turns the state of the controller, its speech and notes services, the character store and the
 * window's frame into the texts, colours and flags the main view shows. Most getters work out
 * their answer afresh when read, and the connections made in the constructor translate the
 * sources' signals into this class's own. A getter that starts reading another source therefore
 * needs a matching connection, or its readers keep the old value. What is kept here is the typed
 * input, the two timers with the confetti's start, and snapshots of the shown and the leaving
 * bubble.
 */
#include "app/NaliaMainView.h"

#include "app/MainWindowModel.h"
#include "app/StageStatus.h"
#include "automation/NotesCenter.h"
#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "characters/WakeWord.h"
#include "controller/NaliaController.h"
#include "core/ColorHex.h"
#include "platform/PlatformWords.h"
#include "voice/SpeechManager.h"

#include <QVariantMap>

namespace {

using LiveState = NaliaController::LiveState;

// Gathers everything the status depends on into one call, so symbol, text and colour follow the
// same rules. An empty answer means there is nothing to show. Whatever is read here must also lead
// to statusChanged through the connections below.
std::optional<StageStatus> statusOf(const NaliaController &controller) {
    SpeechManager &speech = *controller.speech();
    const VoiceListener &listener = *speech.listener();
    return StageStatus::of({controller.liveState(), listener.recognizedTranscript(),
                            listener.wakeWordMode(), listener.wakeWordDetected(),
                            speech.voiceNotice(), speech.voiceEnabled(), WakeWord::name()});
}

// The symbol is decoded as Latin-1, so it must stay a plain name; the text comes as a QString
// because it may hold characters such as a curly apostrophe.
QVariantMap suggestion(const char *symbol, const QString &text) {
    return {{QStringLiteral("symbol"), QString::fromLatin1(symbol)},
            {QStringLiteral("text"), text}};
}

} // namespace

// Keeps references to the controller and the frame, so both must outlive the view.
NaliaMainView::NaliaMainView(NaliaController &controller, MainWindowModel &frame, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_frame(frame) {
    m_countdown.setInterval(1000);
    // A tick changes no stored number: it makes readers ask focusText() again, which measures from
    // the end date, so a late tick adds no drift.
    connect(&m_countdown, &QTimer::timeout, this, &NaliaMainView::focusChanged);
    m_confettiEnd.setSingleShot(true);
    connect(&m_confettiEnd, &QTimer::timeout, this, [this] {
        // The start is cleared before the signal, so whoever reads it in answer already finds a
        // null time.
        m_confettiStart = QDateTime();
        Q_EMIT confettiChanged();
    });
    const CharacterStore *characters = &CharacterStore::shared();
    // The loop deduces one type for both entries, so signals listed together must share a
    // signature.
    for (auto signal : {&CharacterStore::selectedIDChanged, &CharacterStore::namesChanged})
        connect(characters, signal, this, [this] {
            Q_EMIT characterChanged();
            // The status is worked out with WakeWord::name(), so it is announced again together
            // with the character.
            Q_EMIT statusChanged();
        });
    connect(&frame, &MainWindowModel::streakChanged, this, &NaliaMainView::streakChanged);
    // An achievement hides the toast, so its coming and going changes what toast() answers.
    connect(&frame, &MainWindowModel::achievementChanged, this, &NaliaMainView::toastChanged);
    connect(&frame, &MainWindowModel::carouselShownChanged, this,
            &NaliaMainView::carouselShownChanged);
    watchController();
    watchSpeech();
    followFocus();
    // The first look is taken before followBubble() is connected, so the first change is compared
    // with what was really there and not with an empty look.
    m_shownBubble = bubbleLook();
    connect(this, &NaliaMainView::bubbleChanged, this, &NaliaMainView::followBubble);
}

void NaliaMainView::watchController() {
    NaliaController *c = &m_controller;
    // Four answers depend on the live state: the status, which level is measured, whether the view
    // counts as listening, and whether the chips may show.
    connect(c, &NaliaController::liveStateChanged, this, [this] {
        Q_EMIT statusChanged();
        Q_EMIT levelChanged();
        Q_EMIT listeningChanged();
        Q_EMIT chipsShownChanged();
    });
    connect(c, &NaliaController::messagesChanged, this, [this] {
        Q_EMIT bubbleChanged();
        Q_EMIT chipsShownChanged();
    });
    connect(c, &NaliaController::streamingTextChanged, this, &NaliaMainView::bubbleChanged);
    connect(c, &NaliaController::replyOutcomeChanged, this, &NaliaMainView::bubbleChanged);
    connect(c, &NaliaController::toastChanged, this, &NaliaMainView::toastChanged);
    connect(c, &NaliaController::panelChanged, this, &NaliaMainView::dockChanged);
    connect(c, &NaliaController::conversationsChanged, this, &NaliaMainView::dockChanged);
    connect(c->notes(), &NotesCenter::notesChanged, this, &NaliaMainView::dockChanged);
    // Goes through followFocus() and not straight to a signal, because the timer has to start or
    // stop as well.
    connect(c, &NaliaController::focusEndDateChanged, this, &NaliaMainView::followFocus);
    connect(c, &NaliaController::stageModeChanged, this, &NaliaMainView::framingChanged);
    // The label is part of the countdown's text, so a new label shows at once instead of at the
    // next tick.
    connect(c, &NaliaController::focusLabelChanged, this, &NaliaMainView::focusChanged);
}

void NaliaMainView::watchSpeech() {
    SpeechManager *speech = m_controller.speech();
    const VoiceListener *listener = speech->listener();
    // voiceStatus is not an input of statusOf(); it is here for statusHelp(), which falls back to
    // it.
    for (auto signal : {&SpeechManager::voiceNoticeChanged, &SpeechManager::voiceEnabledChanged,
                        &SpeechManager::voiceStatusChanged})
        connect(speech, signal, this, &NaliaMainView::statusChanged);
    for (auto signal :
         {&VoiceListener::recognizedTranscriptChanged, &VoiceListener::wakeWordModeChanged,
          &VoiceListener::wakeWordDetectedChanged})
        connect(listener, signal, this, &NaliaMainView::statusChanged);
    // Both sources announce the same level, though level() reads just the one that fits the live
    // state.
    connect(listener, &VoiceListener::micLevelChanged, this, &NaliaMainView::levelChanged);
    connect(speech, &SpeechManager::mouthOpennessChanged, this, &NaliaMainView::levelChanged);
    // Speaking decides stopShown(), which shares its signal with sendShown().
    connect(speech, &SpeechManager::isSpeakingChanged, this, &NaliaMainView::slotChanged);
    connect(listener, &VoiceListener::handsFreeChanged, this, &NaliaMainView::listeningChanged);
}

// The countdown ticks only while a session runs.
void NaliaMainView::followFocus() {
    if (m_controller.focusEndDate())
        m_countdown.start();
    else
        m_countdown.stop();
    // Sent without waiting for a tick, so the text appears or vanishes right away; dockChanged
    // goes with it for focusOn().
    Q_EMIT focusChanged();
    Q_EMIT dockChanged();
}

const NaliaCharacter &NaliaMainView::character() const {
    return NaliaCharacter::byID(CharacterStore::shared().selectedID());
}

QString NaliaMainView::name() const {
    return CharacterStore::shared().name(character());
}

QString NaliaMainView::tagline() const {
    return character().tagline.toUpper();
}

QColor NaliaMainView::color1() const {
    return colorFromHex(character().color1);
}

QColor NaliaMainView::color2() const {
    return colorFromHex(character().color2);
}

QString NaliaMainView::placeholder() const {
    return QStringLiteral("Message ") + name() + QStringLiteral("…");
}

QString NaliaMainView::clipboardHelp() const {
    // Only the fixed words pass through PlatformWords; the character's name is joined outside, so
    // it appears as stored.
    return QStringLiteral("Summarize or ask ") + name() +
           PlatformWords::said(QStringLiteral(" about your Mac clipboard"));
}

QString NaliaMainView::thinkingText() const {
    return name() + QStringLiteral(" is thinking…");
}

QString NaliaMainView::streakText() const {
    const int streak = m_frame.streak();
    // A streak of 0 gives an empty text, and 1 gives "1-day streak".
    return streak >= 1 ? QString::number(streak) + QStringLiteral("-day streak") : QString();
}

QString NaliaMainView::statusSymbol() const {
    const auto status = statusOf(m_controller);
    return status ? status->symbol : QString();
}

QString NaliaMainView::statusText() const {
    const auto status = statusOf(m_controller);
    return status ? status->text : QString();
}

QColor NaliaMainView::statusColor() const {
    const auto status = statusOf(m_controller);
    return status ? status->color : QColor();
}

QString NaliaMainView::statusHelp() const {
    const SpeechManager &speech = *m_controller.speech();
    // A pending notice takes precedence over the general voice status.
    return speech.voiceNotice().isEmpty() ? speech.voiceStatus() : speech.voiceNotice();
}

double NaliaMainView::level() const {
    // The microphone drives the level while listening and the mouth while speaking; in other
    // states it rests at 0.
    switch (m_controller.liveState()) {
    case LiveState::Listening:
        return m_controller.speech()->listener()->micLevel();
    case LiveState::Speaking:
        return m_controller.speech()->mouthOpenness();
    default:
        return 0;
    }
}

QString NaliaMainView::focusText() const {
    const std::optional<QDateTime> end = m_controller.focusEndDate();
    return end ? countdown(m_controller.focusLabel(), *end, QDateTime::currentDateTime())
               : QString();
}

QString NaliaMainView::countdown(const QString &label, const QDateTime &end, const QDateTime &now) {
    // Part seconds are cut off and a past end counts as 0: 1,499,500 ms left gives 1499 s, shown
    // as 24:59. Minutes do not wrap into hours, so 5400 s reads 90:00.
    const qint64 left = std::max<qint64>(0, now.msecsTo(end) / 1000);
    // The label is joined outside the pattern, so a "%1" inside it is not taken for a placeholder.
    return label + QLatin1Char(' ') +
           QStringLiteral("%1:%2")
               .arg(left / 60, 2, 10, QLatin1Char('0'))
               .arg(left % 60, 2, 10, QLatin1Char('0'));
}

QString NaliaMainView::toast() const {
    return m_frame.achievementShown() ? QString() : m_controller.toastForView();
}

QString NaliaMainView::chatsBadge() const {
    // Never below 1: a count of 0 still shows "1", while 3 shows "3".
    return QString::number(std::max(1, m_controller.conversationCount()));
}

QString NaliaMainView::notesBadge() const {
    const qsizetype count = m_controller.notes()->notes().size();
    return count > 0 ? QString::number(count) : QString();
}

bool NaliaMainView::focusOn() const {
    return m_controller.focusEndDate().has_value();
}

int NaliaMainView::panel() const {
    return int(m_controller.panel());
}

QString NaliaMainView::caption() const {
    // Three cases: no stream shows the newest reply, a stream without text yet shows the thinking
    // line, and otherwise the text so far is shown.
    const std::optional<QString> streaming = m_controller.streamingText();
    if (!streaming)
        return m_controller.newestReply();
    return streaming->isEmpty() ? QStringLiteral("Thinking…") : *streaming;
}

bool NaliaMainView::thinking() const {
    const std::optional<QString> streaming = m_controller.streamingText();
    // An open but empty stream means thinking; no stream at all does not.
    return streaming && streaming->isEmpty();
}

QString NaliaMainView::bubbleKey() const {
    const QList<ChatMessage> &messages = m_controller.messages();
    // The last message counts whoever wrote it. Growing streamed text alone leaves the key as it
    // is, so the bubble stays the same one.
    return messages.isEmpty() ? QString() : messages.constLast().id.toString();
}

NaliaMainView::BubbleLook NaliaMainView::bubbleLook() const {
    return {bubbleKey(), caption(), thinking()};
}

void NaliaMainView::followBubble() {
    const BubbleLook now = bubbleLook();
    // A bubble leaves when the key changes and it had a caption. From key A with "Hi" to key B,
    // A's look is kept as the leaving one; more text under key B merely refreshes the shown look.
    const bool replaced = now.key != m_shownBubble.key && !m_shownBubble.caption.isEmpty();
    if (replaced)
        m_leavingBubble = m_shownBubble;
    m_shownBubble = now;
    // Sent last, when both snapshots are in place, so a listener sees the old bubble and the new
    // one consistently.
    if (replaced)
        Q_EMIT bubbleLeft();
}

QString NaliaMainView::chatsTitle() const {
    // Counts the messages at hand, unlike chatsBadge(), which counts conversations.
    return QStringLiteral("Chats (%1)").arg(m_controller.messages().size());
}

bool NaliaMainView::chipsShown() const {
    const QList<ChatMessage> &messages = m_controller.messages();
    // Messages from the companion do not hide the chips; the first one from the user does.
    const bool userWrote = std::any_of(messages.cbegin(), messages.cend(),
                                       [](const ChatMessage &m) { return m.isUser; });
    return !userWrote && m_input.isEmpty() && m_controller.liveState() == LiveState::Idle;
}

QVariantList NaliaMainView::suggestions() {
    return {suggestion("bubble.left.and.bubble.right.fill", QStringLiteral("Open Chats")),
            suggestion("cpu", PlatformWords::said(QStringLiteral("How’s my Mac?"))),
            suggestion("music.note", QStringLiteral("Play some music")),
            suggestion("timer", QStringLiteral("Start 25m Focus")),
            suggestion("doc.on.clipboard", QStringLiteral("Summarize clipboard")),
            suggestion("face.smiling", QStringLiteral("Tell me a joke"))};
}

void NaliaMainView::setInput(const QString &input) {
    // An unchanged text stops here, so a field bound both ways does not set off signals in a
    // circle.
    if (input == m_input)
        return;
    const bool wasEmpty = m_input.isEmpty();
    m_input = input;
    Q_EMIT inputChanged();
    Q_EMIT slotChanged();
    // The chips care only whether the input is empty: going from nothing to "a" signals, from "a"
    // to "ab" does not. A single space already counts as input.
    if (wasEmpty != m_input.isEmpty())
        Q_EMIT chipsShownChanged();
}

// Only spaces and tabs count as blank here; a pasted run of line breaks shows the button,
// though submitting it sends nothing.
bool NaliaMainView::sendShown() const {
    for (const QChar ch : m_input)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t'))
            return true;
    return false;
}

bool NaliaMainView::stopShown() const {
    return m_controller.speech()->isSpeaking();
}

bool NaliaMainView::listening() const {
    // Hands-free keeps this true in whatever live state the controller is, for instance while a
    // reply is spoken.
    return m_controller.speech()->listener()->handsFree() ||
           m_controller.liveState() == LiveState::Listening;
}

bool NaliaMainView::carouselShown() const {
    return m_frame.carouselShown();
}

void NaliaMainView::setCarouselShown(bool shown) {
    // The frame holds the value; its change signal comes back through the constructor's
    // connection, so nothing is emitted here.
    m_frame.setCarouselShown(shown);
}

QVariantList NaliaMainView::cast() const {
    const CharacterStore &characters = CharacterStore::shared();
    QVariantList rows;
    // The rows are copies with the selection written in, so they must be read again after another
    // character is chosen or renamed.
    for (const NaliaCharacter &row : NaliaCharacter::all())
        rows.append(QVariantMap{{QStringLiteral("id"), row.id},
                                {QStringLiteral("name"), characters.name(row)},
                                {QStringLiteral("tagline"), row.tagline},
                                {QStringLiteral("color1"), colorFromHex(row.color1)},
                                {QStringLiteral("color2"), colorFromHex(row.color2)},
                                {QStringLiteral("selected"), row.id == characters.selectedID()}});
    return rows;
}

// "😄  Big Smile" for "big smile".
QVariantList NaliaMainView::expressions() {
    QVariantList rows;
    const QString id = CharacterStore::shared().selectedID();
    for (const FaceExpression expression : CharacterArt::shared().available(id)) {
        // Skipping empty parts guarantees that each word has a first letter for the loop below,
        // even with doubled spaces in the raw value.
        QStringList words = expression.rawValue().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString &word : words)
            word[0] = word[0].toUpper();
        const QString title = expression.emoji() + QStringLiteral("  ") + words.join(' ');
        // The raw value travels unchanged beside the title, so the expression can still be
        // identified without parsing the decorated text.
        rows.append(QVariantMap{{QStringLiteral("raw"), expression.rawValue()},
                                {QStringLiteral("title"), title}});
    }
    return rows;
}

QString NaliaMainView::framingTitle() const {
    // Names the framing to change to, not the current one: in close-up it reads "Wide Stage".
    return m_controller.stageMode() == CameraStageMode::closeup ? QStringLiteral("Wide Stage")
                                                                : QStringLiteral("Close-Up");
}
