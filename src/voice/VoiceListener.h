#pragma once

#include "voice/MicTapBox.h"
#include "voice/SpeechRecognizer.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class MicInput;
class RecordedRequest;
class SpeakingSide;
class UtteranceTranscriber;

// The listening side of the companion: push-to-talk dictation and the two continuous modes,
// wake word and hands-free live mode, with their 30 Hz loop (end of speech by our own silence
// timer, the echo tail after her speech, the wait for a reply, the 50 s cap, barge-in). Runs on
// the main thread; only the microphone works elsewhere, through the tap box.
class VoiceListener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The listener belongs to the speech manager")

    Q_PROPERTY(bool isListening READ isListening NOTIFY isListeningChanged)
    Q_PROPERTY(
        QString recognizedTranscript READ recognizedTranscript NOTIFY recognizedTranscriptChanged)
    Q_PROPERTY(bool handsFree READ handsFree NOTIFY handsFreeChanged)
    Q_PROPERTY(bool wakeWordMode READ wakeWordMode NOTIFY wakeWordModeChanged)
    Q_PROPERTY(bool wakeWordDetected READ wakeWordDetected NOTIFY wakeWordDetectedChanged)
    Q_PROPERTY(double micLevel READ micLevel NOTIFY micLevelChanged)
    Q_PROPERTY(QString micStatus READ micStatus NOTIFY micStatusChanged)
    // Set while her reply to the last utterance is awaited; the speech chain clears it when the
    // reply starts to play.
    Q_PROPERTY(
        bool awaitingReply READ awaitingReply WRITE setAwaitingReply NOTIFY awaitingReplyChanged)

public:
    using TextHandler = std::function<void(const QString &)>;
    using Clock = std::function<double()>; // monotonic seconds

    static constexpr int ticksPerSecond = 30;
    static constexpr double maxUtteranceSeconds = 50.0;
    static constexpr double echoTailSeconds = 0.4;
    static constexpr double replyWaitSeconds = 8.0;
    static constexpr double strayTalkSeconds = 2.5;
    static constexpr float voiceThreshold = -42.0f;
    static constexpr double bargeInGraceSeconds = 1.2;
    static constexpr int bargeInTicks = 10;
    static constexpr double finalWaitSeconds = 5.0;
    // How long a final result is awaited once the partial text has stopped changing: the
    // decoder has caught up and its final result would say the same.
    static constexpr double stableFinalWaitSeconds = 0.5;
    // The same when the recogniser searches the finished utterance again: that search has to
    // run first, and its result may differ from the partial text.
    static constexpr double searchedFinalWaitSeconds = 2.0;
    // A running microphone that hands over no audio for this long has gone.
    static constexpr double micStallSeconds = 2.0;
    // A device just opened may take longer to hand over its first audio: a headset switching
    // to its microphone, or a sound server on a busy machine.
    static constexpr double micFirstAudioSeconds = 6.0;

    VoiceListener(MicInput &mic, SpeechRecognizer &recognizer, SpeakingSide &speaking, Clock clock,
                  QObject *parent = nullptr);
    ~VoiceListener() override;

    // Tests drive the loop themselves, one tick() per step of their clock.
    void setManualTicks(bool manual) { m_manualTicks = manual; }
    void tick();

    // Push-to-talk: ends live mode when it runs; stops a running dictation and hands its
    // non-blank transcript to `onComplete`; otherwise starts one.
    void toggleListening(TextHandler onComplete);
    void startListening(TextHandler onComplete);
    void stopListening();

    // Continuous modes.
    void startHandsFree(TextHandler onUtterance);
    void startWakeWordMode(TextHandler onUtterance);
    void stopWakeWordMode();
    void stopHandsFree();

    bool isListening() const { return m_isListening; }
    QString recognizedTranscript() const { return m_transcript; }
    bool handsFree() const { return m_handsFree; }
    bool wakeWordMode() const { return m_wakeWordMode; }
    bool wakeWordDetected() const { return m_wakeWordDetected; }
    double micLevel() const { return m_micLevel; }
    QString micStatus() const { return m_micStatus; }
    bool awaitingReply() const { return m_awaitingReply; }
    void setAwaitingReply(bool awaiting);

    bool bargeInEnabled() const { return m_bargeInEnabled; }
    void setBargeInEnabled(bool enabled) { m_bargeInEnabled = enabled; }
    double silenceSeconds() const { return m_silenceSeconds; }
    void setSilenceSeconds(double seconds) { m_silenceSeconds = seconds; }

    // With a transcriber, each utterance's speech is recorded and the transcriber's text is sent
    // in place of the recogniser's, which shows meanwhile. Not owned; null for none.
    void setTranscriber(UtteranceTranscriber *transcriber) { m_transcriber = transcriber; }

    // A staged screenshot scene: the transcript and level the views show, with no microphone or
    // recogniser behind them.
    void showStaged(const QString &transcript, double micLevel);

    MicTapBox &tapBox() { return m_tapBox; }
    // The loop runs only while something listens.
    bool isLooping() const { return m_loopRunning; }

Q_SIGNALS:
    // Any of the published values above changed, after its own signal.
    void changed();
    void isListeningChanged();
    void recognizedTranscriptChanged();
    void handsFreeChanged();
    void wakeWordModeChanged();
    void wakeWordDetectedChanged();
    void micLevelChanged();
    void micStatusChanged();
    void awaitingReplyChanged();
    // The wake phrase was heard: the cue sound plays.
    void wakeHeard();

private:
    void beginDictation(TextHandler onComplete);
    void dictationTick(double now, float level);
    void completeDictation(const QString &text);
    void beginContinuous(bool handsFreeCall);
    void liveTick(double now, float level);
    void listenTick(double now, float level);
    void herTurnTick(double now, float level);
    void startLiveRequest();
    void endLiveRequest(bool cancel);
    void dropRequest(bool cancel);
    void checkWakeWord(const QString &text);
    void finishUtterance();
    void completeUtterance();
    std::shared_ptr<RecognitionRequest> openRequest(SpeechRecognizer::Expecting expecting);
    QByteArray recordedSpeech() const;
    QCoro::Task<> transcribe(QString heard, QByteArray speech, TextHandler then);
    void onTranscribed(quint64 requestId, const QString &text, bool isFinal);
    void onFailed(quint64 requestId, const QString &message);
    bool finalOverdue(double now) const;
    bool micLost(double now);
    void watchMicFromNow();
    void stopAll(const QString &status);
    bool isCurrent(quint64 requestId) const;
    bool quietFor(double now, double seconds) const;
    void startLoop();
    void stopLoop();
    QString wakePrompt() const;

    void setListening(bool listening);
    void setTranscript(const QString &text);
    void setHandsFree(bool on);
    void setWakeWordMode(bool on);
    void setWakeWordDetected(bool detected);
    void setMicLevel(double level);
    void setMicStatus(const QString &status);
    template <typename T>
    void publish(T &field, const T &value, void (VoiceListener::*notify)());

    MicInput &m_mic;
    SpeechRecognizer &m_recognizer;
    SpeakingSide &m_speaking;
    Clock m_clock;
    MicTapBox m_tapBox;
    QTimer m_loop;
    bool m_loopRunning = false;
    bool m_manualTicks = false;

    bool m_isListening = false;
    QString m_transcript;
    bool m_handsFree = false;
    bool m_wakeWordMode = false;
    bool m_wakeWordDetected = false;
    double m_micLevel = 0;
    QString m_micStatus;
    bool m_awaitingReply = false;
    bool m_bargeInEnabled = false;
    double m_silenceSeconds = 1.8;

    std::shared_ptr<RecognitionRequest> m_request;
    // The open request's recording, when there is a transcriber.
    std::shared_ptr<RecordedRequest> m_recording;
    UtteranceTranscriber *m_transcriber = nullptr;
    // Counts the ends of the continuous modes: a transcription that outlives its mode is dropped.
    quint64 m_continuousEnds = 0;
    TextHandler m_dictationComplete;
    TextHandler m_onUtterance;
    bool m_liveRequestActive = false;
    // When the open request was finished and its final result became due; none before.
    std::optional<double> m_finishingSince;
    double m_utteranceStart = 0;
    double m_lastTranscriptChange = 0;
    double m_lastVoiceTime = 0;
    bool m_caughtUp = false; // the finishing request's audio has all been decoded
    quint64 m_micBuffers = 0;
    double m_lastMicBufferTime = 0;
    bool m_micHasSent = false; // the microphone has handed over audio since it was opened
    double m_awaitingSince = 0;
    bool m_wasHerTurn = false;
    double m_herTurnStart = 0;
    float m_echoFloor = -60.0f;
    int m_bargeFrames = 0;
};
