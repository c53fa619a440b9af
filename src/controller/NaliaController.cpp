// The controller's making, its state, and how it follows its services.
#include "controller/NaliaController.h"

#include "ai/CloudTranscriber.h"
#include "ai/NaliaAIClient.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/NaliaReminder.h"
#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "characters/WakeWord.h"
#include "controller/CommandGrammar.h"
#include "core/ConversationListModel.h"
#include "core/MemoryFactListModel.h"
#include "core/MessageListModel.h"
#include "core/NaliaConfigStore.h"
#include "core/NaliaSettings.h"
#include "core/NaliaStore.h"
#include "core/RawValue.h"
#include "core/UserDefaults.h"
#include "platform/AppOwned.h"
#include "platform/Preferences.h"
#include "platform/StartupQueue.h"
#include "voice/SpeechManager.h"

#include <QDir>
#include <QJSEngine>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRandomGenerator>

namespace {

// Releases the pointer and hands it to Qt's parent ownership, so the engine has exactly one owner
// and is deleted with `owner`. A null `given` gets a default engine.
SpeechManager *ownSpeech(std::unique_ptr<SpeechManager> given, QObject *owner) {
    SpeechManager *speech = given ? given.release() : new SpeechManager;
    speech->setParent(owner);
    return speech;
}

// Connects the change signal of every property of `source` to `target` of `receiver`, once
// per signal.
void connectNotifiers(QObject *source, QObject *receiver, const QMetaMethod &target) {
    const QMetaObject *meta = source->metaObject();
    // Starting past QObject's own properties skips `objectName`, whose changes are of no interest
    // here.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A CONSTANT property has no notify signal. Properties may share one, as `streamingText`
        // and `replyPending` do in the controller; the unique connection then makes the target run
        // once per emission instead of twice.
        if (property.hasNotifySignal())
            QObject::connect(source, property.notifySignal(), receiver, target,
                             Qt::UniqueConnection);
    }
}

// The signature is looked up at run time, so the compiler does not check it. After renaming a
// slot, change the string too: an unknown name gives index -1 and an invalid method, and nothing
// gets connected.
QMetaMethod slotNamed(const QObject *object, const char *signature) {
    const QMetaObject *meta = object->metaObject();
    return meta->method(meta->indexOfMethod(signature));
}

// `unsaved` names what is not saved while the file stays in the way, `afresh` what becomes of
// it once the file was moved aside.
QString storeProblemText(const QString &what, const QString &unsaved, const QString &afresh,
                         const std::optional<QString> &keptAs) {
    // With the chats moved aside this reads "Your saved chats could not be read. The file was kept
    // as <path>, and the list starts afresh." Without a path the ending is "and chats are not
    // saved until the next start.", so `unsaved` must be a plural.
    if (keptAs)
        return what + QStringLiteral(" could not be read. The file was kept as ") +
               QDir::toNativeSeparators(*keptAs) + QStringLiteral(", and ") + afresh +
               QLatin1Char('.');
    return what +
           QStringLiteral(" could not be read, nor moved out of the way. The file is left "
                          "untouched, and ") +
           unsaved + QStringLiteral(" are not saved until the next start.");
}

} // namespace

NaliaController &NaliaController::shared() {
    // The QPointer turns null when the controller is destroyed, so the static never dangles.
    static QPointer<NaliaController> controller;
    return AppOwned::instance(controller, [] { return new NaliaController(Parts{}); });
}

NaliaController *NaliaController::create(QQmlEngine *, QJSEngine *) {
    NaliaController *controller = &shared();
    // Without this the QML engine would take the object returned by a singleton factory as its own
    // and delete it with itself, while C++ still uses it.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

// The services and models are created as children of the controller, which deletes them;
// `m_settings` is the shared record and is only borrowed. The body fills the models and the voice
// engine first and subscribes afterwards, so the setup itself sets off none of the change
// handlers.
NaliaController::NaliaController(Parts parts, QObject *parent)
    : QObject(parent)
    , m_speech(ownSpeech(std::move(parts.speech), this))
    , m_ai(new NaliaAIClient(this))
    , m_reminders(new ReminderCenter(this))
    , m_music(new MusicCenter(this))
    , m_notes(new NotesCenter(this))
    , m_macTasks(new MacTaskCenter(this))
    , m_settings(&NaliaSettings::shared())
    , m_messageModel(new MessageListModel(this))
    , m_memoryModel(new MemoryFactListModel(this))
    , m_conversationModel(new ConversationListModel(this))
    , m_clock(parts.clock ? std::move(parts.clock) : [] { return QDateTime::currentDateTime(); })
    , m_picker(parts.picker
                   ? std::move(parts.picker)
                   : [](int count) { return int(QRandomGenerator::global()->bounded(count)); })
    , m_toastDuration(parts.toastDuration)
    , m_minuteLength(parts.minuteLength)
    , m_currentConversationID(QUuid::createUuid())
    , m_completedFocusSessions(int(UserDefaults::completedFocusSessions())) {
    m_focusTimer.setSingleShot(true);
    loadStores();
    // Goes straight to the model, since nothing can be connected to the controller's signals
    // during construction.
    m_messageModel->setMessages({line(false, WakeWord::greetingNow(), NaliaEmotion::confident)});
    applyVoiceSettings();
    // A spoken message is heard again by the service that answers, when there is one.
    m_speech->setUtteranceTranscriber(new CloudTranscriber(*m_ai, this));
    m_speech->setCommandGrammar(CommandGrammar::jsgf());
    subscribeToServices();
    // The reminder centre is a child, so it is deleted only after the controller's own fields are
    // gone. The guarded pointer is null by then, which keeps a late reminder from touching them.
    m_reminders->setOnFire([self = QPointer(this)](const NaliaReminder &reminder) {
        if (self)
            self->fireReminder(reminder);
    });
    // Records the state at the start without a signal, so that `updateLiveState` announces only
    // departures from it.
    m_liveState = liveState();
}

NaliaController::~NaliaController() = default;

// Fills both models directly, without the controller's signals, and gathers one sentence for each
// file that could not be read. The writable flags are kept apart from these texts, as an
// unreadable file may still have been moved aside.
void NaliaController::loadStores() {
    const NaliaStore::Loaded<Conversation> chats = NaliaStore::loadConversations();
    const NaliaStore::Loaded<MemoryFact> facts = NaliaStore::loadMemory();
    m_conversationsWritable = chats.writable();
    m_memoryWritable = facts.writable();
    m_conversationModel->setConversations(chats.records);
    m_memoryModel->setFacts(facts.records);

    QStringList problems;
    const QString listAfresh = QStringLiteral("the list starts afresh");
    if (chats.unreadable)
        problems.append(storeProblemText(QStringLiteral("Your saved chats"),
                                         QStringLiteral("chats"), listAfresh, chats.keptAs));
    if (facts.unreadable)
        problems.append(storeProblemText(QStringLiteral("The facts remembered about you"),
                                         QStringLiteral("facts"), listAfresh, facts.keptAs));
    const Preferences &preferences = Preferences::standard();
    if (preferences.unreadableAtStart())
        problems.append(storeProblemText(
            QStringLiteral("Your settings file"), QStringLiteral("changed settings"),
            QStringLiteral("the settings read from it stay, the rest are back to their defaults"),
            preferences.keptAs()));
    if (problems.isEmpty())
        return;
    // Up to three sentences, for chats, facts and settings, become one text.
    setStoreProblem(problems.join(QLatin1Char(' ')));
    // A toast raised before the window shows is gone before anyone sees it; the whole text
    // stays in the Chats panel.
    StartupQueue::later(this, [this] { flash(storeProblemToast); });
}

void NaliaController::subscribeToServices() {
    // A signal serves as the target here, so a service's change is passed on as `changed` without
    // a slot between.
    const QMetaMethod changedSignal = QMetaMethod::fromSignal(&NaliaController::changed);
    for (QObject *service : std::initializer_list<QObject *>{m_ai, m_reminders, m_music, m_notes,
                                                             m_macTasks, m_settings})
        connectNotifiers(service, this, changedSignal);
    // Their lists are read through list models rather than properties, yet change the whole.
    connect(m_reminders, &ReminderCenter::itemsChanged, this, &NaliaController::changed);
    connect(m_notes, &NotesCenter::notesChanged, this, &NaliaController::changed);
    connect(m_macTasks, &MacTaskCenter::recentTasksChanged, this, &NaliaController::changed);
    // The voice engine and its listener go through a slot instead of straight to `changed`,
    // because the music volume and the live state depend on them and must be brought up to date
    // first.
    connectNotifiers(m_speech, this, slotNamed(this, "onSpeechChanged()"));
    connectNotifiers(m_speech->listener(), this, slotNamed(this, "onSpeechChanged()"));
    connect(m_ai, &NaliaAIClient::isGeneratingChanged, this, &NaliaController::updateLiveState);
    connect(m_settings, &NaliaSettings::dataChanged, this, &NaliaController::onSettingsChanged);
    connect(m_macTasks, &MacTaskCenter::toastRequested, this, &NaliaController::flash);
    connect(&NaliaConfigStore::shared(), &NaliaConfigStore::keyNotSaved, this, [this] {
        flash(QStringLiteral("⚠️ No keyring keeps your API key, so it is not saved: it works "
                             "until Nalia quits."));
    });
}

// `changed` comes last, so whoever reacts to it finds the ducking and the live state already
// settled.
void NaliaController::onSpeechChanged() {
    updateDucking();
    updateLiveState();
    Q_EMIT changed();
}

void NaliaController::onSettingsChanged() {
    // After the new record has been stored and every observer has seen it.
    QMetaObject::invokeMethod(this, &NaliaController::applyVoiceSettings, Qt::QueuedConnection);
}

void NaliaController::updateDucking() {
    // Wake-word listening never ends, so it alone does not lower the music.
    const VoiceListener *listener = m_speech->listener();
    // Speech lowers the music in any mode; the microphone does so only outside wake-word mode.
    // Waiting silently for the wake word leaves the music alone, but a reply spoken in that mode
    // still ducks it.
    m_music->setDucked(m_speech->isSpeaking() ||
                       (listener->isListening() && !listener->wakeWordMode()));
}

void NaliaController::applyVoiceSettings() {
    // Reads the record when it runs, not when the change was announced, so several queued calls
    // simply apply the latest values again.
    const NaliaSettingsData &data = m_settings->data();
    m_speech->setSpeechRate(data.speechRate);
    m_speech->setBargeInEnabled(data.bargeIn);
    m_speech->setSilenceSeconds(data.silenceSeconds);
}

void NaliaController::fireReminder(const NaliaReminder &reminder) {
    // The exact title "Timer" selects the timer wording; a title such as "Tea" gives "Hey,
    // reminder time: Tea."
    const QString text =
        reminder.title == QLatin1String("Timer")
            ? QStringLiteral("Ding ding! Your timer is done.")
            : QStringLiteral("Hey, reminder time: ") + reminder.title + QLatin1Char('.');
    appendNalia(text, NaliaEmotion::excited, true);
}

// ---- State ----

template <typename T>
void NaliaController::publish(T &member, const T &value, void (NaliaController::*signal)()) {
    // Returning on an equal value keeps two-way bindings from triggering each other endlessly.
    if (member == value)
        return;
    // Stored before either signal, so handlers that read the property back get the new value. The
    // field's own signal precedes the general one.
    member = value;
    Q_EMIT(this->*signal)();
    Q_EMIT changed();
}

const QList<ChatMessage> &NaliaController::messages() const {
    return m_messageModel->messages();
}

// Unlike `publish`, this does not compare: every call announces, even with an equal list.
void NaliaController::setMessages(const QList<ChatMessage> &messages) {
    m_messageModel->setMessages(messages);
    Q_EMIT messagesChanged();
    Q_EMIT changed();
}

const QList<Conversation> &NaliaController::conversations() const {
    return m_conversationModel->conversations();
}

void NaliaController::setCurrentConversationID(const QUuid &id) {
    publish(m_currentConversationID, id, &NaliaController::currentConversationIDChanged);
}

QString NaliaController::currentConversationIDText() const {
    return m_currentConversationID.toString(QUuid::WithoutBraces);
}

const QList<MemoryFact> &NaliaController::memory() const {
    return m_memoryModel->facts();
}

QString NaliaController::newestFact() const {
    // `last()` must not be called on an empty list, hence the check. Facts stand in stored order,
    // so the last one is the newest.
    return memory().isEmpty() ? QString() : memory().last().text;
}

void NaliaController::setCurrentEmotion(NaliaEmotion emotion) {
    publish(m_currentEmotion, emotion, &NaliaController::currentEmotionChanged);
}

QString NaliaController::currentEmotionName() const {
    return rawValue(m_currentEmotion);
}

void NaliaController::setCurrentEmotionName(const QString &rawName) {
    if (const auto emotion = naliaEmotionFromRaw(rawName))
        setCurrentEmotion(*emotion);
}

QString NaliaController::lastNaliaText() const {
    const QList<ChatMessage> &lines = messages();
    // Walks back from the newest line and skips the user's: with "Hi" from the companion followed
    // by "Ok" from the user, the result is "Hi".
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!line->isUser)
            return line->text;
    }
    return {};
}

void NaliaController::setStageMode(CameraStageMode mode) {
    publish(m_stageMode, mode, &NaliaController::stageModeChanged);
}

QString NaliaController::stageModeName() const {
    return rawValue(m_stageMode);
}

void NaliaController::setStageModeName(const QString &rawName) {
    if (const auto mode = cameraStageModeFromRaw(rawName))
        setStageMode(*mode);
}

void NaliaController::setPanel(SidePanel panel) {
    publish(m_panel, panel, &NaliaController::panelChanged);
}

void NaliaController::setShowLeftDock(bool show) {
    publish(m_showLeftDock, show, &NaliaController::showLeftDockChanged);
}

void NaliaController::setShowCredentials(bool show) {
    publish(m_showCredentials, show, &NaliaController::showCredentialsChanged);
}

void NaliaController::setMiniMode(bool mini) {
    publish(m_miniMode, mini, &NaliaController::miniModeChanged);
}

void NaliaController::setFocusSearchToken(int token) {
    publish(m_focusSearchToken, token, &NaliaController::focusSearchTokenChanged);
}

void NaliaController::setToast(const std::optional<QString> &text) {
    publish(m_toast, text, &NaliaController::toastChanged);
}

void NaliaController::setFocusEndDate(const std::optional<QDateTime> &date) {
    publish(m_focusEndDate, date, &NaliaController::focusEndDateChanged);
}

void NaliaController::setFocusLabel(const QString &label) {
    publish(m_focusLabel, label, &NaliaController::focusLabelChanged);
}

void NaliaController::setStoreProblem(const QString &problem) {
    publish(m_storeProblem, problem, &NaliaController::storeProblemChanged);
}

void NaliaController::setAutomationDeniedApp(std::optional<QString> app) {
    publish(m_automationDeniedApp, app, &NaliaController::automationDeniedAppChanged);
}

void NaliaController::setAutomationDeniedAppFromView(const QString &app) {
    // A view can only pass a string, so the empty one stands for no application and clears the
    // notice.
    setAutomationDeniedApp(app.isEmpty() ? std::nullopt : std::optional<QString>(app));
}

void NaliaController::setStreamingText(const std::optional<QString> &text) {
    // Null and "" differ here: going from null to "" passes this check and makes a reply pending
    // before its first word.
    if (m_streamingText == text)
        return;
    m_streamingText = text;
    // The pending row is updated before any signal goes out, so listeners find list and text in
    // agreement. This extra step is why `publish` is not used.
    m_messageModel->setPendingText(text);
    Q_EMIT streamingTextChanged();
    updateLiveState();
    Q_EMIT changed();
}

// ---- Live state ----

NaliaController::LiveState NaliaController::liveState() const {
    if (m_debugLiveState)
        return *m_debugLiveState;
    if (m_speech->isSpeaking())
        return LiveState::Speaking;
    // `m_streamingText` is tested for presence, not for words, so an empty pending reply counts as
    // thinking.
    if (m_ai->isGenerating() || m_speech->isPreparingVoice() ||
        m_speech->listener()->awaitingReply() || m_streamingText)
        return LiveState::Thinking;
    if (m_speech->listener()->isListening())
        return LiveState::Listening;
    return LiveState::Idle;
}

void NaliaController::updateLiveState() {
    const LiveState state = liveState();
    // `m_liveState` holds the state last announced. Passing from generating a reply to preparing
    // its voice stays Thinking and emits nothing.
    if (state == m_liveState)
        return;
    m_liveState = state;
    Q_EMIT liveStateChanged();
}

void NaliaController::setDebugLiveState(std::optional<LiveState> state) {
    publish(m_debugLiveState, state, &NaliaController::debugLiveStateChanged);
    // The override may equal the state already shown; then only `debugLiveStateChanged` is
    // emitted, not `liveStateChanged`.
    updateLiveState();
}

QVariant NaliaController::debugLiveStateForView() const {
    return m_debugLiveState ? QVariant::fromValue(*m_debugLiveState) : QVariant();
}

void NaliaController::setDebugLiveStateFromView(const QVariant &state) {
    // Both undefined and null from QML remove the override.
    if (!state.isValid() || state.isNull()) {
        setDebugLiveState(std::nullopt);
        return;
    }
    bool ok = false;
    const int value = state.toInt(&ok);
    // The range is checked before the cast and relies on Idle being the first enumerator (0) and
    // Speaking the last (3). A 2 sets Thinking; a 4 or a text that is no number leaves the
    // override as it was. A state added after Speaking would need this bound moved.
    if (ok && value >= int(LiveState::Idle) && value <= int(LiveState::Speaking))
        setDebugLiveState(LiveState(value));
}

QString NaliaController::characterName() const {
    // Looked up on each call rather than stored, so the name follows the current selection.
    const CharacterStore &characters = CharacterStore::shared();
    return characters.name(NaliaCharacter::byID(characters.selectedID()));
}
