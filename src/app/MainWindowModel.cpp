/*
 * Gives the main window its title, look, toolbar texts, alert and achievements, and passes its
 * commands on. Much of this is read straight from the controller, the settings and the character
 * store, whose change signals the constructor forwards. The model itself keeps the layout flags,
 * the streak, the achievement on show and the last seen counts of memories and messages, which
 * tell growth from other changes. Mini mode also makes it swap the window's smallest size and
 * later restore it.
 */
#include "app/MainWindowModel.h"

#include "ai/NaliaAIClient.h"
#include "app/ChatStreak.h"
#include "automation/MacControl.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "core/UserDefaults.h"
#include "ui/AppShortcuts.h"
#include "ui/ArcadeFX.h"
#include "voice/SpeechManager.h"

#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace {

using Panel = NaliaController::SidePanel;

} // namespace

// One of the three arguments is enough to switch off both the input focus and the spoken greeting.
// The two counts start from what the controller already holds, so memories and messages loaded
// before this point are not taken for new ones.
MainWindowModel::MainWindowModel(NaliaController &controller, const QStringList &arguments,
                                 QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_greets(!arguments.contains(QStringLiteral("--uishot")) &&
               !arguments.contains(QStringLiteral("--lipsynctest")) &&
               !arguments.contains(QStringLiteral("--speaktest")))
    , m_streak(ChatStreak::current())
    , m_memoryCount(controller.memory().size())
    , m_messageCount(controller.messages().size()) {
    // The title is the selected character's name, so it changes with the selection and with a
    // renaming.
    const CharacterStore *characters = &CharacterStore::shared();
    connect(characters, &CharacterStore::selectedIDChanged, this, &MainWindowModel::titleChanged);
    connect(characters, &CharacterStore::namesChanged, this, &MainWindowModel::titleChanged);
    // The desktop's own scheme counts while the appearance is "system", so follow the
    // lightness itself, not only the stored record.
    connect(controller.settings(), &NaliaSettings::isLightChanged, this,
            &MainWindowModel::lightChanged);
    connect(controller.settings(), &NaliaSettings::glassChanged, this,
            &MainWindowModel::glassChanged);
    connect(&controller, &NaliaController::panelChanged, this, &MainWindowModel::panelChanged);
    connect(&controller, &NaliaController::miniModeChanged, this,
            &MainWindowModel::miniModeChanged);
    connect(&controller, &NaliaController::memoryChanged, this, &MainWindowModel::memoryChanged);
    connect(&controller, &NaliaController::messagesChanged, this,
            &MainWindowModel::messagesChanged);
    // Title, symbol and help of the Live button all follow the hands-free state; one
    // toolbarChanged refreshes them together, and panelChanged() sends the same signal for the
    // chats symbol.
    connect(controller.speech()->listener(), &VoiceListener::handsFreeChanged, this,
            &MainWindowModel::toolbarChanged);
    connect(&controller, &NaliaController::automationDeniedAppChanged, this,
            &MainWindowModel::automationAlertChanged);
}

QString MainWindowModel::title() const {
    const CharacterStore &characters = CharacterStore::shared();
    return characters.name(NaliaCharacter::byID(characters.selectedID()));
}

bool MainWindowModel::light() const {
    return m_controller.settings()->isLight();
}

double MainWindowModel::glass() const {
    return m_controller.settings()->glass();
}

bool MainWindowModel::mini() const {
    return m_controller.miniMode();
}

void MainWindowModel::setSidebarShown(bool shown) {
    if (shown == m_sidebarShown)
        return;
    m_sidebarShown = shown;
    Q_EMIT sidebarShownChanged();
}

void MainWindowModel::setCarouselShown(bool shown) {
    if (shown == m_carouselShown)
        return;
    m_carouselShown = shown;
    Q_EMIT carouselShownChanged();
}

QString MainWindowModel::chatsSymbol() const {
    return m_controller.panel() == Panel::History
               ? QStringLiteral("bubble.left.and.bubble.right.fill")
               : QStringLiteral("bubble.left.and.bubble.right");
}

QString MainWindowModel::liveTitle() const {
    return m_controller.speech()->listener()->handsFree() ? QStringLiteral("End Live")
                                                          : QStringLiteral("Live");
}

QString MainWindowModel::liveSymbol() const {
    return m_controller.speech()->listener()->handsFree() ? QStringLiteral("waveform.circle.fill")
                                                          : QStringLiteral("waveform.circle");
}

QString MainWindowModel::liveHelp() const {
    const QString action = m_controller.speech()->listener()->handsFree()
                               ? QStringLiteral("End Live conversation")
                               : QStringLiteral("Start Live conversation");
    return AppShortcuts::hint(action, AppShortcuts::Live);
}

// A denial alone is not enough: without an automation settings page to send the user to, the alert
// stays hidden though the controller still holds the app's name.
bool MainWindowModel::automationAlertShown() const {
    return m_controller.automationDeniedApp().has_value() && MacControl::hasAutomationSettings();
}

QString MainWindowModel::automationAlertTitle() const {
    // The fallback serves bindings that read the text while no app is denied, before the alert or
    // after its dismissal.
    return QStringLiteral("Allow Nalia to control ") +
           m_controller.automationDeniedApp().value_or(QStringLiteral("this app"));
}

QString MainWindowModel::automationAlertMessage() const {
    return QStringLiteral("macOS blocked the request. In System Settings ▸ Privacy & Security ▸ "
                          "Automation, turn on ") +
           m_controller.automationDeniedApp().value_or(QStringLiteral("the app")) +
           QStringLiteral(" under Nalia.");
}

void MainWindowModel::openChats() {
    ArcadeFX::shared().play(QStringLiteral("Pop"));
    m_controller.togglePanel(Panel::History);
}

void MainWindowModel::newChat() {
    ArcadeFX::shared().play(QStringLiteral("Pop"));
    m_controller.newChat();
}

// The carousel's state lives in this model and not in the controller, so it goes through the
// setter here, which notifies the view.
void MainWindowModel::toggleCharacters() {
    ArcadeFX::shared().play(QStringLiteral("Pop"));
    setCarouselShown(!m_carouselShown);
}

void MainWindowModel::toggleLive() {
    ArcadeFX::shared().play(QStringLiteral("Pop"));
    m_controller.toggleLive();
}

// Also run when mini mode ends, so the input is focused and the greeting timed again. The timer is
// tied to this object and lapses if the model is destroyed first.
void MainWindowModel::appeared() {
    if (!m_greets)
        return;
    Q_EMIT focusInputRequested();
    QTimer::singleShot(m_timing.greetingDelay, this, [this] { greet(); });
}

QCoro::Task<> MainWindowModel::greet() {
    // The greeting is spoken in the voice the stored key brings, once that key has arrived.
    QPointer<MainWindowModel> self(this);
    // The wait can outlast the model; the check after it comes before any member is touched again.
    co_await m_controller.ai()->untilKeySettled();
    if (!self)
        co_return;
    // Read after the wait, not before: if the user has written in the meantime, the last message
    // is theirs and nothing is spoken.
    const QList<ChatMessage> &messages = m_controller.messages();
    if (messages.isEmpty() || messages.constLast().isUser)
        co_return;
    // The greeting is spoken whatever the auto-speak setting.
    m_controller.speech()->speak(messages.constLast().text, messages.constLast().emotion);
}

void MainWindowModel::openAutomationSettings() {
    MacControl::openAutomationSettings();
    dismissAutomationAlert();
}

// Clears the controller's record rather than a flag here; the alert's state is derived from that
// record.
void MainWindowModel::dismissAutomationAlert() {
    m_controller.setAutomationDeniedApp(std::nullopt);
}

// The tab is stored before the request goes out, so it is in place for whoever answers. An empty
// name leaves the stored tab as it was.
void MainWindowModel::openSettings(const QString &tab) {
    if (!tab.isEmpty())
        UserDefaults::setSettingsTab(tab);
    Q_EMIT settingsRequested();
}

// There is one place for achievements and no queue: a new one overwrites the one showing. Each
// call starts a timer of its own.
void MainWindowModel::unlock(const QString &symbol, const QString &title, const QString &subtitle) {
    ArcadeFX::shared().play(QStringLiteral("Glass"));
    m_achievementSymbol = symbol;
    m_achievementTitle = title;
    m_achievementSubtitle = subtitle;
    Q_EMIT achievementChanged();
    // Whichever achievement shows when this one's time is up goes with it.
    QTimer::singleShot(m_timing.achievementLife, this, [this] {
        m_achievementSymbol.clear();
        m_achievementTitle.clear();
        m_achievementSubtitle.clear();
        Q_EMIT achievementChanged();
    });
}

void MainWindowModel::panelChanged() {
    Q_EMIT toolbarChanged();
    if (m_controller.panel() != Panel::Settings)
        return;
    // Settings open in answer to a signal instead of as a side panel, so the panel is reset first.
    // If that reset brings this slot round again, the inner call ends at the check above, because
    // the panel is then None.
    m_controller.setPanel(Panel::None);
    Q_EMIT settingsRequested();
}

// The controller moves and floats the window right after this; its smallest size must allow
// the small frame first. Coming back, the split layout appears again as at a start.
void MainWindowModel::miniModeChanged() {
    QWindow *window = m_controller.mainWindow();
    if (m_controller.miniMode()) {
        // The saved size is not overwritten while one is held: on a quick return to mini mode,
        // before the restore has run, the window still has the mini minimum, which would otherwise
        // be kept as the split layout's.
        if (window && !m_splitMinimum) {
            m_splitMinimum = window->minimumSize();
            window->setMinimumSize(miniMinimumSize);
        }
        Q_EMIT miniChanged();
        return;
    }
    // The mini window's content sizes the window to its own form as it goes: give the split
    // layout's back once it has gone.
    QTimer::singleShot(0, this, &MainWindowModel::restoreSplitMinimum);
    Q_EMIT miniChanged();
    appeared();
}

// Runs a turn of the event loop after mini mode ends, so it checks the state again: if the window
// is mini once more, the saved size is left for the next return.
void MainWindowModel::restoreSplitMinimum() {
    QWindow *window = m_controller.mainWindow();
    if (!window || !m_splitMinimum || m_controller.miniMode())
        return;
    // Taking the value out also empties the store, which lets the next change to mini mode save
    // the minimum afresh.
    window->setMinimumSize(*std::exchange(m_splitMinimum, std::nullopt));
}

// The count is stored on every change but rewarded on growth alone: going from 5 to 4 passes
// silently, and from 4 back to 5 unlocks. Growth also ensures that the list has a last entry to
// show.
void MainWindowModel::memoryChanged() {
    const qsizetype count = m_controller.memory().size();
    const bool grew = count > m_memoryCount;
    m_memoryCount = count;
    if (grew)
        unlock(QStringLiteral("brain.head.profile"), QStringLiteral("New memory unlocked!"),
               m_controller.memory().constLast().text);
}

void MainWindowModel::messagesChanged() {
    const QList<ChatMessage> &messages = m_controller.messages();
    // A change that leaves the number of messages as it was, such as an edit to a text, ends here
    // and cannot count towards the streak.
    if (messages.size() == m_messageCount)
        return;
    // Stored before the next check, so the companion's replies and an emptied chat move the count
    // as well.
    m_messageCount = messages.size();
    if (messages.isEmpty() || !messages.constLast().isUser)
        return;
    const ChatStreak::Bump bump = ChatStreak::bump();
    // Compared with the streak on show, not with bump.changed: the two answer different questions,
    // whether the figure needs redrawing and whether a new day was counted.
    if (bump.count != m_streak) {
        m_streak = bump.count;
        Q_EMIT streakChanged();
    }
    // The first message of a day after yesterday's count of 1 gives 2 and unlocks "2-day chat
    // streak!"; a later one that day has changed false. After a missed day the count is 1, a new
    // start without an achievement.
    if (bump.changed && bump.count >= 2)
        unlock(QStringLiteral("flame.fill"),
               QString::number(bump.count) + QStringLiteral("-day chat streak!"),
               QStringLiteral("Keep it going tomorrow"));
}
