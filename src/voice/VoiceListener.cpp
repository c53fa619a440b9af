#include "voice/VoiceListener.h"

#include "characters/WakeWord.h"
#include "voice/MicInput.h"
#include "voice/RecordedRequest.h"
#include "voice/SpeakingSide.h"
#include "voice/SpeechRecognizer.h"
#include "voice/UtteranceText.h"
#include "voice/UtteranceTranscriber.h"

#include <QPointer>
#include <algorithm>

namespace {

QString failureText(const MicInput::Failure &failure) {
    if (failure.kind == MicInput::Failure::Kind::NoInput)
        return QStringLiteral("No microphone input found");
    return u"Couldn't start microphone: " + failure.description;
}

// Something other than spaces and tabs has been recognised.
bool hasText(const QString &transcript) {
    return std::any_of(transcript.cbegin(), transcript.cend(),
                       [](QChar c) { return c != u' ' && c != u'\t'; });
}

} // namespace

VoiceListener::VoiceListener(MicInput &mic, SpeechRecognizer &recognizer, SpeakingSide &speaking,
                             Clock clock, QObject *parent)
    : QObject(parent)
    , m_mic(mic)
    , m_recognizer(recognizer)
    , m_speaking(speaking)
    , m_clock(std::move(clock)) {
    m_loop.setInterval(1000 / ticksPerSecond);
    connect(&m_loop, &QTimer::timeout, this, &VoiceListener::tick);
    connect(&m_recognizer, &SpeechRecognizer::transcribed, this, &VoiceListener::onTranscribed);
    connect(&m_recognizer, &SpeechRecognizer::failed, this, &VoiceListener::onFailed);
    connect(&m_recognizer, &SpeechRecognizer::caughtUp, this, [this](quint64 requestId) {
        if (isCurrent(requestId))
            m_caughtUp = true;
    });
}

VoiceListener::~VoiceListener() {
    m_mic.stop();
    dropRequest(true);
}

void VoiceListener::tick() {
    const double now = m_clock();
    if (micLost(now))
        return;
    const float level = m_tapBox.level();
    if (m_handsFree || m_wakeWordMode)
        liveTick(now, level);
    else if (m_dictationComplete)
        dictationTick(now, level);
}

// --- Push-to-talk ---

void VoiceListener::toggleListening(TextHandler onComplete) {
    if (m_handsFree) {
        stopHandsFree();
        return;
    }
    if (m_isListening && !m_wakeWordMode) {
        m_dictationComplete = std::move(onComplete);
        completeDictation(m_transcript);
        return;
    }
    startListening(std::move(onComplete));
}

void VoiceListener::startListening(TextHandler onComplete) {
    m_speaking.stopSpeaking();
    if (m_wakeWordMode)
        stopWakeWordMode();
    beginDictation(std::move(onComplete));
}

void VoiceListener::beginDictation(TextHandler onComplete) {
    dropRequest(true);
    setTranscript({});
    m_mic.stop();
    if (const auto failure = m_mic.start(m_tapBox)) {
        setListening(false);
        setMicStatus(failureText(*failure));
        return;
    }
    // Without a recogniser the microphone still runs; nothing will be heard.
    m_request =
        m_recognizer.isAvailable() ? openRequest(SpeechRecognizer::Expecting::Sentence) : nullptr;
    m_tapBox.setRequest(m_request);
    m_dictationComplete = std::move(onComplete);
    m_utteranceStart = m_lastTranscriptChange = m_clock();
    watchMicFromNow();
    m_lastVoiceTime = 0;
    setMicStatus({});
    setListening(true);
    startLoop();
}

// A dictation ends by itself once the user has said something and then been quiet: the request
// is finished and its final result is sent.
void VoiceListener::dictationTick(double now, float level) {
    if (level > voiceThreshold)
        m_lastVoiceTime = now;
    if (m_finishingSince) {
        if (finalOverdue(now))
            completeDictation(m_transcript);
        return;
    }
    if (!hasText(m_transcript) && now - m_utteranceStart > maxUtteranceSeconds) {
        stopAll(QStringLiteral("Nothing was heard: is the microphone muted?"));
        return;
    }
    if (!m_request || !hasText(m_transcript) || !quietFor(now, m_silenceSeconds))
        return;
    m_finishingSince = now;
    m_tapBox.setRequest(nullptr);
    m_request->finish();
}

void VoiceListener::completeDictation(const QString &text) {
    const TextHandler complete = m_dictationComplete;
    const QByteArray speech = recordedSpeech();
    stopListening();
    if (!complete || text.trimmed().isEmpty())
        return;
    transcribe(text, speech, [complete](const QString &said) {
        if (!said.isEmpty())
            complete(said);
    });
}

void VoiceListener::stopListening() {
    m_mic.stop();
    dropRequest(true);
    m_liveRequestActive = false;
    m_dictationComplete = nullptr;
    setListening(false);
    if (!m_handsFree && !m_wakeWordMode)
        stopLoop();
}

// --- Continuous modes ---

void VoiceListener::startHandsFree(TextHandler onUtterance) {
    m_onUtterance = std::move(onUtterance);
    setAwaitingReply(false);
    // What listened before gives way, a request that waits only for the wake phrase included.
    if (m_isListening || m_liveRequestActive)
        stopListening();
    setMicStatus(QStringLiteral("Requesting microphone…"));
    beginContinuous(true);
}

void VoiceListener::startWakeWordMode(TextHandler onUtterance) {
    m_onUtterance = std::move(onUtterance);
    if (m_isListening && !m_handsFree)
        stopListening();
    setWakeWordMode(true);
    setWakeWordDetected(false);
    setMicStatus(u"Listening for 'Hey " + WakeWord::name() + u"'…");
    beginContinuous(false);
}

void VoiceListener::stopWakeWordMode() {
    setWakeWordMode(false);
    setWakeWordDetected(false);
    if (!m_handsFree)
        stopHandsFree();
}

void VoiceListener::stopHandsFree() {
    ++m_continuousEnds;
    setHandsFree(false);
    setWakeWordMode(false);
    setWakeWordDetected(false);
    stopLoop();
    endLiveRequest(true);
    m_mic.stop();
    m_dictationComplete = nullptr;
    m_tapBox.storeLevel(MicTapBox::silentLevel);
    setListening(false);
    setMicLevel(0);
    setAwaitingReply(false);
    setMicStatus({});
}

// No request is opened here: the loop opens one once it is the user's turn.
void VoiceListener::beginContinuous(bool handsFreeCall) {
    m_mic.stop();
    if (const auto failure = m_mic.start(m_tapBox)) {
        setMicStatus(failureText(*failure));
        setHandsFree(false);
        setWakeWordMode(false);
        stopLoop();
        return;
    }
    watchMicFromNow();
    if (handsFreeCall) {
        setHandsFree(true);
        setMicStatus(QStringLiteral("Live mode on"));
    } else {
        setWakeWordMode(true);
        setMicStatus(wakePrompt());
    }
    startLoop();
}

void VoiceListener::liveTick(double now, float level) {
    const double target = std::clamp((double(level) + 55.0) / 40.0, 0.0, 1.0);
    setMicLevel(m_micLevel + (target - m_micLevel) * (target > m_micLevel ? 0.5 : 0.15));
    if (m_awaitingReply && now - m_awaitingSince > replyWaitSeconds)
        setAwaitingReply(false); // the reply did not come
    if (m_speaking.isSpeaking() || m_speaking.isPreparingVoice())
        herTurnTick(now, level);
    else
        listenTick(now, level);
}

void VoiceListener::listenTick(double now, float level) {
    m_wasHerTurn = false;
    m_bargeFrames = 0;
    if (m_awaitingReply || now - m_speaking.speechEndedAt() < echoTailSeconds)
        return;
    if (m_finishingSince) {
        if (finalOverdue(now))
            completeUtterance();
        return;
    }
    if (!m_liveRequestActive) {
        startLiveRequest();
        return;
    }
    if (level > voiceThreshold)
        m_lastVoiceTime = now;
    const bool spoken = hasText(m_transcript);
    const double elapsed = now - m_utteranceStart;
    if (m_handsFree) {
        if (!spoken && elapsed > maxUtteranceSeconds)
            endLiveRequest(true); // a fresh request opens on the next tick
        else if (spoken && (quietFor(now, m_silenceSeconds) || elapsed > maxUtteranceSeconds))
            finishUtterance();
        return;
    }
    if (m_wakeWordDetected && spoken && quietFor(now, m_silenceSeconds))
        finishUtterance();
    else if (!m_wakeWordDetected && spoken && quietFor(now, strayTalkSeconds))
        endLiveRequest(true); // talk that is not for her
    else if (elapsed > maxUtteranceSeconds) {
        if (m_wakeWordDetected && spoken)
            finishUtterance();
        else
            endLiveRequest(true);
    }
}

// While she speaks the recogniser stays closed; the user may still talk over her when barge-in
// is on: clearly louder than her echo, for a third of a second, after her first words.
void VoiceListener::herTurnTick(double now, float level) {
    if (m_liveRequestActive)
        endLiveRequest(true);
    if (!m_wasHerTurn) {
        m_wasHerTurn = true;
        m_herTurnStart = now;
        m_echoFloor = level;
    }
    m_echoFloor += (level - m_echoFloor) * (level > m_echoFloor ? 0.08f : 0.01f);
    if (m_bargeInEnabled) {
        const bool loud = m_speaking.isWearingHeadphones()
                              ? level > std::max(m_echoFloor + 10.0f, -28.0f)
                              : level > -12.0f;
        if (loud && m_speaking.isSpeaking() && now - m_herTurnStart > bargeInGraceSeconds) {
            if (++m_bargeFrames < bargeInTicks)
                return;
            m_bargeFrames = 0;
            m_speaking.stopSpeaking();
            startLiveRequest(); // at once: no echo tail after an interruption
            return;
        }
    }
    m_bargeFrames = std::max(m_bargeFrames - 1, 0);
}

void VoiceListener::startLiveRequest() {
    if (!m_recognizer.isAvailable()) {
        setMicStatus(QStringLiteral("Speech recognizer unavailable"));
        return;
    }
    dropRequest(true);
    // Before the wake phrase only the phrase is listened for, which costs little.
    m_request = openRequest(m_wakeWordMode && !m_handsFree ? SpeechRecognizer::Expecting::WakePhrase
                                                           : SpeechRecognizer::Expecting::Sentence);
    m_tapBox.setRequest(m_request);
    setTranscript({});
    setWakeWordDetected(false);
    m_liveRequestActive = true;
    // Before the wake phrase the companion does not show itself as listening.
    setListening(m_handsFree);
    m_utteranceStart = m_lastTranscriptChange = m_clock();
    m_lastVoiceTime = 0;
}

void VoiceListener::endLiveRequest(bool cancel) {
    dropRequest(cancel);
    m_liveRequestActive = false;
    setListening(false);
}

void VoiceListener::dropRequest(bool cancel) {
    m_tapBox.setRequest(nullptr);
    // A request whose final result is awaited has been ended already.
    if (m_request && !m_finishingSince) {
        if (cancel)
            m_request->cancel();
        else
            m_request->finish();
    }
    m_request.reset();
    m_recording.reset();
    m_finishingSince.reset();
    m_caughtUp = false;
}

std::shared_ptr<RecognitionRequest>
VoiceListener::openRequest(SpeechRecognizer::Expecting expecting) {
    std::shared_ptr<RecognitionRequest> request = m_recognizer.startRequest(expecting);
    if (!m_transcriber)
        return request;
    m_recording = std::make_shared<RecordedRequest>(std::move(request), voiceThreshold);
    return m_recording;
}

QByteArray VoiceListener::recordedSpeech() const {
    return m_recording ? m_recording->speechWav() : QByteArray();
}

void VoiceListener::checkWakeWord(const QString &text) {
    if (!m_wakeWordMode || m_handsFree || m_wakeWordDetected || !UtteranceText::hasWakePhrase(text))
        return;
    setWakeWordDetected(true);
    setListening(true);
    setMicStatus(u"Heard '" + WakeWord::name() + u"' — listening…");
    Q_EMIT wakeHeard();
}

// The user has finished: the request gets the rest of the audio decoded, and its final result
// is the utterance. The decoder may lag behind the microphone, so its partial text can still
// miss the last words.
void VoiceListener::finishUtterance() {
    if (!m_request) {
        completeUtterance();
        return;
    }
    m_finishingSince = m_clock();
    m_tapBox.setRequest(nullptr);
    m_request->finish();
}

void VoiceListener::completeUtterance() {
    const QString text = m_transcript.trimmed();
    const bool heard = m_wakeWordDetected;
    const QByteArray speech = recordedSpeech();
    endLiveRequest(false);
    setWakeWordDetected(false);
    if (text.isEmpty() || UtteranceText::isFiller(text))
        return;
    const bool wakeCommand = m_wakeWordMode && !m_handsFree;
    if (wakeCommand) {
        if (!heard)
            return;
        setMicStatus(wakePrompt());
    }
    setAwaitingReply(true);
    transcribe(text, speech, [this, wakeCommand](const QString &said) {
        if (said.isEmpty()) {
            setAwaitingReply(false); // nothing to answer: the loop listens again
            return;
        }
        if (m_onUtterance)
            m_onUtterance(wakeCommand ? UtteranceText::commandFrom(said) : said);
    });
}

// The one way out of the listener for an utterance: `then` is told the transcriber's text of
// the speech when it gives one (empty when it heard no words), else what the recogniser heard.
// Without a transcriber or recorded speech, at once.
QCoro::Task<> VoiceListener::transcribe(QString heard, QByteArray speech, TextHandler then) {
    if (!m_transcriber || speech.isEmpty()) {
        then(heard);
        co_return;
    }
    const QPointer<VoiceListener> self(this);
    const quint64 continuousEnds = m_continuousEnds;
    const std::optional<QString> said = co_await m_transcriber->transcribe(std::move(speech));
    if (self && self->m_continuousEnds == continuousEnds)
        then(said.value_or(heard));
}

void VoiceListener::onTranscribed(quint64 requestId, const QString &text, bool isFinal) {
    if (!isCurrent(requestId))
        return;
    if (text != m_transcript) {
        setTranscript(text);
        m_lastTranscriptChange = m_clock();
        if (m_liveRequestActive)
            checkWakeWord(text);
    }
    if (!isFinal)
        return;
    if (m_liveRequestActive) {
        completeUtterance();
        return;
    }
    completeDictation(text);
}

// A recogniser that cannot work ends every listening mode with its reason; a failed request of
// a working one gives way to a fresh one in the continuous modes.
void VoiceListener::onFailed(quint64 requestId, const QString &message) {
    if (!isCurrent(requestId))
        return;
    if (m_liveRequestActive && m_recognizer.isAvailable()) {
        endLiveRequest(true); // the loop opens a new one
        return;
    }
    stopAll(message);
}

// A recogniser that never answers must not hold the loop: what it heard is enough. Once it
// has decoded all the audio and its partial text has been still for a moment, the final result
// would say the same, unless the recogniser searches the finished utterance again. A partial
// text that stands still only because the decoder is behind the microphone, as on a busy
// machine, still lacks the last words.
bool VoiceListener::finalOverdue(double now) const {
    const double stableWait = m_recognizer.searchesFinishedUtterance() ? searchedFinalWaitSeconds
                                                                       : stableFinalWaitSeconds;
    return now - *m_finishingSince > finalWaitSeconds ||
           (m_caughtUp && now - *m_finishingSince > stableWait &&
            now - m_lastTranscriptChange > stableWait);
}

// A microphone unplugged or taken away mid-sentence hands over no more audio: listening ends
// with the reason, and what was half heard is not sent.
bool VoiceListener::micLost(double now) {
    if (const quint64 buffers = m_tapBox.buffers(); buffers != m_micBuffers) {
        m_micBuffers = buffers;
        m_lastMicBufferTime = now;
        m_micHasSent = true;
        return false;
    }
    const QString loss = m_tapBox.loss();
    const double patience = m_micHasSent ? micStallSeconds : micFirstAudioSeconds;
    if (loss.isEmpty() && now - m_lastMicBufferTime <= patience)
        return false;
    stopAll(loss.isEmpty() ? QStringLiteral("The microphone stopped sending sound.") : loss);
    return true;
}

void VoiceListener::watchMicFromNow() {
    m_lastMicBufferTime = m_clock();
    m_micBuffers = m_tapBox.buffers();
    m_micHasSent = false;
}

void VoiceListener::stopAll(const QString &status) {
    if (m_handsFree || m_wakeWordMode)
        stopHandsFree();
    else
        stopListening();
    setMicStatus(status);
}

bool VoiceListener::isCurrent(quint64 requestId) const {
    return m_request && m_request->id() == requestId;
}

bool VoiceListener::quietFor(double now, double seconds) const {
    return now - std::max(m_lastVoiceTime, m_lastTranscriptChange) > seconds;
}

void VoiceListener::startLoop() {
    m_loopRunning = true;
    if (!m_manualTicks)
        m_loop.start();
}

void VoiceListener::stopLoop() {
    m_loop.stop();
    m_loopRunning = false;
}

QString VoiceListener::wakePrompt() const {
    return u"Say 'Hey " + WakeWord::name() + u"'…";
}

void VoiceListener::setAwaitingReply(bool awaiting) {
    if (awaiting && !m_awaitingReply)
        m_awaitingSince = m_clock();
    publish(m_awaitingReply, awaiting, &VoiceListener::awaitingReplyChanged);
}

void VoiceListener::showStaged(const QString &transcript, double micLevel) {
    setTranscript(transcript);
    setMicLevel(micLevel);
}

template <typename T>
void VoiceListener::publish(T &field, const T &value, void (VoiceListener::*notify)()) {
    if (field == value)
        return;
    field = value;
    Q_EMIT(this->*notify)();
    Q_EMIT changed();
}

void VoiceListener::setListening(bool listening) {
    publish(m_isListening, listening, &VoiceListener::isListeningChanged);
}

void VoiceListener::setTranscript(const QString &text) {
    publish(m_transcript, text, &VoiceListener::recognizedTranscriptChanged);
}

void VoiceListener::setHandsFree(bool on) {
    publish(m_handsFree, on, &VoiceListener::handsFreeChanged);
}

void VoiceListener::setWakeWordMode(bool on) {
    publish(m_wakeWordMode, on, &VoiceListener::wakeWordModeChanged);
}

void VoiceListener::setWakeWordDetected(bool detected) {
    publish(m_wakeWordDetected, detected, &VoiceListener::wakeWordDetectedChanged);
}

void VoiceListener::setMicLevel(double level) {
    publish(m_micLevel, level, &VoiceListener::micLevelChanged);
}

void VoiceListener::setMicStatus(const QString &status) {
    publish(m_micStatus, status, &VoiceListener::micStatusChanged);
}
