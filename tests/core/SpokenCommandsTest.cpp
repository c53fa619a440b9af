// Everyday commands said into the test desktop's microphone, through the companion's own
// listening modes, carried out on the test desktop: no key, so nothing but the offline road.
#include "ControllerFixture.h"

#include "../voice/SpokenAudio.h"
#include "automation/MacTaskCenter.h"
#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "characters/CharacterTesting.h"
#include "support/DesktopFixtures.h"
#include "voice/SpeechListening.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Runs the controller with a recogniser listening to played sentences. A test first switches on a
// listening mode, then calls say(), which returns once the replies are done, and after that looks
// at what the command changed.
class SpokenCommandsTest : public ControllerFixture {
protected:
    // Whether the recogniser knows only the test's sentences, or is the one the companion ships.
    virtual bool withTestGrammar() const { return true; }

    // The offline mode and the choice of grammar come before start(), so that they are in place
    // when the controller and its listener come up.
    void SetUp() override {
        forgetStoredCharacter();
        useOffline();
        if (withTestGrammar())
            SpokenAudio::useTestGrammarInTheApp();
        else
            qunsetenv(SpeechListening::grammarVariable);
        start();
        speech->setSilenceSeconds(0.8);
    }
    // A test may have begun either mode, so both are ended, and no microphone is left open for the
    // next test.
    void TearDown() override {
        speech->listener()->stopWakeWordMode();
        speech->listener()->stopListening();
    }

    // Says the sentence and waits until the companion has taken it as the user's line.
    void say(const QString &sentence) {
        // Taken before the sentence is played. The message that lands at this index is the first
        // new one, and it has to be the user's, not a reply.
        const qsizetype before = controller->messages().size();
        SpokenAudio::playIntoMicrophone(sentence);
        // Recognising takes real time, hence the limit of 20 seconds. A failure leaves only say(),
        // and the calling test goes on to its own checks.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return controller->messages().size() > before &&
                       controller->messages().at(before).isUser;
            },
            20000))
            << "heard \"" << speech->listener()->recognizedTranscript().toStdString()
            << "\", status \"" << speech->listener()->micStatus().toStdString() << '"';
        // Lets the command finish, so that callers can check its effect right after say().
        waitForReplies();
    }

    // Searches from the end, because the companion's replies come after the line that is wanted.
    // The text is empty if the user has said nothing.
    QString lastUserLine() const {
        const QList<ChatMessage> &messages = controller->messages();
        const auto user = std::find_if(messages.crbegin(), messages.crend(),
                                       [](const ChatMessage &message) { return message.isUser; });
        return user == messages.crend() ? QString() : user->text;
    }
};

// The same steps with the grammar the companion ships. SetUp asks the virtual function after
// construction, so the override below takes effect.
class SpokenCommandsOnDeviceTest : public SpokenCommandsTest {
protected:
    bool withTestGrammar() const override { return false; }
};

} // namespace

TEST_F(SpokenCommandsTest, TheWakePhraseAndATimerInOneBreathSetTheTimer) {
    controller->toggleWakeWord();
    ASSERT_TRUE(speech->listener()->wakeWordMode());
    say("hey nalia set a timer for five seconds");
    const QList<NaliaReminder> &timers = controller->reminders()->items();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers.first().title, "Timer");
    // The five seconds began when the command was carried out, so a little less than 5000 ms is
    // left. The lower bound also needs this line to be reached before the timer runs out.
    const qint64 left = QDateTime::currentDateTimeUtc().msecsTo(timers.first().fireDate);
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 5000);
}

TEST_F(SpokenCommandsTest, APushToTalkNoteIsStored) {
    // Notes may exist from the start, so the test compares counts. The new note is expected at the
    // front of the list.
    const qsizetype notesBefore = controller->notes()->notes().size();
    controller->pushToTalk();
    ASSERT_TRUE(speech->listener()->isListening());
    say("take a note buy milk");
    const QList<NaliaNote> &notes = controller->notes()->notes();
    ASSERT_EQ(notes.size(), notesBefore + 1);
    EXPECT_EQ(notes.first().title, "Buy milk");
    EXPECT_EQ(notes.first().body, "buy milk");
}

TEST_F(SpokenCommandsTest, AVolumeSaidInWordsSetsTheSink) {
    const int volumeBefore = DesktopFixtures::sinkVolume();
    // Starts away from the wanted 30, so that reaching it proves the command did it.
    DesktopFixtures::setSinkVolume(55);
    controller->pushToTalk();
    say("set the volume to thirty percent");
    // The sink may change a little after the reply, so its volume is polled for up to five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([] { return DesktopFixtures::sinkVolume() == 30; }, 5000))
        << DesktopFixtures::sinkVolume();
    // A negative reading means there was no volume to put back, while zero is a real one.
    if (volumeBefore >= 0)
        DesktopFixtures::setSinkVolume(volumeBefore);
}

// The companion's own recogniser: a command said comes out exactly as the command and acts, and
// other talk is not made a command.
TEST_F(SpokenCommandsOnDeviceTest, ACommandComesOutExactlyAndOtherTalkActsOnNothing) {
    struct Case {
        QString sentence;
        bool command;
    };
    const QList<Case> cases = {
        {"take a note buy milk", true},
        {"could you pass me the salt", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        // Counted anew for each sentence, since the note from the first one is still there in the
        // second round.
        const qsizetype notesBefore = controller->notes()->notes().size();
        const qsizetype tasksBefore = controller->macTasks()->recentTasks().size();
        controller->pushToTalk();
        ASSERT_TRUE(speech->listener()->isListening());
        say(c.sentence);
        // Works both ways: a command must be heard word for word, and other talk must not come out
        // as the sentence that was said, because this grammar is not made for it.
        EXPECT_EQ(lastUserLine() == c.sentence, c.command) << lastUserLine().toStdString();
        EXPECT_EQ(controller->notes()->notes().size(), notesBefore + (c.command ? 1 : 0));
        if (!c.command) {
            EXPECT_EQ(controller->macTasks()->recentTasks().size(), tasksBefore);
        }
    }
}
