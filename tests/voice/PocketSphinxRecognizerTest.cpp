#include "voice/PocketSphinxRecognizer.h"

#include "SpokenAudio.h"
#include "characters/CharacterTesting.h"
#include "voice/UtteranceText.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct Result {
    quint64 request;
    QString text;
    bool isFinal;
};

class PocketSphinxRecognizerTest : public testing::Test {
protected:
    PocketSphinxRecognizer recognizer{
        {PocketSphinxDecoder::installedModelFolder(), SpokenAudio::testGrammar()}};
    QList<Result> results;

    void SetUp() override {
        forgetStoredCharacter();
        QObject::connect(&recognizer, &SpeechRecognizer::transcribed,
                         [this](quint64 id, const QString &text, bool isFinal) {
                             results.append({id, text, isFinal});
                         });
    }

    // Appends the audio the way the microphone does, in buffers of 1024 samples.
    static void feed(RecognitionRequest &request, const std::vector<qint16> &audio) {
        for (size_t at = 0; at < audio.size(); at += 1024)
            request.append(audio.data() + at, qsizetype(std::min<size_t>(1024, audio.size() - at)));
    }

    bool waitForFinal(quint64 request) {
        QSignalSpy spy(&recognizer, &SpeechRecognizer::transcribed);
        for (int round = 0; round < 40; ++round) {
            for (const Result &result : results)
                if (result.request == request && result.isFinal)
                    return true;
            spy.wait(500);
        }
        return false;
    }
};

} // namespace

TEST_F(PocketSphinxRecognizerTest, TranscribesASentenceWithPartialsAndOneFinalResult) {
    ASSERT_TRUE(recognizer.isAvailable());
    const auto request = recognizer.startRequest(SpeechRecognizer::Expecting::Sentence);
    feed(*request, SpokenAudio::samples("hello nalia what is the weather today"));
    request->finish();
    ASSERT_TRUE(waitForFinal(request->id()));

    EXPECT_EQ(results.last().text, "hello nalia what is the weather today");
    EXPECT_GE(results.size(), 2) << "partial results arrive while the audio is decoded";
    for (const Result &result : results.first(results.size() - 1))
        EXPECT_FALSE(result.isFinal);
}

TEST_F(PocketSphinxRecognizerTest, ACancelledRequestGivesNoFinalAndTheNextOneIsHeardAlone) {
    const auto dropped = recognizer.startRequest(SpeechRecognizer::Expecting::Sentence);
    feed(*dropped, SpokenAudio::samples("play some music"));
    dropped->cancel();
    const auto next = recognizer.startRequest(SpeechRecognizer::Expecting::Sentence);
    feed(*next, SpokenAudio::samples("turn on the lights"));
    next->finish();
    ASSERT_TRUE(waitForFinal(next->id()));

    EXPECT_EQ(results.last().text, "turn on the lights");
    for (const Result &result : results)
        EXPECT_FALSE(result.request == dropped->id() && result.isFinal);
}

TEST_F(PocketSphinxRecognizerTest, TheWakePhraseIsSpottedAfterAnySilenceAndTheRequestAfterItKept) {
    struct Case {
        int silentSeconds; // of exact zeros, as the virtual or a muted microphone gives
        QString said;
        QString heardEnd; // empty: nothing is for her
    };
    const QList<Case> cases = {
        {0, "hey nalia set a timer for five seconds", "nalia set a timer for five seconds"},
        {20, "hello nalia what is the weather today", "nalia what is the weather today"},
        {20, "turn on the lights", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said.toStdString() + " after " + std::to_string(c.silentSeconds) + " s");
        const auto request = recognizer.startRequest(SpeechRecognizer::Expecting::WakePhrase);
        feed(*request, std::vector<qint16>(c.silentSeconds * RecognitionRequest::sampleRate));
        feed(*request, SpokenAudio::samples(c.said));
        request->finish();
        ASSERT_TRUE(waitForFinal(request->id()));
        const QString heard = results.last().text;
        if (c.heardEnd.isEmpty())
            EXPECT_EQ(heard, "");
        else
            EXPECT_TRUE(UtteranceText::hasWakePhrase(heard) && heard.endsWith(c.heardEnd))
                << heard.toStdString();
    }
}

TEST(PocketSphinxRecognizer, AMissingModelIsReportedAndMakesItUnavailable) {
    PocketSphinxRecognizer recognizer{{QStringLiteral("/nonexistent/model"), {}}};
    EXPECT_FALSE(recognizer.isAvailable());
}
