/*
 * Runs the VoiceListener's loop on a scripted microphone, recogniser, speaker and clock, and
 * checks when requests open and close and which text is sent. A test starts a mode, runs a tick so
 * that a request opens, gives the recogniser words and lets simulated time pass. Quiet then
 * finishes the request, its final result reaches the listener, and the text lands in the rig's
 * sent list. After a send the loop waits for a reply, so tests with several utterances clear that
 * state before speaking again.
 */
#include "ListeningRig.h"
#include "characters/CharacterTesting.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

using State = ScriptedRecognizer::Request::State;
using Failure = MicInput::Failure;

class LiveLoopTest : public testing::Test, protected ListeningRig {
protected:
    // Each distinct status in the order it appeared, with the latest kept in shown so that repeats
    // can be told apart.
    QStringList statuses;
    QString shown;

    void SetUp() override {
        forgetStoredCharacter();
        listener.setSilenceSeconds(1.8);
        // The changed signal also fires for other values, so a status is recorded only when it
        // differs from the last one. A null QString equals an empty one, so an empty status at the
        // start is not recorded, while one that follows a text is.
        QObject::connect(&listener, &VoiceListener::changed, [this] {
            if (shown != listener.micStatus())
                statuses.append(shown = listener.micStatus());
        });
    }

    // Live mode with its first request open.
    void startLive() {
        // Starting a mode does not itself give the tests a request to speak into. The single tick
        // does, and recognizer.hear() needs one.
        listener.startHandsFree(send());
        run(1.0 / 30);
    }
    void startWakeWord() {
        listener.startWakeWordMode(send());
        run(1.0 / 30);
    }
    // The user says `text` over one second, then falls silent.
    void say(const QString &text) {
        // The words arrive at once and the loud second follows, so the silence length is counted
        // from the end of that second and not from the text.
        recognizer.hear(text);
        run(1.0, -20);
    }
};

} // namespace

TEST_F(LiveLoopTest, AnUtteranceIsSentOnceTheUserHasBeenQuietForTheSilenceLength) {
    startLive();
    EXPECT_TRUE(listener.isListening());
    say("what is the weather today");
    // The silence length is 1.8 s: 1.7 s of quiet is too short, and 0.2 s more makes 1.9 s. The
    // rig delivers the final result right after the tick that finishes the request.
    run(1.7);
    EXPECT_TRUE(sent.isEmpty());
    run(0.2);

    EXPECT_EQ(sent, QStringList{"what is the weather today"});
    EXPECT_EQ(recognizer.last()->state, State::Finished);
    EXPECT_TRUE(listener.awaitingReply());
    EXPECT_FALSE(listener.isListening());
}

TEST_F(LiveLoopTest, TheFinalResultIsWaitedForOnlyWhileTheDecoderStillBringsWords) {
    // Keeps the rig from answering a finished request by itself, so a final result comes only
    // where the test gives one.
    recognizer.finalsOnFinish = false;
    startLive();
    say("turn on");
    run(1.9);
    EXPECT_EQ(recognizer.last()->state, State::Finished);
    EXPECT_TRUE(sent.isEmpty());
    // A decoder behind the microphone still brings words: its final result is awaited.
    for (const QString partial : {"turn on the", "turn on the light", "turn on the lights"}) {
        recognizer.hear(partial);
        run(0.4);
    }
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(recognizer.requests.size(), 1) << "no new request while the final result is due";
    // The final result sends the text from within the signal, without another tick.
    recognizer.hear("turn on the lights", true);
    EXPECT_EQ(sent, QStringList{"turn on the lights"});

    // A partial text that stands still once all the audio is decoded is what the final result
    // would say.
    listener.setAwaitingReply(false);
    run(1.0 / 30);
    say("play some music");
    run(1.9);
    recognizer.catchUp();
    // Stops 0.1 s short of the wait that follows caughtUp, and the next run crosses it, so the
    // partial text is sent though no final result ever came.
    run(VoiceListener::stableFinalWaitSeconds - 0.1);
    EXPECT_EQ(sent.size(), 1);
    run(0.2);
    EXPECT_EQ(sent.last(), "play some music") << "within half a second of the silence";

    // On a busy machine the partial text may stand still only because the decoder is behind.
    listener.setAwaitingReply(false);
    run(1.0 / 30);
    say("set a");
    run(1.9);
    // Four times the wait passes without caughtUp, so a text that merely stands still must not be
    // sent.
    run(4 * VoiceListener::stableFinalWaitSeconds);
    EXPECT_EQ(sent.size(), 2) << "the last words are still to come";
    recognizer.hear("set a timer");
    recognizer.catchUp();
    run(VoiceListener::stableFinalWaitSeconds + 0.1);
    EXPECT_EQ(sent.last(), "set a timer");

    // A recogniser that keeps changing its mind and never answers does not hold the loop.
    listener.setAwaitingReply(false);
    run(1.0 / 30);
    say("tell me");
    run(1.9);
    // The text alternates between one and two copies, so it is never stable for more than 0.4 s.
    // Only the overall limit of finalWaitSeconds can end the wait, and the loop runs past it.
    for (int step = 0; step * 0.4 < VoiceListener::finalWaitSeconds + 0.5; ++step) {
        recognizer.hear(QStringLiteral("tell me a").repeated(step % 2 + 1));
        run(0.4);
    }
    EXPECT_EQ(sent.size(), 4);
}

TEST_F(LiveLoopTest, FiftySecondsCapSilenceAndEndlessTalk) {
    startLive();
    run(49.9);
    EXPECT_EQ(recognizer.requests.size(), 1);
    run(0.2);
    // Nothing was heard, so the request is cancelled and not finished, and no empty text is sent.
    EXPECT_EQ(recognizer.requests.first()->state, State::Cancelled);
    EXPECT_TRUE(sent.isEmpty());
    run(1.0 / 30);
    EXPECT_TRUE(recognizer.lastIsOpen()) << "a fresh request follows";

    // Talk without a pause: the transcript keeps changing and the level stays up.
    for (int second = 1; second <= 51 && sent.isEmpty(); ++second) {
        // One more word each second makes the word count of the sent text show when the cap
        // struck.
        recognizer.hear(QStringLiteral("word ").repeated(second).trimmed());
        run(1.0, -20);
    }
    ASSERT_EQ(sent.size(), 1);
    // The request was open before the first word, so it is fifty seconds old by the end of the
    // second that brought word 50, before word 51 is heard.
    EXPECT_EQ(sent.first().count(u' ') + 1, 50);
}

TEST_F(LiveLoopTest, NoRequestDuringTheEchoTailOrWhileTheReplyIsAwaited) {
    startLive();
    say("tell me a joke");
    run(2.0);
    ASSERT_EQ(sent.size(), 1);
    run(7.8);
    EXPECT_EQ(recognizer.requests.size(), 1) << "the reply is still awaited";

    // Her reply: no request while she speaks, none within 0.4 s after.
    speaker.speaking = true;
    listener.setAwaitingReply(false);
    run(3.0, -30);
    speaker.speaking = false;
    // The scripted speaker stamps this time only in stopSpeaking(), so a reply that ends by itself
    // needs it set by hand. The echo tail is measured from it: 0.35 s is at most 11 ticks, about
    // 0.37 s, and three more ticks pass 0.4 s.
    speaker.endedAt = now;
    run(0.35);
    EXPECT_EQ(recognizer.requests.size(), 1);
    run(0.1);
    EXPECT_EQ(recognizer.requests.size(), 2);

    // A reply that never comes stops being awaited after 8 s.
    say("turn on the lights");
    // The send comes about 1.8 s into this quiet, so 7.9 s later the wait is still just under 8 s,
    // and 0.2 s more ends it.
    run(1.85);
    ASSERT_EQ(sent.size(), 2);
    run(7.9);
    EXPECT_EQ(recognizer.requests.size(), 2);
    run(0.2);
    EXPECT_FALSE(listener.awaitingReply());
    EXPECT_EQ(recognizer.requests.size(), 3);
}

TEST_F(LiveLoopTest, HerTurnClosesAnOpenRequest) {
    startLive();
    recognizer.hear("turn");
    // Preparing her voice is enough to close the request, before any sound is played. It is
    // cancelled, so the word already heard is dropped.
    speaker.preparing = true;
    run(1.0 / 30);
    EXPECT_EQ(recognizer.last()->state, State::Cancelled);
    EXPECT_FALSE(listener.isListening());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(LiveLoopTest, FillersAndSingleCharactersAreNotSent) {
    // The flag says whether the text is sent. Fillers match in any case, as "Uh" shows, but only
    // as the whole text: "um," with its comma goes through. Length alone stops just single
    // characters, so "ok" and "a b" pass.
    const QList<std::pair<QString, bool>> cases = {
        {"um", false}, {"Uh", false},      {"oh", false}, {"a", false},
        {"I", false},  {"x", false},       {"um,", true}, {"ok", true},
        {"no", true},  {"hi there", true}, {"a b", true}, {" play ", true},
    };
    startLive();
    for (const auto &[transcript, isSent] : cases) {
        sent.clear();
        listener.setAwaitingReply(false);
        run(1.0 / 30); // opens the next request
        say(transcript);
        run(2.0);
        EXPECT_EQ(sent.size(), isSent ? 1 : 0) << transcript.toStdString();
        if (isSent) {
            // value(0) gives an empty string when nothing was sent, so a failed size check above
            // does not turn into an out-of-range read.
            EXPECT_EQ(sent.value(0), transcript.trimmed());
        }
    }
}

TEST_F(LiveLoopTest, EveryModeEndsWithAClearStatusWhenHearingCannotGoOn) {
    struct Case {
        const char *what;
        std::function<void(ListeningRig &)> fault;
        QString status;
    };
    const QList<Case> cases = {
        {"recogniser model will not load",
         [](ListeningRig &rig) {
             // The recogniser must also become unavailable. A failure while it is still available
             // only cancels the request, and the loop opens a new one.
             rig.recognizer.available = false;
             Q_EMIT rig.recognizer.failed(rig.recognizer.last()->id(),
                                          "The speech model could not be loaded");
         },
         "The speech model could not be loaded"},
        {"microphone reports its loss",
         [](ListeningRig &rig) {
             // The loss is only noted in the tap box here; the listener acts on it in its next
             // tick.
             rig.listener.tapBox().setLoss("The microphone could not be read.");
             rig.listener.tick();
         },
         "The microphone could not be read."},
        {"microphone goes quiet without a word",
         [](ListeningRig &rig) {
             // Ticks the listener directly because run() would store a level each time, which
             // counts as sound arriving.
             for (int tick = 0; tick < 3 * VoiceListener::ticksPerSecond; ++tick) {
                 rig.now += 1.0 / VoiceListener::ticksPerSecond;
                 rig.listener.tick(); // no buffer arrives
             }
         },
         "The microphone stopped sending sound."},
    };
    for (const Case &c : cases) {
        for (const bool wakeWord : {false, true}) {
            // Hides the fixture's own rig. Each fault leaves its rig's modes off or its recogniser
            // unavailable, so every combination starts with a new one.
            ListeningRig rig;
            if (wakeWord)
                rig.listener.startWakeWordMode(rig.send());
            else
                rig.listener.startHandsFree(rig.send());
            rig.run(0.1);
            // In wake word mode the text carries the wake phrase, so in both modes a command is
            // under way when the fault strikes.
            rig.recognizer.hear(wakeWord ? "hey nalia turn on" : "turn on");
            rig.run(0.5, -20);
            c.fault(rig);
            SCOPED_TRACE(c.what);
            EXPECT_EQ(rig.listener.micStatus(), c.status);
            EXPECT_FALSE(rig.listener.handsFree() || rig.listener.wakeWordMode());
            EXPECT_FALSE(rig.listener.isListening());
            EXPECT_FALSE(rig.listener.isLooping());
            EXPECT_FALSE(rig.mic.running);
            EXPECT_EQ(rig.recognizer.last()->state, State::Cancelled);
            // Gives the interrupted words more time, to show that they are not sent late.
            rig.run(3.0);
            EXPECT_TRUE(rig.sent.isEmpty());
        }
    }
}

TEST_F(LiveLoopTest, AMicrophoneSlowToSendItsFirstAudioIsWaitedFor) {
    // Like run(), but it stores no level, so the listener sees time pass without any audio.
    const auto silentTicks = [this](double seconds) {
        for (int tick = 0; tick < qRound(seconds * VoiceListener::ticksPerSecond); ++tick) {
            now += 1.0 / VoiceListener::ticksPerSecond;
            listener.tick(); // no buffer arrives
        }
    };
    listener.startHandsFree(send());
    // Stays one second inside the limit for the first audio. The run() after it delivers sound,
    // and from then on the stall limit applies.
    silentTicks(VoiceListener::micFirstAudioSeconds - 1);
    run(0.5);
    EXPECT_TRUE(listener.handsFree());
    // Once it has sent, a silence of the usual length means it has gone.
    silentTicks(VoiceListener::micStallSeconds + 0.2);
    EXPECT_FALSE(listener.handsFree());
    EXPECT_EQ(listener.micStatus(), "The microphone stopped sending sound.");
}

TEST_F(LiveLoopTest, OnlyWakeWordModeListensForTheWakePhraseFirst) {
    using Expecting = SpeechRecognizer::Expecting;
    startWakeWord();
    EXPECT_EQ(recognizer.last()->expecting, Expecting::WakePhrase);
    // Wake word mode is still on, so the request it opened has to give way to one that expects a
    // sentence.
    listener.startHandsFree(send());
    run(0.1);
    EXPECT_EQ(recognizer.last()->expecting, Expecting::Sentence);
    listener.stopHandsFree();
    listener.toggleListening(send());
    EXPECT_EQ(recognizer.last()->expecting, Expecting::Sentence);
}

TEST_F(LiveLoopTest, ARecognitionErrorCancelsTheRequestAndTheLoopOpensANewOne) {
    startLive();
    Q_EMIT recognizer.failed(recognizer.last()->id(), "decoder error");
    EXPECT_EQ(recognizer.last()->state, State::Cancelled);
    run(1.0 / 30);
    EXPECT_EQ(recognizer.requests.size(), 2);
    // Request ids count from 1, so this result belongs to the cancelled request and must not reach
    // the transcript of the second one.
    Q_EMIT recognizer.transcribed(1, "stale words", true);
    EXPECT_TRUE(listener.recognizedTranscript().isEmpty());
}

TEST_F(LiveLoopTest, StrayTalkWithoutTheWakePhraseIsDroppedAfterTwoAndAHalfSeconds) {
    startWakeWord();
    EXPECT_FALSE(listener.isListening()) << "not shown as listening before the wake phrase";
    say("turn on the lights");
    // The 2.5 s run from the last loud sound, not from the words: after one second of talk the
    // request is still open at 3.4 s and gone by 3.6 s.
    run(2.4);
    EXPECT_TRUE(recognizer.lastIsOpen());
    run(0.2);
    EXPECT_EQ(recognizer.requests.first()->state, State::Cancelled);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(recognizer.requests.size(), 2);
    EXPECT_TRUE(recognizer.lastIsOpen()) << "listening restarts";
}

TEST_F(LiveLoopTest, TheWakePhraseAnywhereStartsTheCommandAndChimesOnce) {
    QSignalSpy chimes(&listener, &VoiceListener::wakeHeard);
    startWakeWord();
    // Each growing partial repeats the wake phrase, so the listener has to remember that it has
    // already chimed for this command.
    say("so I said hey nalia what is");
    say("so I said hey nalia what is the weather");
    say("so I said hey nalia what is the weather today");
    EXPECT_EQ(chimes.size(), 1);
    EXPECT_TRUE(listener.wakeWordDetected());
    EXPECT_TRUE(listener.isListening());
    run(2.0);

    EXPECT_EQ(sent, QStringList{"hey nalia what is the weather today"});
    EXPECT_FALSE(listener.wakeWordDetected());
    EXPECT_TRUE(listener.awaitingReply());
}

TEST_F(LiveLoopTest, WakeWordModeAtFiftySeconds) {
    startWakeWord();
    for (int second = 1; second <= 50; ++second) {
        // The name alone, without a greeting, also counts as the wake phrase.
        recognizer.hear(QStringLiteral("nalia") + QStringLiteral(" go").repeated(second));
        run(1.0, -20);
    }
    // Takes the talk just past fifty seconds while the level stays up, so the cap ends the command
    // and not silence.
    run(0.2, -20);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith("nalia go go"));
}

TEST_F(LiveLoopTest, LiveModeGovernsWhenBothModesRun) {
    startWakeWord();
    listener.startHandsFree(send());
    run(1.0 / 30);
    // Without the wake phrase, wake word mode on its own would drop these words.
    say("turn on the lights");
    run(2.0);
    EXPECT_EQ(sent, QStringList{"turn on the lights"});

    listener.stopWakeWordMode();
    EXPECT_TRUE(listener.handsFree());
    EXPECT_TRUE(mic.running) << "live mode keeps the microphone open";
}

TEST_F(LiveLoopTest, StatusTextsFromStartToStop) {
    startLive();
    listener.stopHandsFree();
    // Even the brief first status is caught, because the lambda runs inside the start call each
    // time the signal is emitted.
    EXPECT_EQ(statuses, QStringList({"Requesting microphone…", "Live mode on", ""}));
    EXPECT_EQ(recognizer.last()->state, State::Cancelled);

    // Only the list is cleared. The last status in shown is the empty one, so the next text is
    // recorded as new.
    statuses.clear();
    startWakeWord();
    say("hey nalia tell me a joke");
    run(2.0);
    listener.stopWakeWordMode();
    EXPECT_EQ(statuses, QStringList({"Listening for 'Hey Nalia'…", "Say 'Hey Nalia'…",
                                     "Heard 'Nalia' — listening…", "Say 'Hey Nalia'…", ""}));
    EXPECT_EQ(listener.micLevel(), 0);
    EXPECT_FALSE(listener.isListening());
    EXPECT_FALSE(listener.awaitingReply());
    EXPECT_FALSE(listener.isLooping());
    EXPECT_FALSE(mic.running);
}

TEST_F(LiveLoopTest, TheStatusUsesTheNameOfTheMoment) {
    // The id changes after the listener was built, so the name cannot be one fixed at
    // construction. SetUp forgets the stored character before each test.
    prefs().setString(idKey, "bella");
    startWakeWord();
    EXPECT_EQ(listener.micStatus(), "Say 'Hey Bella'…");
    say("hey bella play some music");
    EXPECT_EQ(listener.micStatus(), "Heard 'Bella' — listening…");
}

TEST_F(LiveLoopTest, AMicrophoneThatFailsLeavesEveryModeOffWithItsStatus) {
    const QList<std::pair<Failure, QString>> failures = {
        {{Failure::Kind::NoInput, {}}, "No microphone input found"},
        {{Failure::Kind::StartFailed, "The microphone could not be opened."},
         "Couldn't start microphone: The microphone could not be opened."},
    };
    for (const auto &[failure, status] : failures) {
        // The failure stays set, so all three ways of starting are refused in turn, and each must
        // leave its mode off.
        mic.failure = failure;
        listener.startHandsFree(send());
        EXPECT_EQ(listener.micStatus(), status);
        EXPECT_FALSE(listener.handsFree());
        listener.startWakeWordMode(send());
        EXPECT_EQ(listener.micStatus(), status);
        EXPECT_FALSE(listener.wakeWordMode());
        listener.toggleListening(send());
        EXPECT_EQ(listener.micStatus(), status);
        EXPECT_FALSE(listener.isListening());
        EXPECT_FALSE(listener.isLooping());
    }
}

TEST_F(LiveLoopTest, WithoutARecogniserTheModeRunsAndTriesAgainEachTick) {
    // Here the recogniser is missing from the start and reports no failure, so the mode stays on,
    // unlike when a model fails to load during a request.
    recognizer.available = false;
    startLive();
    EXPECT_EQ(listener.micStatus(), "Speech recognizer unavailable");
    EXPECT_TRUE(listener.handsFree());
    recognizer.available = true;
    run(1.0 / 30);
    EXPECT_TRUE(recognizer.lastIsOpen());
}

TEST_F(LiveLoopTest, MicLevelFollowsTheMicrophoneQuicklyUpAndSlowlyDown) {
    startLive();
    // One tick is enough to rise to 0.5, while the next, far quieter one keeps 85 % of it: 0.5
    // becomes 0.425.
    run(1.0 / 30, -15);
    EXPECT_DOUBLE_EQ(listener.micLevel(), 0.5);
    run(1.0 / 30, -80);
    EXPECT_DOUBLE_EQ(listener.micLevel(), 0.5 * 0.85);
}
