#pragma once

#include "voice/MicInput.h"
#include "voice/SpeakingSide.h"
#include "voice/SpeechRecognizer.h"
#include "voice/VoiceListener.h"

#include <QStringList>
#include <memory>

// A recogniser whose results the test speaks; it remembers every request and how it ended.
class ScriptedRecognizer : public SpeechRecognizer {
public:
    struct Request : RecognitionRequest {
        enum class State { Open, Finished, Cancelled };
        using RecognitionRequest::RecognitionRequest;
        void append(const qint16 *, qsizetype count) override { samples += count; }
        void finish() override { state = State::Finished; }
        void cancel() override { state = State::Cancelled; }
        State state = State::Open;
        qsizetype samples = 0;
        bool finalGiven = false;
        Expecting expecting = Expecting::Sentence;
    };

    bool available = true;
    bool searchesAgain = false;
    // Like a decoder that has caught up: a finished request's final result is its last text.
    bool finalsOnFinish = true;
    QList<std::shared_ptr<Request>> requests;

    bool isAvailable() const override { return available; }
    bool searchesFinishedUtterance() const override { return searchesAgain; }
    std::shared_ptr<RecognitionRequest> startRequest(Expecting expecting) override {
        requests.append(std::make_shared<Request>(quint64(requests.size() + 1)));
        requests.last()->expecting = expecting;
        m_heard.clear();
        return requests.last();
    }
    // The final result of a request finished since the last call, when finals come by themselves.
    void deliverFinal() {
        const auto request = last();
        if (!finalsOnFinish || !request || request->state != Request::State::Finished ||
            request->finalGiven)
            return;
        request->finalGiven = true;
        Q_EMIT transcribed(request->id(), m_heard, true);
    }
    // The newest request, or null.
    std::shared_ptr<Request> last() const { return requests.isEmpty() ? nullptr : requests.last(); }
    bool lastIsOpen() const { return last() && last()->state == Request::State::Open; }
    void hear(const QString &text, bool isFinal = false) {
        m_heard = text;
        last()->finalGiven = isFinal;
        Q_EMIT transcribed(last()->id(), text, isFinal);
    }
    // Says that the newest request's audio has all been decoded, its final result still due.
    void catchUp() { Q_EMIT caughtUp(last()->id()); }

private:
    QString m_heard;
};

class ScriptedMic : public MicInput {
public:
    std::optional<Failure> failure;
    bool running = false;

    std::optional<Failure> start(MicTapBox &) override {
        running = !failure;
        return failure;
    }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
};

class ScriptedSpeaker : public SpeakingSide {
public:
    explicit ScriptedSpeaker(const double &now)
        : m_now(now) {}
    bool speaking = false;
    bool preparing = false;
    bool headphones = false;
    double endedAt = 0;
    int stops = 0;

    bool isSpeaking() const override { return speaking; }
    bool isPreparingVoice() const override { return preparing; }
    double speechEndedAt() const override { return endedAt; }
    bool isWearingHeadphones() const override { return headphones; }
    void stopSpeaking() override {
        ++stops;
        if (speaking)
            endedAt = m_now;
        speaking = preparing = false;
    }

private:
    const double &m_now;
};

// A listener on a clock that moves only when the test runs the loop.
struct ListeningRig {
    double now = 1000;
    ScriptedMic mic;
    ScriptedRecognizer recognizer;
    ScriptedSpeaker speaker{now};
    VoiceListener listener{mic, recognizer, speaker, [this] { return now; }};
    QStringList sent;

    ListeningRig() { listener.setManualTicks(true); }

    VoiceListener::TextHandler send() {
        return [this](const QString &text) { sent.append(text); };
    }

    // Runs the 30 Hz loop for `seconds` with the microphone at `level` dBFS.
    void run(double seconds, float level = -70) {
        for (int tick = 0; tick < qRound(seconds * VoiceListener::ticksPerSecond); ++tick) {
            now += 1.0 / VoiceListener::ticksPerSecond;
            listener.tapBox().storeLevel(level);
            listener.tick();
            recognizer.deliverFinal();
        }
    }
};
