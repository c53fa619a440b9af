// The controller with the voice engine listening to the test desktop's one microphone.
#include "ControllerFixture.h"

#include "core/NaliaSettings.h"

#include <gtest/gtest.h>

namespace {

class ControllerVoiceTest : public ControllerFixture {
protected:
    void SetUp() override {
        useGemini();
        start();
    }
    // This runs after a failed test too, so hands-free listening doesn't carry on into the next
    // one.
    void TearDown() override { speech->listener()->stopHandsFree(); }
};

} // namespace

TEST_F(ControllerVoiceTest, RepliesAreSpokenByTheSpeakRule) {
    struct Case {
        bool autoSpeak;
        bool live;
        bool wakeWord;
        bool spoken;
    };
    // A reply is spoken when autoSpeak, live mode or the wake word is on. Each row turns on at
    // most one of them, so the row with all three off is the silent one.
    const QList<Case> cases = {
        {true, false, false, true},
        {false, false, false, false},
        {false, true, false, true},
        {false, false, true, true},
    };
    server.setDefault(streamPath(model), FakeHttpResponse::sse(sseEvent("[Curious] Tell me more")));
    for (const Case &c : cases) {
        NaliaSettings::shared().setField("autoSpeak", c.autoSpeak);
        // The commands toggle, so each is called only when the listener differs from the row.
        // Going from the third row to the fourth, live mode is switched off first and then the
        // wake word on.
        if (c.live != speech->listener()->handsFree())
            controller->toggleLive();
        if (c.wakeWord != speech->listener()->wakeWordMode())
            controller->toggleWakeWord();
        // Clearing the text keeps the previous row's reply from passing for this one's, and lets a
        // silent reply show as empty.
        speech->setLastSpokenText(QString());

        send("What do you think?");
        EXPECT_EQ(speech->lastSpokenText(), c.spoken ? "Tell me more" : "")
            << c.autoSpeak << c.live << c.wakeWord;

        // Cleared again so that the text checked next can only come from replay().
        speech->setLastSpokenText(QString());
        controller->replay();
        EXPECT_EQ(speech->lastSpokenText(), "Tell me more") << "replay speaks whatever the rule";
    }
}

TEST_F(ControllerVoiceTest, VoiceCommandsFollowTheEngineAndDropAPendingDisplay) {
    struct Step {
        void (NaliaController::*command)();
        QString toast;
        bool handsFree;
        bool wakeWord;
    };
    // Each step starts from the state the one before it left: pushToTalk finds live mode on and
    // therefore ends it.
    const QList<Step> steps = {
        {&NaliaController::toggleWakeWord, "Listening for 'Hey Nalia'…", false, true},
        {&NaliaController::toggleWakeWord, "'Hey Nalia' wake word off", false, false},
        {&NaliaController::toggleLive, "Live mode — just talk", true, false},
        {&NaliaController::pushToTalk, "Live mode off", false, false},
    };
    for (const Step &step : steps) {
        // Set afresh before each command, so the last check shows that this very command cleared
        // it.
        speech->listener()->setAwaitingReply(true);
        (controller.get()->*step.command)();
        EXPECT_EQ(controller->toast(), step.toast);
        EXPECT_EQ(speech->listener()->handsFree(), step.handsFree) << step.toast.toStdString();
        EXPECT_EQ(speech->listener()->wakeWordMode(), step.wakeWord) << step.toast.toStdString();
        EXPECT_FALSE(speech->listener()->awaitingReply());
    }
}
