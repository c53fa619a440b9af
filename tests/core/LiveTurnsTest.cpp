// Live mode as a user has it: sentences spoken into the test desktop's microphone, replies from
// the fake Gemini service spoken by the system voice, turn after turn.
#include "ControllerFixture.h"

#include "../voice/SpokenAudio.h"
#include "platform/Preferences.h"

#include <QJsonArray>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class LiveTurnsTest : public ControllerFixture {
protected:
    void SetUp() override {
        makeClient({{"provider", "Google Gemini"},
                    {"apiKey", key},
                    {"modelName", model},
                    {"fallbackModels", QJsonArray()},
                    {"ttsEnabled", false}});
        Preferences::standard().setString("nalia.backupEngine", "system");
        SpokenAudio::useTestGrammarInTheApp();
        start();
        speech->setVoiceEnabled(true);
        speech->setSilenceSeconds(0.8);
    }
    void TearDown() override { speech->listener()->stopHandsFree(); }

    qsizetype turns(bool fromUser) const {
        return std::count_if(controller->messages().cbegin(), controller->messages().cend(),
                             [fromUser](const ChatMessage &m) { return m.isUser == fromUser; });
    }
};

} // namespace

// Each turn: she listens, hears the sentence, sends it, speaks the short reply and listens
// again; the tenth turn goes as the first did.
TEST_F(LiveTurnsTest, LiveModeSurvivesTenTurns) {
    server.setDefault(streamPath(model), FakeHttpResponse::sse(sseEvent("[Happy] Sure thing.")));
    const QStringList sentences = {"tell me a joke", "play some music", "turn on the lights",
                                   "what is the weather today"};
    controller->toggleLive();
    ASSERT_TRUE(speech->listener()->handsFree());
    const qsizetype repliesBefore = turns(false);
    for (int turn = 0; turn < 10; ++turn) {
        SCOPED_TRACE(turn + 1);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return speech->listener()->isListening() && !speech->isSpeaking(); }, 15000));
        const qsizetype heard = turns(true);
        SpokenAudio::playIntoMicrophone(sentences.at(turn % sentences.size()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return turns(true) > heard; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return speech->isSpeaking(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !speech->isSpeaking(); }, 10000));
        EXPECT_EQ(speech->lastSpokenText(), "Sure thing.");
    }
    EXPECT_EQ(turns(false) - repliesBefore, 10);
    EXPECT_TRUE(speech->listener()->handsFree());
    EXPECT_TRUE(QTest::qWaitFor([&] { return speech->listener()->isListening(); }, 15000));
}
