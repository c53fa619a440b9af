// The controller with music playing into the test desktop's shared sink.
#include "ControllerFixture.h"

#include "ai/NaliaAIClient.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/NaliaTools.h"
#include "automation/ReminderCenter.h"
#include "characters/CharacterStore.h"
#include "core/LocalizedDates.h"
#include "core/NaliaPersona.h"
#include "core/NaliaSettings.h"
#include "platform/ClipPlayer.h"
#include "support/TestSupport.h"

#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

// Starts the controller in SetUp, as these tests need no Parts of their own, and gives the model a
// standing reply so that any number of messages can be sent.
class ControllerDesktopTest : public ControllerFixture {
protected:
    void SetUp() override {
        useGemini();
        start();
        server.setDefault(streamPath(model), FakeHttpResponse::sse(sseEvent("[Happy] Sure!")));
    }
    // Stops the player while the controller still exists, so that no music runs on into the next
    // test on the shared sink.
    void TearDown() override { controller->music()->pause(); }

    MacTaskItem newestTask() const { return controller->macTasks()->recentTasks().first(); }
};

} // namespace

TEST_F(ControllerDesktopTest, TheSystemInstructionTellsTheWholeSituationInOrder) {
    NaliaSettings::shared().setField("persona", "coach");
    controller->addMemory("Likes green tea");
    controller->addMemory("Has a cat named Miso");
    // Music, memories, persona and wake word are all set before the message, because the
    // instruction is put together from the state at the time of sending.
    MusicCenter &music = *controller->music();
    await(music.startStudioTrack(1));
    ASSERT_TRUE(music.isPlaying());
    controller->toggleWakeWord();

    send("set a timer for 5 minutes");

    // The fire time is taken from the reminder the message created, so the expected text follows
    // the locale's time format.
    const QString time =
        LocalizedDates::shortTime(controller->reminders()->items().first().fireDate);
    // The order of the list is part of the check: the parts are joined by line breaks and compared
    // as one string, with the tool result last.
    const QStringList context = {
        CharacterStore::shared().promptContext(),
        NaliaPersona::byID("coach").prompt,
        NaliaTools::dateTimeContext(now, QLocale(), QTimeZone::systemTimeZoneId()),
        "Currently playing music on this computer: '" + music.trackTitle() + "' by " +
            music.artistName() + " (" + music.sourceName() + ").",
        "Things you remember about the user (use naturally, don't recite):\n"
        "- Likes green tea\n- Has a cat named Miso",
        NaliaController::capabilityText(),
        "You're in a live voice session: keep replies concise, warm, and natural (1-2 sentences) "
        "unless asked for more.",
        "Tool result: a timer was just set and will go off at " + time + ". Briefly confirm it.",
    };
    EXPECT_EQ(systemInstruction(streamPath(model)),
              NaliaAIClient::systemPrompt(context.join('\n')));
    EXPECT_TRUE(music.sourceName().startsWith("Nalia Studio"));
    // Pins the length of the capability text, so that an edit to it has to be made knowingly; the
    // number must then change along with the text.
    EXPECT_EQ(NaliaController::capabilityText().size(), 833);
}

TEST_F(ControllerDesktopTest, APomodoroStartsCalmMusicOnlyWhenNoneIsPlaying) {
    MusicCenter &music = *controller->music();
    send("let's do a pomodoro");
    EXPECT_EQ(controller->focusLabel(), "Pomodoro Focus");
    // No length was named in the message, so the pomodoro gets 25 minutes, counted from the
    // fixture's fixed time.
    EXPECT_EQ(controller->focusEndDate(), now.addSecs(25 * 60));
    EXPECT_EQ(newestTask().title, "Started 25m Pomodoro Focus");
    EXPECT_EQ(newestTask().detail, "With Studio Focus Music");
    EXPECT_EQ(controller->toast(), "🎯 25m Pomodoro Focus started!");
    EXPECT_EQ(music.currentStudioIndex(), 3);
    // The track index is set at once, but playing is awaited, since the sound starts later than
    // the command returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return music.isPlaying(); }, 5000));
    EXPECT_EQ(server.requestsTo(streamPath(model)).size(), 1) << "the model is asked as well";

    // Track 1 stands for music the user chose. Were the focus music started regardless, the index
    // would go back to 3.
    await(music.startStudioTrack(1));
    send("start focus");
    EXPECT_EQ(music.currentStudioIndex(), 1);
    EXPECT_EQ(newestTask().title, "Started 25m Pomodoro Focus");
}

TEST_F(ControllerDesktopTest, MusicIsLoweredWhileTheCharacterTalksOrListens) {
    MusicCenter &music = *controller->music();
    await(music.startStudioTrack(0));
    const ClipPlayer &player = *music.studioPlayer();
    // Taken before anything is spoken, as the reference for both the lowering and the exact return
    // to the old volume.
    const float full = player.volume();
    const auto lowered = [&] { return player.volume() < full; };

    speech->speak("A few words over the music", NaliaEmotion::happy);
    ASSERT_TRUE(speech->isSpeaking());
    EXPECT_TRUE(QTest::qWaitFor(lowered, 3000));
    // The volume may rise again only after the talking has ended, so the silence is awaited first
    // and the return to full volume polled after it.
    waitForSilence();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.volume() == full; }, 3000));

    controller->pushToTalk();
    ASSERT_TRUE(speech->listener()->isListening());
    EXPECT_TRUE(QTest::qWaitFor(lowered, 3000)) << "listening up close lowers it too";
    // A second push ends the listening that the first one began, so the test does not leave the
    // microphone side running.
    controller->pushToTalk();
}
