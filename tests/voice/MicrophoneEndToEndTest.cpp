// The listener on the real parts, sentences spoken into the test desktop's microphone.
#include "MicrophoneRig.h"
#include "SpokenAudio.h"
#include "support/DesktopFixtures.h"
#include "support/TestSupport.h"
#include "voice/UtteranceText.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MicrophoneEndToEndTest : public testing::Test, protected MicrophoneRig {
protected:
    // Lets the loop run on for a while, so that a second send would show.
    static void settle(int milliseconds) { QTest::qWait(milliseconds); }
};

// A copy of the speech model whose every file is there but empty, as a broken install leaves it.
struct EmptyModelCopy {
    QTemporaryDir folder;

    EmptyModelCopy() {
        QDir(folder.path()).mkpath("en-us");
        for (const char *file :
             {"en-us/mdef", "en-us/means", "en-us/variances", "en-us/transition_matrices",
              "en-us/feat.params", "en-us/noisedict", "en-us/sendump", "en-us.lm.bin",
              "cmudict-en-us.dict"})
            TestSupport::writeFile(folder.filePath(file), {});
    }
};

// The copy is a base before the rig, so that it is made before the rig is handed its path.
class BrokenModelEndToEndTest : public testing::Test,
                                protected EmptyModelCopy,
                                protected MicrophoneRig {
protected:
    BrokenModelEndToEndTest()
        : MicrophoneRig(folder.path()) {}
};

} // namespace

TEST_F(BrokenModelEndToEndTest, ASpeechModelThatWillNotLoadEndsTheDictationAndSendsNothing) {
    listener.toggleListening(send());
    SpokenAudio::playIntoMicrophone("take a note buy milk");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !listener.isListening(); }, 10000));
    EXPECT_EQ(listener.micStatus(),
              "The speech model is damaged: " + folder.filePath("en-us/mdef"));
    EXPECT_FALSE(mic.isRunning());
    EXPECT_FALSE(recognizer.isAvailable());

    // Live mode, tried again, says the recogniser cannot hear and sends nothing.
    listener.startHandsFree(send());
    SpokenAudio::playIntoMicrophone("play some music");
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return listener.micStatus() == "Speech recognizer unavailable"; }, 5000));
    EXPECT_FALSE(listener.isListening());
    listener.stopHandsFree();
    EXPECT_FALSE(mic.isRunning());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(MicrophoneEndToEndTest, LiveModeSendsASpokenSentenceOnce) {
    listener.startHandsFree(send());
    ASSERT_EQ(listener.micStatus(), "Live mode on");
    ASSERT_TRUE(mic.isRunning());
    SpokenAudio::playIntoMicrophone("turn on the lights");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sent.isEmpty(); }, 30000));
    settle(1500);
    EXPECT_EQ(sent, QStringList{"turn on the lights"});

    listener.stopHandsFree();
    EXPECT_EQ(listener.micStatus(), "");
    EXPECT_EQ(listener.micLevel(), 0);
    EXPECT_FALSE(mic.isRunning());
    EXPECT_FALSE(listener.isLooping());
}

TEST_F(MicrophoneEndToEndTest, AMicrophoneThatStopsMidSentenceEndsLiveModeAndSendsNothing) {
    listener.startHandsFree(send());
    QTemporaryDir folder;
    QProcess player;
    SpokenAudio::startPlayingIntoMicrophone(player, folder, "what is the weather today");
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !listener.recognizedTranscript().isEmpty(); }, 10000));
    // The sound server stops the microphone's source, as when the device goes.
    DesktopFixtures::runTool("pactl", {"suspend-sink", "nalia_mic_feed", "1"});
    const bool ended = QTest::qWaitFor([this] { return !listener.handsFree(); }, 10000);
    DesktopFixtures::runTool("pactl", {"suspend-sink", "nalia_mic_feed", "0"});
    ASSERT_TRUE(ended);
    EXPECT_EQ(listener.micStatus(), "The microphone stopped sending sound.");
    EXPECT_FALSE(listener.isListening());
    EXPECT_FALSE(mic.isRunning());
    player.waitForFinished();
    settle(1000);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(MicrophoneEndToEndTest, AMicrophoneThatNeverSendsSoundEndsPushToTalkWithItsReason) {
    DesktopFixtures::runTool("pactl", {"suspend-sink", "nalia_mic_feed", "1"});
    listener.toggleListening(send());
    const bool ended = QTest::qWaitFor([this] { return !listener.isListening(); }, 10000);
    DesktopFixtures::runTool("pactl", {"suspend-sink", "nalia_mic_feed", "0"});
    ASSERT_TRUE(ended);
    EXPECT_EQ(listener.micStatus(), "The microphone stopped sending sound.");
    EXPECT_FALSE(mic.isRunning());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(MicrophoneEndToEndTest, PushToTalkTwiceOverSilenceSendsNothing) {
    listener.toggleListening(send());
    EXPECT_TRUE(listener.isListening());
    settle(1500);
    listener.toggleListening(send());
    settle(500);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(mic.isRunning());
}

TEST_F(MicrophoneEndToEndTest, PushToTalkEndsByItselfAfterTheSentence) {
    listener.toggleListening(send());
    SpokenAudio::playIntoMicrophone("play some music");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sent.isEmpty(); }, 30000));
    EXPECT_EQ(sent, QStringList{"play some music"});
    EXPECT_FALSE(listener.isListening());
    EXPECT_FALSE(mic.isRunning());
}

TEST_F(MicrophoneEndToEndTest, WakeWordModeHandsOverOnlyWhatFollowsTheName) {
    QSignalSpy chimes(&listener, &VoiceListener::wakeHeard);
    QStringList statuses;
    QObject::connect(&listener, &VoiceListener::changed, [&] {
        if (!statuses.contains(listener.micStatus()))
            statuses.append(listener.micStatus());
    });
    listener.startWakeWordMode(send());
    ASSERT_EQ(listener.micStatus(), "Say 'Hey Nalia'…");

    SpokenAudio::playIntoMicrophone("turn on the lights");
    settle(3500); // past the 2.5 s after which talk that is not for her is dropped
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(chimes.size(), 0);

    SpokenAudio::playIntoMicrophone("hello nalia what is the weather today");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sent.isEmpty(); }, 30000));
    settle(1000);
    // The spotter hears a greeting and the name; which greeting it was, it cannot always tell.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(UtteranceText::hasWakePhrase(sent.first())) << sent.first().toStdString();
    EXPECT_TRUE(sent.first().endsWith("nalia what is the weather today"))
        << sent.first().toStdString();
    EXPECT_EQ(chimes.size(), 1);
    EXPECT_TRUE(statuses.contains("Heard 'Nalia' — listening…"));
    EXPECT_EQ(listener.micStatus(), "Say 'Hey Nalia'…");
}
