// Listening through the speech manager, on the real parts of the test desktop: the virtual
// microphone, PocketSphinx with the test grammar, the system voice and the wake cue.
#include "SpokenAudio.h"
#include "VoiceFixtures.h"
#include "characters/CharacterTesting.h"
#include "support/SinkRecorder.h"
#include "voice/SpeechManager.h"
#include "voice/UtteranceText.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class SpeechManagerListeningTest : public testing::Test {
protected:
    std::unique_ptr<SpeechManager> speech;
    QStringList sent;
    QStringList statuses;

    void SetUp() override {
        forgetStoredCharacter();
        VoiceFixtures::warmUpAudio();
        SpokenAudio::useTestGrammarInTheApp();
        speech = std::make_unique<SpeechManager>();
        speech->setSilenceSeconds(0.8);
        QObject::connect(speech->listener(), &VoiceListener::micStatusChanged,
                         [this] { statuses.append(speech->listener()->micStatus()); });
    }
    VoiceListener::TextHandler send() {
        return [this](const QString &text) { sent.append(text); };
    }
};

} // namespace

TEST_F(SpeechManagerListeningTest, TheWakePhraseChimesAndHandsOverTheCommand) {
    speech->listener()->startWakeWordMode(send());
    SinkRecorder played;
    SpokenAudio::playIntoMicrophone("hello nalia what is the weather today");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sent.isEmpty(); }, 30000));

    // The spotter hears a greeting and the name; which greeting it was, it cannot always tell.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(UtteranceText::hasWakePhrase(sent.first())) << sent.first().toStdString();
    EXPECT_TRUE(sent.first().endsWith("nalia what is the weather today"))
        << sent.first().toStdString();
    EXPECT_TRUE(statuses.contains("Heard 'Nalia' — listening…"));
    EXPECT_EQ(speech->listener()->micStatus(), "Say 'Hey Nalia'…");
    EXPECT_TRUE(speech->listener()->awaitingReply());
    EXPECT_GT(played.audibleSeconds(), 0.04) << "the wake cue is heard";

    speech->listener()->stopWakeWordMode();
    EXPECT_EQ(speech->listener()->micStatus(), "");
    EXPECT_EQ(speech->listener()->micLevel(), 0);
    EXPECT_FALSE(speech->listener()->wakeWordMode());
    EXPECT_FALSE(speech->listener()->awaitingReply());
}

TEST_F(SpeechManagerListeningTest, LoudTalkOverTheSystemVoiceStopsIt) {
    speech->setBargeInEnabled(true);
    speech->listener()->startHandsFree(send());
    speech->speakBackup("This is a long answer that goes on and on about the weather, the "
                        "sea, the mountains and the stars, so that there is time to stop it.",
                        NaliaEmotion::happy, speech->advanceSpeechToken(),
                        QStringLiteral("system"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return speech->isSpeaking(); }, 10000));
    QTest::qWait(1400);
    const int stopsBefore = int(speech->diagnostics().stopLog().size());
    SpokenAudio::startNoiseIntoMicrophone(1.5);

    ASSERT_TRUE(QTest::qWaitFor([this] { return !speech->isSpeaking(); }, 5000));
    ASSERT_GT(speech->diagnostics().stopLog().size(), stopsBefore);
    EXPECT_TRUE(speech->diagnostics().stopLog().last().startsWith("stopSpeaking"))
        << speech->diagnostics().stopLog().last().toStdString();
    EXPECT_TRUE(speech->listener()->isListening()) << "listening starts again at once";
    EXPECT_TRUE(sent.isEmpty());
}
