#pragma once

#include "core/CameraStageMode.h"
#include "core/ChatMessage.h"
#include "core/Conversation.h"
#include "core/ConversationSaver.h"
#include "core/MemoryFact.h"
#include "core/NaliaEmotion.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ConversationListModel;
class MacTaskCenter;
class MemoryFactListModel;
class MessageListModel;
class MusicCenter;
class NaliaAIClient;
class NaliaSettings;
class NotesCenter;
class QJSEngine;
class QQmlEngine;
class QWindow;
class ReminderCenter;
class SpeechManager;
struct NaliaReminder;

Q_MOC_INCLUDE("ai/NaliaAIClient.h")
Q_MOC_INCLUDE("automation/MacTaskCenter.h")
Q_MOC_INCLUDE("automation/MusicCenter.h")
Q_MOC_INCLUDE("automation/NotesCenter.h")
Q_MOC_INCLUDE("automation/ReminderCenter.h")
Q_MOC_INCLUDE("core/ConversationListModel.h")
Q_MOC_INCLUDE("core/MemoryFactListModel.h")
Q_MOC_INCLUDE("core/MessageListModel.h")
Q_MOC_INCLUDE("core/NaliaSettings.h")
Q_MOC_INCLUDE("voice/SpeechManager.h")

// The one conversation controller: it owns the companion's services (voice, AI client,
// reminders, music, notes, the desktop task log), holds the open chat, the saved chats and the
// remembered facts, and carries every message from the user to the companion's reply. Views
// bind to its properties and call its operations; every change a service announces is
// announced again by the controller (`changed`), so a view that watches only the controller
// stays current. Lives on the main thread.
class NaliaController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The services, created with the controller and kept for its life.
    Q_PROPERTY(SpeechManager *speech READ speech CONSTANT)
    Q_PROPERTY(NaliaAIClient *ai READ ai CONSTANT)
    Q_PROPERTY(ReminderCenter *reminders READ reminders CONSTANT)
    Q_PROPERTY(MusicCenter *music READ music CONSTANT)
    Q_PROPERTY(NotesCenter *notes READ notes CONSTANT)
    Q_PROPERTY(MacTaskCenter *macTasks READ macTasks CONSTANT)
    Q_PROPERTY(NaliaSettings *settings READ settings CONSTANT)

    // The open chat, oldest first, with the reply being written as an extra last row while one
    // is pending; and the saved chats, pinned first, then the most recently updated.
    Q_PROPERTY(MessageListModel *messages READ messageModel CONSTANT)
    Q_PROPERTY(ConversationListModel *conversations READ conversationModel CONSTANT)
    Q_PROPERTY(int conversationCount READ conversationCount NOTIFY conversationsChanged)
    Q_PROPERTY(QString currentConversationID READ currentConversationIDText NOTIFY
                   currentConversationIDChanged)
    // Remembered facts, in the order stored; every view of them shows this one list.
    Q_PROPERTY(MemoryFactListModel *memory READ memoryModel CONSTANT)
    Q_PROPERTY(QString newestFact READ newestFact NOTIFY memoryChanged)

    // The mood's raw value ("Confident", "Playful", ...); views may set it.
    Q_PROPERTY(QString currentEmotion READ currentEmotionName WRITE setCurrentEmotionName NOTIFY
                   currentEmotionChanged)
    // The reply received so far; "" while a reply is pending without words yet, and while none
    // is pending (then `replyPending` is false).
    Q_PROPERTY(QString streamingText READ streamingTextForView NOTIFY streamingTextChanged)
    Q_PROPERTY(bool replyPending READ replyPending NOTIFY streamingTextChanged)
    Q_PROPERTY(QString lastNaliaText READ lastNaliaText NOTIFY messagesChanged)

    // The stage framing's raw value ("Portrait Close-Up", "Wide Glamour Stage"); never saved.
    Q_PROPERTY(QString stageMode READ stageModeName WRITE setStageModeName NOTIFY stageModeChanged)
    Q_PROPERTY(SidePanel panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(bool showLeftDock READ showLeftDock WRITE setShowLeftDock NOTIFY showLeftDockChanged)
    Q_PROPERTY(bool showCredentials READ showCredentials WRITE setShowCredentials NOTIFY
                   showCredentialsChanged)
    Q_PROPERTY(bool miniMode READ miniMode WRITE setMiniMode NOTIFY miniModeChanged)
    // The banner text; empty while none shows.
    Q_PROPERTY(QString toast READ toastForView NOTIFY toastChanged)
    Q_PROPERTY(int focusSearchToken READ focusSearchToken WRITE setFocusSearchToken NOTIFY
                   focusSearchTokenChanged)

    // The end of the running focus session; invalid while none runs.
    Q_PROPERTY(QDateTime focusEndDate READ focusEndDateForView NOTIFY focusEndDateChanged)
    Q_PROPERTY(QString focusLabel READ focusLabel NOTIFY focusLabelChanged)
    Q_PROPERTY(
        int completedFocusSessions READ completedFocusSessions NOTIFY completedFocusSessionsChanged)

    Q_PROPERTY(LiveState liveState READ liveState NOTIFY liveStateChanged)
    // A LiveState that overrides liveState, or null (undefined) for none.
    Q_PROPERTY(QVariant debugLiveState READ debugLiveStateForView WRITE setDebugLiveStateFromView
                   NOTIFY debugLiveStateChanged)
    // The application that refused to be controlled during a tool round; empty for none. The
    // notice that shows it clears it.
    Q_PROPERTY(QString automationDeniedApp READ automationDeniedAppForView WRITE
                   setAutomationDeniedAppFromView NOTIFY automationDeniedAppChanged)
    // What went wrong reading the saved chats or facts at start, in words for the user; empty
    // when both were read.
    Q_PROPERTY(QString storeProblem READ storeProblem NOTIFY storeProblemChanged)

public:
    enum class LiveState { Idle, Listening, Thinking, Speaking };
    Q_ENUM(LiveState)
    enum class SidePanel { None, Tasks, Notes, History, Settings };
    Q_ENUM(SidePanel)

    using Clock = std::function<QDateTime()>;
    // Picks one of `count` equally likely choices, answering 0 to count - 1.
    using Picker = std::function<int(int count)>;

    // What a controller is made with; anything left empty takes the program's own.
    struct Parts {
        std::unique_ptr<SpeechManager> speech;
        Clock clock;   // local time; the greeting and file names follow it
        Picker picker; // the tap reactions' choice
        std::chrono::milliseconds toastDuration{2200};
        std::chrono::milliseconds minuteLength{60'000}; // the unit of focus sessions
    };

    // The program's controller, made on first use and owned by the application object.
    static NaliaController &shared();
    // Hands QML the program's controller (owned by C++).
    static NaliaController *create(QQmlEngine *, QJSEngine *);

    // Loads the saved chats and facts and opens a new chat with the character's greeting. (No
    // default constructor: QML would make a second controller with it instead of calling create.)
    explicit NaliaController(Parts parts, QObject *parent = nullptr);
    ~NaliaController() override;

    SpeechManager *speech() const { return m_speech; }
    NaliaAIClient *ai() const { return m_ai; }
    ReminderCenter *reminders() const { return m_reminders; }
    MusicCenter *music() const { return m_music; }
    NotesCenter *notes() const { return m_notes; }
    MacTaskCenter *macTasks() const { return m_macTasks; }
    NaliaSettings *settings() const { return m_settings; }

    MessageListModel *messageModel() const { return m_messageModel; }
    ConversationListModel *conversationModel() const { return m_conversationModel; }

    const QList<ChatMessage> &messages() const;
    // Replaces the open chat as it is shown (a character pick does); nothing is saved.
    void setMessages(const QList<ChatMessage> &messages);
    const QList<Conversation> &conversations() const;
    int conversationCount() const { return int(conversations().size()); }
    QUuid currentConversationID() const { return m_currentConversationID; }
    QString currentConversationIDText() const;
    const QList<MemoryFact> &memory() const;
    MemoryFactListModel *memoryModel() const { return m_memoryModel; }
    QString newestFact() const;

    NaliaEmotion currentEmotion() const { return m_currentEmotion; }
    void setCurrentEmotion(NaliaEmotion emotion);
    QString currentEmotionName() const;
    void setCurrentEmotionName(const QString &rawName); // an unknown name is ignored
    std::optional<QString> streamingText() const { return m_streamingText; }
    QString streamingTextForView() const { return m_streamingText.value_or(QString()); }
    bool replyPending() const { return m_streamingText.has_value(); }
    // The text of the companion's last line in the open chat; "" when it has none.
    QString lastNaliaText() const;
    // A reply of tags alone adds no line; in its place the views show what it did, as long as
    // the line it answered is still the newest.
    QString replyOutcome() const;
    // What the views show as the newest reply: the outcome, else the last line's text.
    QString newestReply() const;

    CameraStageMode stageMode() const { return m_stageMode; }
    void setStageMode(CameraStageMode mode);
    QString stageModeName() const;
    void setStageModeName(const QString &rawName); // an unknown name is ignored
    SidePanel panel() const { return m_panel; }
    void setPanel(SidePanel panel);
    bool showLeftDock() const { return m_showLeftDock; }
    void setShowLeftDock(bool show);
    bool showCredentials() const { return m_showCredentials; }
    void setShowCredentials(bool show);
    bool miniMode() const { return m_miniMode; }
    void setMiniMode(bool mini);
    std::optional<QString> toast() const { return m_toast; }
    QString toastForView() const { return m_toast.value_or(QString()); }
    int focusSearchToken() const { return m_focusSearchToken; }
    void setFocusSearchToken(int token);

    std::optional<QDateTime> focusEndDate() const { return m_focusEndDate; }
    QDateTime focusEndDateForView() const { return m_focusEndDate.value_or(QDateTime()); }
    QString focusLabel() const { return m_focusLabel; }
    int completedFocusSessions() const { return m_completedFocusSessions; }

    // The override when set; else speaking while the voice is heard, thinking while a reply is
    // made, its voice prepared or awaited, listening while the microphone listens, else idle.
    LiveState liveState() const;
    std::optional<LiveState> debugLiveState() const { return m_debugLiveState; }
    void setDebugLiveState(std::optional<LiveState> state);
    QVariant debugLiveStateForView() const;
    void setDebugLiveStateFromView(const QVariant &state);
    std::optional<QString> automationDeniedApp() const { return m_automationDeniedApp; }
    void setAutomationDeniedApp(std::optional<QString> app);
    QString automationDeniedAppForView() const { return m_automationDeniedApp.value_or(QString()); }
    void setAutomationDeniedAppFromView(const QString &app);
    // What went wrong loading the saved chats or facts, for as long as it stands; empty when
    // nothing did. The toast that announces it, once the window has drawn.
    QString storeProblem() const { return m_storeProblem; }
    static inline const QString storeProblemToast =
        QStringLiteral("⚠️ Saved data could not be read: the Chats panel says more");

    // The window the mini form resizes: the one the application made, else the first titled
    // "Nalia…", else the application's first window; none when it has no window.
    QWindow *mainWindow() const;
    void setMainWindow(QWindow *window);

    // ---- One message ----

    // Takes one message, typed or heard, through the whole road: the user's line, the local
    // commands, the desktop tools, the reply streamed, appended, saved and spoken. Returns
    // after the immediate steps; the reply follows.
    Q_INVOKABLE void send(const QString &text);
    // The same road as plain chat: the text starts no command, tool or action of its own.
    void sendAsChatOnly(const QString &text);
    // Appends a companion line to the open chat, saves it, and speaks it when `speak` is true
    // and replies are spoken (auto-speak, live mode or wake-word mode).
    void appendNalia(const QString &text, NaliaEmotion emotion, bool speak);
    // Settles once every reply asked for has been appended (at once when none is pending).
    QCoro::Task<> repliesSettled();
    // Returns once the saved chats handed over so far are on disk (they are written on a
    // worker thread; destroying the controller waits for them too).
    void flushSaves();

    // ---- Chats and facts ----

    Q_INVOKABLE void newChat();
    void open(const Conversation &conversation);
    Q_INVOKABLE void openConversation(const QString &id);
    void togglePinConversation(const Conversation &conversation);
    Q_INVOKABLE void togglePinConversation(const QString &id);
    void deleteConversation(const Conversation &conversation);
    Q_INVOKABLE void deleteConversation(const QString &id);
    Q_INVOKABLE void addMemory(const QString &text);
    void updateMemory(const MemoryFact &fact, const QString &text);
    Q_INVOKABLE void updateMemory(const QString &id, const QString &text);
    void deleteMemory(const MemoryFact &fact);
    Q_INVOKABLE void deleteMemory(const QString &id);

    // ---- Focus sessions ----

    Q_INVOKABLE void startFocusSession(int minutes, const QString &label, bool withMusic);
    Q_INVOKABLE void stopFocusSession();

    // ---- Commands ----

    Q_INVOKABLE void toggleWakeWord();
    Q_INVOKABLE void toggleLive();
    Q_INVOKABLE void pushToTalk();
    Q_INVOKABLE void toggleMini();
    Q_INVOKABLE void togglePanel(SidePanel panel);
    // Shows the text as the toast until the toast duration has passed, unless replaced.
    Q_INVOKABLE void flash(const QString &text);
    Q_INVOKABLE void tapReaction();
    Q_INVOKABLE void replay();
    // Copies the voice settings of the settings record into the voice engine.
    Q_INVOKABLE void applyVoiceSettings();

    // ---- The open chat as a note, a transcript, and the clipboard ----

    Q_INVOKABLE void saveLastReplyAsNote();
    Q_INVOKABLE void exportCurrentChat();
    Q_INVOKABLE void summarizeClipboard();

    // ---- Texts, open for tests and views ----

    // The prompt context of one reply: the character, the persona, the date line, the music
    // playing, the remembered facts, the desktop capabilities, the live-voice line, then
    // `extra`, one line each.
    QString buildContext(const QStringList &extra) const;
    // The greeting of a new chat at that local time.
    static QString newChatGreeting(const QString &name, const QTime &time);
    // The chat as Markdown, headed by the character's name and the export time.
    static QString transcript(const QString &name, const QList<ChatMessage> &messages,
                              const QDateTime &exportedAt);
    // The file name of a transcript exported at that time, safe as one name in one folder.
    static QString transcriptFileName(const QString &name, const QDateTime &exportedAt);
    static QString capabilityText();

Q_SIGNALS:
    // Any change of the controller or of one of its services.
    void changed();
    void messagesChanged();
    void conversationsChanged();
    void currentConversationIDChanged();
    void memoryChanged();
    void currentEmotionChanged();
    void streamingTextChanged();
    void replyOutcomeChanged();
    void stageModeChanged();
    void panelChanged();
    void showLeftDockChanged();
    void showCredentialsChanged();
    void miniModeChanged();
    void toastChanged();
    void focusSearchTokenChanged();
    void focusEndDateChanged();
    void focusLabelChanged();
    void completedFocusSessionsChanged();
    void liveStateChanged();
    void debugLiveStateChanged();
    void automationDeniedAppChanged();
    void storeProblemChanged();
    // A reply asked for has been appended, or dropped with its chat.
    void replyFinished();

private Q_SLOTS:
    void onSpeechChanged();
    void onSettingsChanged();

private:
    struct PendingReply;
    enum class Road { full, chatOnly };

    // Construction.
    void loadStores();
    void subscribeToServices();

    // The message road (NaliaControllerMessages.cpp).
    void send(const QString &text, Road road);
    void answerWakePhrase(const QString &trimmed);
    void newChatAsked();
    bool repliesSpoken() const;
    void runLocalCommands(const QString &cleaned, QStringList &extra);
    void scheduleReminder(const QString &title, double seconds, QStringList &extra);
    QCoro::Task<> answer(std::shared_ptr<PendingReply> reply);
    QCoro::Task<QStringList> directTasks(std::shared_ptr<PendingReply> reply);
    void announceDirectTasks(qsizetype count);
    void addWeather(const QString &report, QStringList &extra);
    void finishReply(const PendingReply &reply, const QString &text, NaliaEmotion emotion);
    void setReplyOutcome(const QUuid &answeredLine, const QString &text);
    void beginPending(quint64 replyID);
    void showPartial(quint64 replyID, const QString &partial);
    void endPending(quint64 replyID);
    void showNewestPending();
    ChatMessage line(bool isUser, const QString &text, NaliaEmotion emotion) const;
    // Live mode or wake-word listening: replies are spoken and kept short.
    bool inVoiceSession() const;
    void appendLine(const ChatMessage &message);

    // Chats and facts (NaliaControllerChats.cpp).
    void persistConversation();
    void appendToSavedChat(const QUuid &id, const ChatMessage &message);
    void setConversations(QList<Conversation> conversations);
    void setCurrentConversationID(const QUuid &id);
    void setMemory(const QList<MemoryFact> &memory);
    void saveConversations();
    void saveMemory();

    // Commands and focus sessions (NaliaControllerCommands.cpp).
    void finishFocusSession(int minutes, const QString &label);
    void fireReminder(const NaliaReminder &reminder);
    std::function<void(const QString &)> utteranceHandler();
    void moveWindow(QWindow *window, const QRect &frame);

    // Stores a published field and announces it when it really changed.
    template <typename T>
    void publish(T &member, const T &value, void (NaliaController::*signal)());
    void setStreamingText(const std::optional<QString> &text);
    void setToast(const std::optional<QString> &text);
    void setFocusEndDate(const std::optional<QDateTime> &date);
    void setFocusLabel(const QString &label);
    void setStoreProblem(const QString &problem);
    void updateLiveState();
    void updateDucking();
    QString characterName() const;
    QDateTime now() const { return m_clock(); }

    SpeechManager *m_speech;
    NaliaAIClient *m_ai;
    ReminderCenter *m_reminders;
    MusicCenter *m_music;
    NotesCenter *m_notes;
    MacTaskCenter *m_macTasks;
    NaliaSettings *m_settings;
    MessageListModel *m_messageModel;
    MemoryFactListModel *m_memoryModel;
    ConversationListModel *m_conversationModel;
    Clock m_clock;
    Picker m_picker;
    std::chrono::milliseconds m_toastDuration;
    std::chrono::milliseconds m_minuteLength;

    NaliaEmotion m_currentEmotion = NaliaEmotion::confident;
    std::optional<QString> m_streamingText;
    // The outcome of a reply of tags alone, with the line it answered.
    std::pair<QUuid, QString> m_replyOutcome;
    CameraStageMode m_stageMode = CameraStageMode::closeup;
    SidePanel m_panel = SidePanel::None;
    bool m_showLeftDock = true;
    bool m_showCredentials = false;
    bool m_miniMode = false;
    QUuid m_currentConversationID;
    std::optional<QString> m_toast;
    int m_focusSearchToken = 0;
    std::optional<QDateTime> m_focusEndDate;
    QString m_focusLabel = QStringLiteral("Focus");
    int m_completedFocusSessions = 0;
    std::optional<LiveState> m_debugLiveState;
    std::optional<QString> m_automationDeniedApp;
    QPointer<QWindow> m_mainWindow;
    QString m_storeProblem;
    LiveState m_liveState = LiveState::Idle;

    // A store file that could not be read, nor moved aside, is never written over.
    bool m_conversationsWritable = true;
    bool m_memoryWritable = true;
    ConversationSaver m_saver;
    std::optional<QRect> m_savedFrame;
    std::optional<Qt::WindowFlags> m_savedFlags;
    QTimer m_focusTimer;

    // The replies asked for and not yet appended, by age, with the text each has received so
    // far; only the newest shows its text.
    quint64 m_lastReplyID = 0;
    QList<std::pair<quint64, QString>> m_pendingReplies;
    // Messages sent whose reply has not been appended yet, pending or not.
    int m_repliesInFlight = 0;
};
