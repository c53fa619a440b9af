// Everyday commands said into the test desktop's microphone, through the companion's own
// listening modes, carried out on the test desktop: no key, so nothing but the offline road.
#include "ControllerFixture.h"

#include "../voice/SpokenAudio.h"
#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "characters/CharacterTesting.h"
#include "support/DesktopFixtures.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class SpokenCommandsTest : public ControllerFixture {
protected:
    void SetUp() override {
        forgetStoredCharacter();
        useOffline();
        SpokenAudio::useTestGrammarInTheApp();
        start();
        speech->setSilenceSeconds(0.8);
    }
    void TearDown() override {
        speech->stopWakeWordMode();
        speech->stopListening();
    }

    // Says the sentence and waits until the companion has taken it as the user's line.
    void say(const QString &sentence) {
        const qsizetype before = controller->messages().size();
        SpokenAudio::playIntoMicrophone(sentence);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return controller->messages().size() > before &&
                       controller->messages().at(before).isUser;
            },
            20000))
            << "heard \"" << speech->recognizedTranscript().toStdString() << "\", status \""
            << speech->micStatus().toStdString() << '"';
        waitForReplies();
    }
};

} // namespace

TEST_F(SpokenCommandsTest, TheWakePhraseAndATimerInOneBreathSetTheTimer) {
    controller->toggleWakeWord();
    ASSERT_TRUE(speech->wakeWordMode());
    say("hey nalia set a timer for five seconds");
    const QList<NaliaReminder> &timers = controller->reminders()->items();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers.first().title, "Timer");
    const qint64 left = QDateTime::currentDateTimeUtc().msecsTo(timers.first().fireDate);
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 5000);
}

TEST_F(SpokenCommandsTest, APushToTalkNoteIsStored) {
    const qsizetype notesBefore = controller->notes()->notes().size();
    controller->pushToTalk();
    ASSERT_TRUE(speech->isListening());
    say("take a note buy milk");
    const QList<NaliaNote> &notes = controller->notes()->notes();
    ASSERT_EQ(notes.size(), notesBefore + 1);
    EXPECT_EQ(notes.first().title, "Buy milk");
    EXPECT_EQ(notes.first().body, "buy milk");
}

TEST_F(SpokenCommandsTest, AVolumeSaidInWordsSetsTheSink) {
    const int volumeBefore = DesktopFixtures::sinkVolume();
    DesktopFixtures::setSinkVolume(55);
    controller->pushToTalk();
    say("set the volume to thirty percent");
    EXPECT_TRUE(QTest::qWaitFor([] { return DesktopFixtures::sinkVolume() == 30; }, 5000))
        << DesktopFixtures::sinkVolume();
    if (volumeBefore >= 0)
        DesktopFixtures::setSinkVolume(volumeBefore);
}
