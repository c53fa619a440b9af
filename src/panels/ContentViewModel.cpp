#include "panels/ContentViewModel.h"

#include "automation/MusicCenter.h"
#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "voice/SpeechManager.h"

#include <QCoreApplication>

ContentViewModel::ContentViewModel(QObject *parent)
    : QObject(parent)
    , m_staged(QCoreApplication::arguments().contains(QStringLiteral("--uishot"))) {
    m_repeat.setSingleShot(true);
    m_repeat.setInterval(repeatDelay);
    connect(&m_repeat, &QTimer::timeout, this, &ContentViewModel::repeatLastLine);
}

void ContentViewModel::setController(NaliaController *controller) {
    if (controller == m_controller)
        return;
    if (m_controller) {
        disconnect(m_controller, nullptr, this, nullptr);
        disconnect(m_controller->speech(), nullptr, this, nullptr);
        disconnect(m_controller->settings(), nullptr, this, nullptr);
        disconnect(m_controller->music(), nullptr, this, nullptr);
    }
    m_controller = controller;
    if (controller) {
        connect(controller, &NaliaController::liveStateChanged, this,
                &ContentViewModel::levelChanged);
        connect(controller->speech()->listener(), &VoiceListener::micLevelChanged, this,
                &ContentViewModel::levelChanged);
        connect(controller->speech(), &SpeechManager::mouthOpennessChanged, this,
                &ContentViewModel::levelChanged);
        connect(controller, &NaliaController::streamingTextChanged, this,
                &ContentViewModel::replyTextChanged);
        connect(controller, &NaliaController::messagesChanged, this,
                &ContentViewModel::replyTextChanged);
        connect(controller, &NaliaController::replyOutcomeChanged, this,
                &ContentViewModel::replyTextChanged);
        connect(controller, &NaliaController::currentEmotionChanged, this,
                &ContentViewModel::accentChanged);
        connect(controller->settings(), &NaliaSettings::dataChanged, this,
                &ContentViewModel::accentChanged);
        connect(controller->music(), &MusicCenter::isPlayingChanged, this,
                &ContentViewModel::musicChanged);
        connect(controller->music(), &MusicCenter::trackTitleChanged, this,
                &ContentViewModel::musicChanged);
    }
    Q_EMIT controllerChanged();
    Q_EMIT levelChanged();
    Q_EMIT replyTextChanged();
    Q_EMIT accentChanged();
    Q_EMIT musicChanged();
}

void ContentViewModel::setStaged(bool staged) {
    if (staged == m_staged)
        return;
    m_staged = staged;
    Q_EMIT stagedChanged();
}

double ContentViewModel::level() const {
    if (!m_controller)
        return 0;
    switch (m_controller->liveState()) {
    case NaliaController::LiveState::Listening:
        return m_controller->speech()->listener()->micLevel();
    case NaliaController::LiveState::Speaking:
        return m_controller->speech()->mouthOpenness();
    default:
        return 0;
    }
}

QString ContentViewModel::replyText() const {
    if (!m_controller)
        return {};
    if (const auto streaming = m_controller->streamingText())
        return streaming->isEmpty() ? QStringLiteral("…") : *streaming;
    return m_controller->newestReply();
}

QColor ContentViewModel::accent() const {
    return m_controller ? m_controller->settings()->accent(m_controller->currentEmotion())
                        : QColor();
}

bool ContentViewModel::musicPlaying() const {
    return m_controller && m_controller->music()->isPlaying();
}

QString ContentViewModel::trackTitle() const {
    return m_controller ? m_controller->music()->trackTitle() : QString();
}

void ContentViewModel::toggleMusic() {
    if (m_controller)
        m_controller->music()->togglePlayPause();
}

void ContentViewModel::send(const QString &text) {
    if (m_controller)
        m_controller->send(text);
}

void ContentViewModel::appeared() {
    if (!m_staged)
        m_repeat.start();
}

void ContentViewModel::repeatLastLine() {
    if (!m_controller || m_controller->messages().isEmpty())
        return;
    const ChatMessage &last = m_controller->messages().constLast();
    if (!last.isUser)
        m_controller->speech()->speak(last.text, last.emotion);
}
