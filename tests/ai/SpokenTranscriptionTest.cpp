// A sentence spoken into the test desktop's virtual microphone, heard on the real parts
// (MicCapture, PocketSphinx with the test grammar, the listener's own loop) and heard again by
// Gemini on the loopback server before it is sent.
#include "AIClientFixture.h"
#include "ai/CloudTranscriber.h"
#include "voice/MicrophoneRig.h"
#include "voice/SpokenAudio.h"

#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SpokenTranscriptionTest : public AIClientFixture, protected MicrophoneRig {
protected:
    // Says the sentence in live mode and returns what was sent.
    QStringList say(const QString &sentence) {
        sent.clear();
        listener.setAwaitingReply(false);
        SpokenAudio::playIntoMicrophone(sentence);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !sent.isEmpty(); }, 30000));
        return sent;
    }
};

} // namespace

TEST_F(SpokenTranscriptionTest, TheServicesTextIsSentAndTheRecognisersWhenTheServiceFails) {
    const auto client = makeClient(
        {{"apiKey", googleKey}, {"modelName", "hears"}, {"fallbackModels", QJsonArray{}}});
    CloudTranscriber transcriber(*client);
    listener.setTranscriber(&transcriber);
    listener.startHandsFree(send());
    ASSERT_TRUE(mic.isRunning());

    server.enqueue(geminiPath("hears"), geminiReply("Turn on the lights, please."));
    EXPECT_EQ(say("turn on the lights"), QStringList{"Turn on the lights, please."});
    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray wav =
        QByteArray::fromBase64(server.requests()
                                   .first()
                                   .jsonBody()["contents"][0]["parts"][1]["inlineData"]["data"]
                                   .toString()
                                   .toLatin1());
    const double seconds = (wav.size() - 44) / 2.0 / 16000;
    EXPECT_GT(seconds, 0.6) << "the whole sentence";
    EXPECT_LT(seconds, 4.0) << "not the silence before it";

    server.enqueue(geminiPath("hears"), geminiError(503, "overloaded"));
    EXPECT_EQ(say("turn on the lights"), QStringList{"turn on the lights"});
    listener.stopHandsFree();
}
