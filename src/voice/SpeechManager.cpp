#include "voice/SpeechManager.h"

#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "core/NaliaConfigStore.h"
#include "platform/ClipPlayer.h"
#include "platform/Preferences.h"
#include "voice/SystemVoice.h"

SpeechManager::SpeechManager(QObject *parent)
    : SpeechManager(CharacterStore::shared(), NaliaConfigStore::shared(), parent) {
}

SpeechManager::SpeechManager(CharacterStore &characters, NaliaConfigStore &config, QObject *parent)
    : QObject(parent)
    , m_characters(characters)
    , m_config(config)
    , m_testMute(qgetenv("NALIA_TEST_MUTE") == "1") {
}

SpeechManager::~SpeechManager() = default;

void SpeechManager::setVoiceEnabled(bool enabled) {
    if (m_voiceEnabled == enabled)
        return;
    m_voiceEnabled = enabled;
    Q_EMIT voiceEnabledChanged();
}

void SpeechManager::setLastSpokenText(const QString &text) {
    if (m_lastSpokenText == text)
        return;
    m_lastSpokenText = text;
    Q_EMIT lastSpokenTextChanged();
}

void SpeechManager::setTestMute(bool mute) {
    if (m_testMute == mute)
        return;
    m_testMute = mute;
    Q_EMIT testMuteChanged();
}

void SpeechManager::setSpeechRate(double rate) {
    if (m_speechRate == rate)
        return;
    m_speechRate = rate;
    Q_EMIT speechRateChanged();
}

void SpeechManager::setBargeInEnabled(bool enabled) {
    if (m_bargeInEnabled == enabled)
        return;
    m_bargeInEnabled = enabled;
    Q_EMIT bargeInEnabledChanged();
}

void SpeechManager::setSilenceSeconds(double seconds) {
    if (m_silenceSeconds == seconds)
        return;
    m_silenceSeconds = seconds;
    Q_EMIT silenceSecondsChanged();
}

void SpeechManager::setAwaitingReply(bool awaiting) {
    if (m_awaitingReply == awaiting)
        return;
    m_awaitingReply = awaiting;
    Q_EMIT awaitingReplyChanged();
}

void SpeechManager::setListening(bool listening) {
    if (m_isListening == listening)
        return;
    m_isListening = listening;
    Q_EMIT isListeningChanged();
}

void SpeechManager::setRecognizedTranscript(const QString &text) {
    if (m_recognizedTranscript == text)
        return;
    m_recognizedTranscript = text;
    Q_EMIT recognizedTranscriptChanged();
}

void SpeechManager::setHandsFree(bool on) {
    if (m_handsFree == on)
        return;
    m_handsFree = on;
    Q_EMIT handsFreeChanged();
}

void SpeechManager::setWakeWordMode(bool on) {
    if (m_wakeWordMode == on)
        return;
    m_wakeWordMode = on;
    Q_EMIT wakeWordModeChanged();
}

void SpeechManager::setWakeWordDetected(bool detected) {
    if (m_wakeWordDetected == detected)
        return;
    m_wakeWordDetected = detected;
    Q_EMIT wakeWordDetectedChanged();
}

void SpeechManager::setMicLevel(double level) {
    if (m_micLevel == level)
        return;
    m_micLevel = level;
    Q_EMIT micLevelChanged();
}

void SpeechManager::setMicStatus(const QString &status) {
    if (m_micStatus == status)
        return;
    m_micStatus = status;
    Q_EMIT micStatusChanged();
}

QString SpeechManager::backupEdgeVoice() const {
    const QString id = m_characters.selectedID();
    return Preferences::standard()
        .stringValue(QStringLiteral("nalia.edgeVoice.") + id)
        .value_or(NaliaCharacter::byID(id).edgeVoice);
}

void SpeechManager::setBackupEdgeVoice(const QString &voice) {
    Preferences::standard().setString(
        QStringLiteral("nalia.edgeVoice.") + m_characters.selectedID(), voice);
    Q_EMIT backupEdgeVoiceChanged();
}
