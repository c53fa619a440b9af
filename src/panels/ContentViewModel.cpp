/*
 * Gives the window live values by reading the controller afresh in the getters, while bind turns
 * the signals of the controller and its voice, settings and music objects into this class's own. A
 * getter that comes to depend on another source therefore needs a matching connection in bind, or
 * the window keeps showing the old value. Without a controller the getters give neutral values and
 * the actions do nothing. The repeat of the last line is split in two: appeared starts a timer and
 * repeatLastLine runs when it ends.
 */
#include "panels/ContentViewModel.h"

#include "automation/MusicCenter.h"
#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "voice/SpeechManager.h"

#include <QCoreApplication>

ContentViewModel::ContentViewModel(QObject *parent)
    : ControllerViewModel(parent)
    , m_staged(QCoreApplication::arguments().contains(QStringLiteral("--uishot"))) {
    // One shot per start, and a new start begins the wait again: appearing at 0 ms and at 300 ms
    // speaks once, at 950 ms.
    m_repeat.setSingleShot(true);
    m_repeat.setInterval(repeatDelay);
    connect(&m_repeat, &QTimer::timeout, this, &ContentViewModel::repeatLastLine);
}

void ContentViewModel::bind(NaliaController &controller) {
    SpeechManager *speech = controller.speech();
    // level() picks its source by the live state, so a change of state alone can change the level,
    // as can either of the two figures.
    connect(&controller, &NaliaController::liveStateChanged, this, &ContentViewModel::levelChanged);
    connect(speech->listener(), &VoiceListener::micLevelChanged, this, &ContentViewModel::levelChanged);
    connect(speech, &SpeechManager::mouthOpennessChanged, this, &ContentViewModel::levelChanged);
    for (const auto signal :
         {&NaliaController::streamingTextChanged, &NaliaController::messagesChanged,
          &NaliaController::replyOutcomeChanged})
        connect(&controller, signal, this, &ContentViewModel::replyTextChanged);
    connect(&controller, &NaliaController::currentEmotionChanged, this,
            &ContentViewModel::accentChanged);
    connect(controller.settings(), &NaliaSettings::dataChanged, this,
            &ContentViewModel::accentChanged);
    connect(controller.music(), &MusicCenter::isPlayingChanged, this,
            &ContentViewModel::musicChanged);
    connect(controller.music(), &MusicCenter::trackTitleChanged, this,
            &ContentViewModel::musicChanged);
}

void ContentViewModel::setStaged(bool staged) {
    if (staged == m_staged)
        return;
    m_staged = staged;
    Q_EMIT stagedChanged();
}

double ContentViewModel::level() const {
    if (!controller())
        return 0;
    switch (controller()->liveState()) {
    case NaliaController::LiveState::Listening:
        return controller()->speech()->listener()->micLevel();
    case NaliaController::LiveState::Speaking:
        return controller()->speech()->mouthOpenness();
    default:
        return 0;
    }
}

QString ContentViewModel::replyText() const {
    if (!controller())
        return {};
    // An empty text still counts as a reply being written; only the absence of a value falls
    // through to the newest finished one.
    if (const auto streaming = controller()->streamingText())
        return streaming->isEmpty() ? QStringLiteral("…") : *streaming;
    return controller()->newestReply();
}

QColor ContentViewModel::accent() const {
    return controller() ? controller()->settings()->accent(controller()->currentEmotion())
                        : QColor();
}

bool ContentViewModel::musicPlaying() const {
    return controller() && controller()->music()->isPlaying();
}

QString ContentViewModel::trackTitle() const {
    return controller() ? controller()->music()->trackTitle() : QString();
}

void ContentViewModel::toggleMusic() {
    if (controller())
        controller()->music()->togglePlayPause();
}

void ContentViewModel::send(const QString &text) {
    if (controller())
        controller()->send(text);
}

void ContentViewModel::appeared() {
    if (!m_staged)
        m_repeat.start();
}

// Looks at the messages when the timer ends, so a line the user sends during the delay keeps the
// companion silent.
void ContentViewModel::repeatLastLine() {
    if (!controller() || controller()->messages().isEmpty())
        return;
    const ChatMessage &last = controller()->messages().constLast();
    if (!last.isUser)
        controller()->speech()->speak(last.text, last.emotion);
}
