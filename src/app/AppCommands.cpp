/*
 * Turns menu and tray commands into calls on the controller, its speech manager and its music
 * center. It keeps no copy of their state: each title, the reply flag and the tray symbol are
 * worked out afresh when read. The constructor joins the change signals of those sources into the
 * single `changed` signal, which makes QML read all the properties again. A property that depends
 * on a new source therefore needs that source's signal connected there too, or it goes stale.
 */
#include "app/AppCommands.h"

#include "automation/MusicCenter.h"
#include "characters/CharacterStore.h"
#include "characters/WakeWord.h"
#include "controller/NaliaController.h"
#include "voice/SpeechManager.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

// The controller is held by reference and must outlive this object. Its speech manager and music
// center are used right here, so they must already exist.
AppCommands::AppCommands(NaliaController &controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller) {
    SpeechManager *speech = controller.speech();
    const MusicCenter *music = controller.music();
    // Both signals have the same member-pointer type, which lets one loop connect them. They drive
    // the wake-word and live titles as well as the tray symbol.
    for (const auto signal :
         {&VoiceListener::wakeWordModeChanged, &VoiceListener::handsFreeChanged})
        connect(speech->listener(), signal, this, &AppCommands::changed);
    connect(speech, &SpeechManager::voiceEnabledChanged, this, &AppCommands::changed);
    connect(music, &MusicCenter::isPlayingChanged, this, &AppCommands::changed);
    // Needed because the tray's music title shows the track's name while music plays.
    connect(music, &MusicCenter::trackTitleChanged, this, &AppCommands::changed);
    connect(&controller, &NaliaController::miniModeChanged, this, &AppCommands::changed);
    // Keeps hasReply current, since it depends on the last reply's text.
    connect(&controller, &NaliaController::messagesChanged, this, &AppCommands::changed);
    // The wake-word titles carry the character's name.
    connect(&CharacterStore::shared(), &CharacterStore::selectedIDChanged, this,
            &AppCommands::changed);
    connect(&CharacterStore::shared(), &CharacterStore::namesChanged, this, &AppCommands::changed);
}

// Only the leading verb differs between menu and tray. For a character named X with the mode on,
// the menu gets "Turn Off 'Hey X' Wake Word" and the tray "Disable 'Hey X' Wake Word".
QString AppCommands::wakeWordTitle(const QString &whenOff, const QString &whenOn) const {
    return (m_controller.speech()->listener()->wakeWordMode() ? whenOn : whenOff) +
           QStringLiteral(" 'Hey ") + WakeWord::name() + QStringLiteral("' Wake Word");
}

QString AppCommands::wakeWordMenuTitle() const {
    return wakeWordTitle(QStringLiteral("Enable"), QStringLiteral("Turn Off"));
}

QString AppCommands::wakeWordTrayTitle() const {
    return wakeWordTitle(QStringLiteral("Enable"), QStringLiteral("Disable"));
}

QString AppCommands::liveMenuTitle() const {
    return m_controller.speech()->listener()->handsFree()
               ? QStringLiteral("End Live Mode")
               : QStringLiteral("Start Live Mode (hands-free)");
}

QString AppCommands::liveTrayTitle() const {
    return m_controller.speech()->listener()->handsFree() ? QStringLiteral("End Live Mode")
                                                          : QStringLiteral("Start Live Mode");
}

QString AppCommands::musicMenuTitle() const {
    return m_controller.music()->isPlaying() ? QStringLiteral("Pause Music")
                                             : QStringLiteral("Play Studio Music");
}

// Unlike the menu's title, this one names the track: a track called Rain gives "Pause Music
// (Rain)".
QString AppCommands::musicTrayTitle() const {
    const MusicCenter *music = m_controller.music();
    return music->isPlaying()
               ? QStringLiteral("Pause Music (") + music->trackTitle() + QLatin1Char(')')
               : QStringLiteral("Play Chill Lo-Fi Music");
}

QString AppCommands::miniTitle() const {
    return m_controller.miniMode() ? QStringLiteral("Exit Mini Mode")
                                   : QStringLiteral("Mini Floating Mode");
}

QString AppCommands::voiceTitle() const {
    return m_controller.speech()->voiceEnabled() ? QStringLiteral("Mute Voice")
                                                 : QStringLiteral("Unmute Voice");
}

bool AppCommands::hasReply() const {
    return !m_controller.lastNaliaText().isEmpty();
}

// Live mode is tested first, so it decides the symbol when wake-word mode is on as well.
QString AppCommands::traySymbol() const {
    const VoiceListener *listener = m_controller.speech()->listener();
    if (listener->handsFree())
        return QStringLiteral("waveform.circle.fill");
    if (listener->wakeWordMode())
        return QStringLiteral("ear.badge.waveform");
    return QStringLiteral("sparkles");
}

void AppCommands::newChat() {
    m_controller.newChat();
}

void AppCommands::toggleNotesPanel() {
    m_controller.togglePanel(NaliaController::SidePanel::Notes);
}

void AppCommands::toggleTasksPanel() {
    m_controller.togglePanel(NaliaController::SidePanel::Tasks);
}

void AppCommands::openNotesPanel() {
    m_controller.setPanel(NaliaController::SidePanel::Notes);
}

void AppCommands::openTasksPanel() {
    m_controller.setPanel(NaliaController::SidePanel::Tasks);
}

void AppCommands::toggleWakeWord() {
    m_controller.toggleWakeWord();
}

void AppCommands::toggleLive() {
    m_controller.toggleLive();
}

void AppCommands::pushToTalk() {
    m_controller.pushToTalk();
}

void AppCommands::stopTalking() {
    m_controller.speech()->stopSpeaking();
}

void AppCommands::toggleMusic() {
    m_controller.music()->togglePlayPause();
}

void AppCommands::nextTrack() {
    m_controller.music()->nextTrack();
}

void AppCommands::saveLastReply() {
    m_controller.saveLastReplyAsNote();
}

void AppCommands::replayLastReply() {
    m_controller.replay();
}

void AppCommands::copyLastReply() {
    const QString reply = m_controller.lastNaliaText();
    if (reply.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(reply);
    m_controller.flash(QStringLiteral("Copied reply"));
}

// The panel is set rather than toggled, so a repeated search does not close it. The token's value
// has no meaning of its own; raising it, say from 4 to 5, makes each request differ from the one
// before, even with the panel already open.
void AppCommands::searchHistory() {
    m_controller.setPanel(NaliaController::SidePanel::History);
    m_controller.setFocusSearchToken(m_controller.focusSearchToken() + 1);
}

void AppCommands::toggleMini() {
    m_controller.toggleMini();
}

// Any mode other than closeup leads to closeup.
void AppCommands::toggleStageMode() {
    m_controller.setStageMode(m_controller.stageMode() == CameraStageMode::closeup
                                  ? CameraStageMode::wideStage
                                  : CameraStageMode::closeup);
}

// The speech manager holds the switch, so the new value is the opposite of what it reports now;
// its voiceEnabledChanged signal then refreshes the title.
void AppCommands::toggleVoice() {
    SpeechManager *speech = m_controller.speech();
    speech->setVoiceEnabled(!speech->voiceEnabled());
}

void AppCommands::quit() {
    QCoreApplication::quit();
}
