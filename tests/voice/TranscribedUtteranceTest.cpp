#include "ListeningRig.h"
#include "characters/CharacterTesting.h"
#include "platform/WavFormat.h"
#include "voice/RecordedRequest.h"
#include "voice/UtteranceTranscriber.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDeadlineTimer>
#include <QPromise>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Answer = std::optional<QString>;

// A transcription service whose answers the test gives; it keeps every file it was asked about.
class ScriptedTranscriber : public UtteranceTranscriber {
public:
    QList<QByteArray> files;
    // How many answers the listener has been handed.
    int handed = 0;

    // Like the real services, which give up after a while, it never leaves a caller waiting: a
    // question still open when it goes is answered with nothing while the caller can still be
    // told. A dropped promise would cancel its future and resume the caller later, in another
    // test, with no answer to read and this object gone.
    ~ScriptedTranscriber() override {
        if (isWaiting())
            answer(std::nullopt);
    }

    QCoro::Task<Answer> transcribe(QByteArray wav) override {
        files.append(wav);
        m_answer = std::make_shared<QPromise<Answer>>();
        m_answer->start();
        QFuture<Answer> future = m_answer->future();
        const Answer answer = co_await future;
        ++handed;
        co_return answer;
    }
    // The answer reaches the listener through the event loop.
    void answer(const Answer &text) {
        const int before = handed;
        m_answer->addResult(text);
        m_answer->finish();
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && handed == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_GT(handed, before);
    }

private:
    bool isWaiting() const { return m_answer && !m_answer->future().isFinished(); }

    std::shared_ptr<QPromise<Answer>> m_answer;
};

constexpr int buffer = 1024;
constexpr qsizetype wavHeader = 44;

class TranscribedUtteranceTest : public testing::Test, protected ListeningRig {
protected:
    ScriptedTranscriber transcriber;

    void SetUp() override {
        forgetStoredCharacter();
        listener.setSilenceSeconds(1.8);
        listener.setTranscriber(&transcriber);
    }

    // Buffers of the microphone into the open request: a tone, or silence at amplitude 0.
    void feed(double seconds, int amplitude) {
        const auto request = listener.tapBox().request();
        ASSERT_TRUE(request);
        std::array<qint16, buffer> samples{};
        for (int i = 0; i < buffer; ++i)
            samples[i] = qint16(amplitude * std::sin(i * 0.3));
        for (int n = 0; n < qRound(seconds * RecognitionRequest::sampleRate / buffer); ++n)
            request->append(samples.data(), buffer);
    }
    // After a second of silence, the user says `text` for a second and falls silent until the
    // utterance ends.
    void say(const QString &text) {
        feed(1.0, 0);
        feed(1.0, 8000);
        recognizer.hear(text);
        run(1.0, -20);
        run(2.0);
    }
    void answer(const Answer &text) { transcriber.answer(text); }
};

} // namespace

TEST_F(TranscribedUtteranceTest, TheServicesTextIsSentAndTheRecognisersShowsMeanwhile) {
    struct Case {
        bool wakeWord;
        QString heard;
        Answer said;
        QStringList sent;
        bool awaiting;
    };
    const QList<Case> cases = {
        {false, "tell me a duly", "Tell me a joke.", {"Tell me a joke."}, true},
        {false, "tell me a duly", std::nullopt, {"tell me a duly"}, true},
        {false, "tell me a duly", "", {}, false},
        {true,
         "hey nalia set time",
         "So, hey Nalia, set a timer.",
         {"hey Nalia, set a timer."},
         true},
        {true, "hey nalia set time", "", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heard.toStdString() + " / " + c.said.value_or("(none)").toStdString());
        sent.clear();
        transcriber.files.clear();
        c.wakeWord ? listener.startWakeWordMode(send()) : listener.startHandsFree(send());
        run(1.0 / 30);
        say(c.heard);
        ASSERT_EQ(transcriber.files.size(), 1);
        EXPECT_TRUE(sent.isEmpty()) << "nothing goes before the service has answered";
        EXPECT_EQ(listener.recognizedTranscript(), c.heard);
        EXPECT_TRUE(listener.awaitingReply());
        run(1.0);
        EXPECT_EQ(recognizer.requests.size(), 1 + (&c - cases.data())) << "no new request";

        answer(c.said);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(listener.awaitingReply(), c.awaiting);
        listener.stopHandsFree();
    }
}

TEST_F(TranscribedUtteranceTest, TheServiceHearsTheSpeechFromItsStartAsSixteenKilohertzWav) {
    listener.startHandsFree(send());
    run(1.0 / 30);
    say("what is the weather");
    ASSERT_EQ(transcriber.files.size(), 1);
    const QByteArray wav = transcriber.files.first();
    EXPECT_TRUE(WavFormat::isWave(wav));
    const auto field = [&wav](int offset) {
        return qFromLittleEndian<quint32>(wav.data() + offset);
    };
    EXPECT_EQ(field(22) & 0xffff, 1u) << "channels";
    EXPECT_EQ(field(24), 16000u) << "sample rate";
    // A second of silence before the speech leaves only the lead-in.
    const qsizetype speechSamples = qRound(1.0 * 16000 / buffer) * buffer;
    EXPECT_EQ(wav.size(), wavHeader + (RecordedRequest::leadInSamples + speechSamples) * 2);
}

TEST_F(TranscribedUtteranceTest, PushToTalkSendsTheServicesTextWhicheverWayItEnds) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "second press" : "silence");
        sent.clear();
        listener.toggleListening(send());
        feed(1.0, 8000);
        recognizer.hear("duly and ah");
        run(0.5, -20);
        if (byKey)
            listener.toggleListening(send());
        else
            run(2.0);
        ASSERT_EQ(transcriber.files.size(), 1);
        EXPECT_FALSE(listener.isListening());
        answer("Play some music");
        EXPECT_EQ(sent, QStringList{"Play some music"});
        transcriber.files.clear();
    }
}

TEST_F(TranscribedUtteranceTest, NoSpeechOrTooMuchOfItIsNotSentToTheService) {
    const QList<std::pair<double, int>> cases = {{0.0, 8000}, {2.0, 0}, {31.0, 8000}};
    for (const auto &[seconds, amplitude] : cases) {
        SCOPED_TRACE(QString::number(seconds).toStdString() + " s at " + std::to_string(amplitude));
        sent.clear();
        listener.toggleListening(send());
        feed(seconds, amplitude);
        recognizer.hear("what the recogniser heard");
        listener.toggleListening(send());
        EXPECT_TRUE(transcriber.files.isEmpty());
        EXPECT_EQ(sent, QStringList{"what the recogniser heard"});
    }
}

TEST_F(TranscribedUtteranceTest, AnAnswerAfterTheModeWasSwitchedOffIsDropped) {
    listener.startHandsFree(send());
    run(1.0 / 30);
    say("open the calculator");
    ASSERT_EQ(transcriber.files.size(), 1);
    listener.stopHandsFree();
    answer("Open the calculator.");
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(listener.awaitingReply());
}
