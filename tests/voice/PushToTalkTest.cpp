#include "ListeningRig.h"
#include "characters/CharacterTesting.h"

#include <gtest/gtest.h>

namespace {

using State = ScriptedRecognizer::Request::State;

class PushToTalkTest : public testing::Test, protected ListeningRig {
protected:
    void SetUp() override {
        forgetStoredCharacter();
        recognizer.finalsOnFinish = false; // each test gives the final result itself
    }
    void toggle() { listener.toggleListening(send()); }
};

} // namespace

TEST_F(PushToTalkTest, TwoCommandsOverSilenceSendNothingAndLeaveEverythingIdle) {
    toggle();
    EXPECT_TRUE(listener.isListening());
    EXPECT_TRUE(mic.running);
    run(3.0);
    toggle();

    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(listener.isListening());
    EXPECT_FALSE(mic.running);
    EXPECT_FALSE(listener.isLooping());
    EXPECT_EQ(recognizer.last()->state, State::Cancelled);
}

TEST_F(PushToTalkTest, TheSecondCommandSendsTheTranscriptAsHeardUnlessItIsBlank) {
    const QList<std::pair<QString, QStringList>> cases = {
        {"  turn on the lights", {"  turn on the lights"}},
        {" \n\t ", {}},
        {"", {}},
    };
    for (const auto &[transcript, expected] : cases) {
        sent.clear();
        toggle();
        recognizer.hear(transcript);
        toggle();
        EXPECT_EQ(sent, expected) << transcript.toStdString();
    }
}

TEST_F(PushToTalkTest, AFinalResultSendsOnceAndALateResultNeverSendsAgain) {
    toggle();
    const auto first = recognizer.last();
    recognizer.hear("play some");
    recognizer.hear("play some music", true);
    EXPECT_EQ(sent, QStringList{"play some music"});
    EXPECT_FALSE(listener.isListening());

    toggle();
    EXPECT_EQ(recognizer.requests.size(), 2) << "the next command starts a new dictation";
    Q_EMIT recognizer.transcribed(first->id(), "play some music", true);
    Q_EMIT recognizer.failed(first->id(), "late");
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(listener.isListening());
}

TEST_F(PushToTalkTest, TheUsersSilenceEndsTheDictationThroughTheFinalResult) {
    listener.setSilenceSeconds(1.8);
    toggle();
    run(4.0); // nothing said yet: a dictation waits for the user
    EXPECT_TRUE(recognizer.lastIsOpen());

    recognizer.hear("what is the weather");
    run(1.0, -20);
    run(1.7);
    EXPECT_TRUE(recognizer.lastIsOpen());
    run(0.2);
    EXPECT_EQ(recognizer.last()->state, State::Finished);
    EXPECT_TRUE(sent.isEmpty()) << "the final result is what is sent";

    recognizer.hear("what is the weather today", true);
    EXPECT_EQ(sent, QStringList{"what is the weather today"});
}

TEST_F(PushToTalkTest, ARecognitionErrorEndsTheDictationWithoutSending) {
    toggle();
    recognizer.hear("turn on");
    Q_EMIT recognizer.failed(recognizer.last()->id(), "decoder error");
    EXPECT_FALSE(listener.isListening());
    EXPECT_FALSE(mic.running);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(PushToTalkTest, ASilentMicrophoneOrAFailingOneEndsTheDictationWithItsReason) {
    toggle();
    run(VoiceListener::maxUtteranceSeconds + 0.1);
    EXPECT_EQ(listener.micStatus(), "Nothing was heard: is the microphone muted?");
    EXPECT_FALSE(listener.isListening());
    EXPECT_FALSE(mic.running);

    toggle();
    EXPECT_EQ(listener.micStatus(), "");
    recognizer.hear("take a note");
    recognizer.available = false;
    Q_EMIT recognizer.failed(recognizer.last()->id(), "The speech model could not be loaded");
    EXPECT_EQ(listener.micStatus(), "The speech model could not be loaded");
    EXPECT_FALSE(listener.isListening());
    run(3.0);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(PushToTalkTest, TheCommandEndsLiveModeButTurnsWakeWordModeIntoADictation) {
    listener.startHandsFree(send());
    toggle();
    EXPECT_FALSE(listener.handsFree());
    EXPECT_FALSE(listener.isListening());
    EXPECT_FALSE(mic.running);

    listener.startWakeWordMode(send());
    run(0.1);
    toggle();
    EXPECT_FALSE(listener.wakeWordMode());
    EXPECT_TRUE(listener.isListening());
    EXPECT_TRUE(mic.running);
    EXPECT_EQ(recognizer.requests[recognizer.requests.size() - 2]->state, State::Cancelled);
}

TEST_F(PushToTalkTest, TheCommandStopsHerSpeech) {
    speaker.speaking = true;
    toggle();
    EXPECT_EQ(speaker.stops, 1);
    EXPECT_FALSE(speaker.speaking);
}

TEST_F(PushToTalkTest, WithoutARecogniserTheMicrophoneRunsAndNothingIsSent) {
    recognizer.available = false;
    toggle();
    EXPECT_TRUE(listener.isListening());
    EXPECT_TRUE(recognizer.requests.isEmpty());
    toggle();
    EXPECT_TRUE(sent.isEmpty());
}

// A recogniser that searches the finished utterance again for a command sentence is given the
// time for that search even though its partial text stands still.
TEST_F(PushToTalkTest, AFinalResultSearchedAgainIsAwaitedPastAStillPartialText) {
    recognizer.searchesAgain = true;
    listener.setSilenceSeconds(0.8);
    toggle();
    recognizer.hear("to uganda on we'll get");
    run(0.9);
    ASSERT_EQ(recognizer.last()->state, State::Finished);
    recognizer.catchUp();
    run(VoiceListener::stableFinalWaitSeconds + 0.5);
    EXPECT_TRUE(sent.isEmpty());
    recognizer.hear("take a note buy milk", true);
    EXPECT_EQ(sent, QStringList{"take a note buy milk"});

    // It too is not awaited for ever.
    sent.clear();
    toggle();
    recognizer.hear("play some music");
    run(0.9);
    recognizer.catchUp();
    run(VoiceListener::searchedFinalWaitSeconds + 0.1);
    EXPECT_EQ(sent, QStringList{"play some music"});
}
