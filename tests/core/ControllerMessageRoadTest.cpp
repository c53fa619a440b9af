/*
 * Follows a message along its whole way: wake phrase removed, local commands and tools tried,
 * model asked, reply streamed, cleaned of tags, stored, spoken and acted on. The fake server
 * answers on two paths of the same model: streamPath for the spoken reply and geminiPath for the
 * planner that chooses tools. Replies are queued before the message that uses them. Tests call the
 * fixture's send() when only the outcome counts, and the controller's own send() when they must
 * look while a reply is still on its way.
 */
#include "ControllerFixture.h"

#include "ai/NaliaAIClient.h"
#include "automation/MacTaskCenter.h"
#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "characters/CharacterStore.h"
#include "characters/WakeWord.h"
#include "core/LocalizedDates.h"
#include "core/NaliaConfigStore.h"
#include "core/NaliaStore.h"
#include "support/PrivateSessionBus.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Has no SetUp of its own, because the tests differ in how the key is found and in the Parts they
// start with.
class MessageRoadTest : public ControllerFixture {
protected:
    QStringList recordedPartials() const { return partials; }
    void recordPartials() {
        // Keeps each text shown while a reply grows. A change to no streaming text at all is
        // skipped, so the last entry is the final form before the reply moved into the chat.
        QObject::connect(controller.get(), &NaliaController::streamingTextChanged, [this] {
            if (const auto text = controller->streamingText())
                partials.append(*text);
        });
    }
    QStringList taskTitles() const {
        QStringList titles;
        for (const MacTaskItem &task : controller->macTasks()->recentTasks())
            titles.append(task.title);
        return titles;
    }
    QStringList partials;
};

} // namespace

TEST_F(MessageRoadTest, AMessageSentBeforeTheStoredKeyArrivesIsAnsweredWithIt) {
    useGeminiWithTheKeyReadLater();
    start();
    streamReply({"[Happy] Hello with a key"});
    send("Hello?");
    // A request on this path shows that the model really was asked, not answered for offline
    // because the key was not there yet.
    EXPECT_EQ(requestText(streamPath(model)), "Hello?");
    EXPECT_EQ(chatTexts().last(), "Hello with a key");
}

// The bus offers a keyring that never comes up: the message shows the companion thinking
// while the key is awaited, and the wait ends within seconds, not at the bus's time-out.
TEST_F(MessageRoadTest, AMessageWaitingForAKeyringThatNeverComesUpShowsThinkingAndIsAnswered) {
    // The bus starts sleep as the keyring service, but that program never claims the name, so a
    // caller hangs. Its 30 seconds are well beyond the 5 the test allows.
    const PrivateSessionBus bus({{"org.freedesktop.secrets", "/bin/sleep 30"}});
    ASSERT_TRUE(bus.running());
    useOffline();
    // useOffline has already made a configuration store. It is deleted so that the new one,
    // reading in the background, can take its place before the controller starts.
    delete &NaliaConfigStore::shared();
    NaliaConfigStore::sharedReadingKey(NaliaConfigStore::KeyRead::inBackground);
    start();
    QElapsedTimer clock;
    clock.start();
    controller->send("Hello?");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return controller->liveState() == NaliaController::LiveState::Thinking; }, 1000));
    // Proves that the thinking shown above falls within the wait for the key, not within an
    // ordinary reply.
    EXPECT_FALSE(controller->ai()->keySettled());
    waitForReplies();
    EXPECT_LT(clock.elapsed(), 5000);
    // The greeting, the question and one answer: giving up on the key must still lead to a reply.
    EXPECT_EQ(chatTexts().size(), 3) << chatTexts().join(" | ").toStdString();
}

TEST_F(MessageRoadTest, AStreamedReplyIsShownCleanStoredAndActedOn) {
    useGemini();
    start();
    recordPartials();
    // Cut inside each tag, where a half-received tag is already recognisable.
    streamReply({"[Happy] Hi th", "ere [face:la", "ugh] [Remember: User li", "kes green tea]"},
                5ms);

    send("Hey Nalia, what's up?");

    // The wake phrase is dropped from what the model gets but stays in the chat line, as the
    // comparison of chatTexts below shows.
    EXPECT_EQ(requestText(streamPath(model)), "what's up?");
    // An empty text comes first, so the view has a reply to show in progress before any words
    // arrive.
    EXPECT_EQ(partials.first(), "");
    EXPECT_EQ(partials.last(), "Hi there");
    // No half-received tag may flash up on screen, whatever place the stream was cut at.
    for (const QString &partial : partials)
        EXPECT_FALSE(partial.contains('[')) << partial.toStdString();
    EXPECT_EQ(chatTexts(),
              (QStringList{WakeWord::greetingNow(), "Hey Nalia, what's up?", "Hi there"}));
    EXPECT_EQ(controller->messages().last().emotion, NaliaEmotion::happy);
    EXPECT_EQ(controller->currentEmotion(), NaliaEmotion::happy);
    ASSERT_EQ(controller->memory().size(), 1);
    EXPECT_EQ(controller->memory().first().text, "User likes green tea");
    EXPECT_EQ(controller->toast(), "Remembered: User likes green tea");
    EXPECT_EQ(CharacterStore::shared().expression(), FaceExpression::laugh);
    EXPECT_EQ(controller->streamingText(), std::nullopt);
    // The voice begins with the finished reply and is still moving the mouth here. Idle follows
    // only when it falls silent, so the order of these checks matters.
    EXPECT_EQ(controller->liveState(), NaliaController::LiveState::Speaking);
    waitForSilence();
    EXPECT_EQ(controller->liveState(), NaliaController::LiveState::Idle);

    const auto saved = savedChats();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().id, controller->currentConversationID());
    // The saved chat is compared whole with the open one, ids and emotions included, not just by
    // its texts.
    EXPECT_EQ(saved.first().messages, controller->messages());
    EXPECT_EQ(NaliaStore::loadMemory().records, controller->memory());
}

// The prompt asks for the face tag right after the emotion tag.
TEST_F(MessageRoadTest, AFaceTagAfterTheEmotionTagChangesTheFace) {
    useGemini();
    start();
    // The face tag counts before or after the emotion tag, and with or without a space after the
    // colon; neither tag may remain in the shown text.
    const struct {
        QString reply;
        FaceExpression face;
        QString shown;
    } cases[] = {
        {"[Happy] [face:laugh] Ha, good one!", FaceExpression::laugh, "Ha, good one!"},
        {"[Sassy] [face: wink] Sure thing.", FaceExpression::wink, "Sure thing."},
        {"[face:sad] [Thoughtful] Oh no.", FaceExpression::sad, "Oh no."},
    };
    for (const auto &c : cases) {
        streamReply({c.reply});
        send("tell me something");
        EXPECT_EQ(CharacterStore::shared().expression(), c.face) << c.reply.toStdString();
        EXPECT_EQ(chatTexts().last(), c.shown);
    }
}

TEST_F(MessageRoadTest, ABareWakePhraseIsAnsweredWithoutAsking) {
    useGemini();
    start();
    for (const QString phrase : {"Hey Nalia!", "NALIA", "Ok Nalia."}) {
        // The answer is made locally and is there as soon as send returns, so the checks follow
        // without a wait.
        controller->send(phrase);
        EXPECT_EQ(
            chatTexts().mid(chatTexts().size() - 2),
            (QStringList{phrase, "I'm listening, darling! Want me to play some music, take "
                                 "a note, open an app, or check something on your computer?"}));
        EXPECT_EQ(controller->currentEmotion(), NaliaEmotion::happy);
        EXPECT_EQ(speech->lastSpokenText(), chatTexts().last());
    }
    // Lets the event loop run briefly, so that a request made by mistake would have time to reach
    // the server before the list is checked.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
    // The greeting plus three phrases with an answer each: 1 + 3 * 2 = 7.
    EXPECT_EQ(savedChats().first().messages.size(), 7);
}

TEST_F(MessageRoadTest, ANewChatAskedForInWordsStartsOneWithoutAskingOrKeepingTheRequest) {
    useGemini();
    start();
    server.setDefault(streamPath(model), FakeHttpResponse::sse(sseEvent("[Happy] Okay!")));
    send("hello there");
    const QUuid before = controller->currentConversationID();

    send("Hey Nalia, let's start over.");
    EXPECT_NE(controller->currentConversationID(), before);
    // The new chat holds its greeting and nothing else: the request to start over is not carried
    // into it, nor into the old chat, whose length is checked at the end.
    EXPECT_EQ(chatTexts(), QStringList{NaliaController::newChatGreeting("Nalia", now.time())});
    EXPECT_EQ(controller->toast(), "✨ Started new chat");
    EXPECT_EQ(speech->lastSpokenText(), chatTexts().constFirst());

    // Talk about a new chat is only talk; the requests before it came in order.
    send("start a new chat app for my team");
    // One request for the hello and one for this message. Starting over was handled without the
    // model.
    EXPECT_EQ(server.requestsTo(streamPath(model)).size(), 2);
    EXPECT_EQ(requestText(streamPath(model)), "start a new chat app for my team");
    ASSERT_EQ(savedChats().size(), 2);
    // The saved chats are newest first, so the last is the one left behind.
    EXPECT_EQ(savedChats().last().messages.size(), 3) << "greeting, hello and its reply";
}

TEST_F(MessageRoadTest, LocalCommandsActAndTheModelIsStillAsked) {
    useGemini();
    start();
    server.setDefault(streamPath(model), FakeHttpResponse::sse(sseEvent("[Happy] Okay!")));

    send("remember that I like green tea");
    // The fact is taken without "remember that"; in the second form the colon and the closing
    // exclamation mark go as well.
    EXPECT_EQ(controller->newestFact(), "I like green tea");
    EXPECT_EQ(controller->toast(), "Remembered: I like green tea");
    send("Remember: likes jazz!");
    EXPECT_EQ(controller->newestFact(), "likes jazz");
    EXPECT_EQ(server.requestsTo(streamPath(model)).size(), 2);

    send("Forget everything you know");
    EXPECT_TRUE(controller->memory().isEmpty());
    // The saved file must be emptied together with the list in memory, or the facts would return
    // with the next start.
    EXPECT_EQ(NaliaStore::loadMemory().records, QList<MemoryFact>());
    EXPECT_EQ(requestText(streamPath(model)), "Forget everything you know");

    // A timer needs no desktop tool, though "meeting" is one of the words that ask for one.
    send("Hey Nalia, remind me to join the meeting in 5 minutes");
    ASSERT_EQ(controller->reminders()->items().size(), 1);
    const NaliaReminder reminder = controller->reminders()->items().first();
    const QString time = LocalizedDates::shortTime(reminder.fireDate);
    // The title is what remains after "remind me to" and the time are taken away, with a capital
    // first letter.
    EXPECT_EQ(reminder.title, "Join the meeting");
    EXPECT_EQ(taskTitles().first(), "Scheduled Join the meeting");
    EXPECT_EQ(controller->macTasks()->recentTasks().first().detail, "Fires at " + time);
    EXPECT_EQ(controller->toast(), "⏱️ Set Join the meeting for " + time);
    EXPECT_TRUE(server.requestsTo(geminiPath(model)).isEmpty()) << "no tool round";
    // The model is told what was already done, as the last part of its instruction, so that it
    // confirms the reminder instead of offering to set one.
    EXPECT_TRUE(systemInstruction(streamPath(model))
                    .endsWith("\nTool result: a reminder (Join the meeting) was just set and will "
                              "go off at " +
                              time + ". Briefly confirm it."));

    send("set a timer for 10 minutes");
    // A timer without a subject is named as such, while the reminder above was named with its
    // title.
    EXPECT_TRUE(systemInstruction(streamPath(model)).contains("Tool result: a timer was just set"));
}

TEST_F(MessageRoadTest, APlannerThatChoosesNothingKeepsTheMatcherOut) {
    useGemini();
    start();
    // An answer in plain words without a function call is a valid decision to do nothing, unlike a
    // failed request. The local matcher, which would recognise this note, must respect it.
    server.enqueue(geminiPath(model), geminiReply("I would rather not."));
    streamReply({"[Happy] Fine, no note."});

    send("take a note: buy milk");

    EXPECT_EQ(server.requestsTo(geminiPath(model)).size(), 1);
    EXPECT_EQ(controller->notes()->notes().size(), 2) << "only the two first notes";
    EXPECT_TRUE(controller->macTasks()->recentTasks().isEmpty());
    EXPECT_EQ(chatTexts().last(), "Fine, no note.");
}

TEST_F(MessageRoadTest, AFailedPlannerLetsTheMatcherActAndSilencesTheReplysTags) {
    useGemini();
    start();
    // Set as the default rather than queued, so that repeated attempts fail as well and the
    // planner is given up for this message.
    server.setDefault(geminiPath(model), geminiError(500, "down"));
    streamReply({"[Happy] Noted! [Action: take_note | Twice | should not happen]"});

    send("take a note: buy milk");

    const QList<NaliaNote> notes = controller->notes()->notes();
    // The two first notes plus the matcher's. A fourth would mean that the reply's own action tag
    // had run after the matcher had already acted.
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(notes.first().body, "buy milk");
    EXPECT_EQ(controller->toast(), "✓ " + taskTitles().first());
    EXPECT_TRUE(systemInstruction(streamPath(model)).contains("Tool result: Saved note"));
    EXPECT_EQ(chatTexts().last(), "Noted!");
}

TEST_F(MessageRoadTest, AFailedActionGetsNoTick) {
    useGemini();
    NaliaController::Parts parts;
    parts.toastDuration = 1h; // a tick must not have come and gone unseen
    start(std::move(parts));
    // A call with an empty address cannot succeed. It is the planner's first answer; the text
    // queued after it ends the tool round, and the spoken reply then comes from the stream.
    const QJsonObject call{{"name", "safari_open_url"}, {"args", QJsonObject{{"url", ""}}}};
    const QJsonObject calling{
        {"content", QJsonObject{{"parts", QJsonArray{QJsonObject{{"functionCall", call}}}}}},
        {"finishReason", "STOP"}};
    server.enqueue(geminiPath(model),
                   FakeHttpResponse::json({{"candidates", QJsonArray{calling}}}));
    server.enqueue(geminiPath(model), geminiReply("That address did not work."));
    streamReply({"[Sad] Sorry, no page."});

    send("open the website in safari");

    ASSERT_FALSE(controller->macTasks()->recentTasks().isEmpty());
    // The failure is still logged, with the warning icon, so the task list tells what was tried
    // even though no tick is shown.
    EXPECT_EQ(controller->macTasks()->recentTasks().first().icon, MacTaskCenter::warningIcon);
    EXPECT_EQ(controller->toast(), std::nullopt);
    EXPECT_EQ(chatTexts().last(), "Sorry, no page.");
}

TEST_F(MessageRoadTest, ANewMessageStopsAVoiceStillBeingFetched) {
    useGemini();
    start();
    // The voice request is held open without an answer, which keeps the engine preparing for as
    // long as the test needs.
    FakeHttpResponse neverAnswers = FakeHttpResponse::json({});
    neverAnswers.ending = FakeHttpResponse::Ending::stall;
    server.setDefault(geminiPath(voiceModel), neverAnswers);
    // start() turns the voice off for the tests, so it has to be on for this one sentence to make
    // the engine fetch it.
    speech->setVoiceEnabled(true);
    speech->speak("A long answer that takes its time to be voiced", NaliaEmotion::happy);
    ASSERT_TRUE(speech->isPreparingVoice());
    EXPECT_EQ(controller->liveState(), NaliaController::LiveState::Thinking);

    // Off again before the next reply, which then takes the silent way and does not wait on the
    // stalled voice path.
    speech->setVoiceEnabled(false);
    streamReply({"[Happy] Okay."});
    controller->send("Never mind");
    // Checked right after send, before the event loop runs: the old voice is stopped by the
    // message itself, not by the later reply.
    EXPECT_FALSE(speech->isPreparingVoice());
    waitForReplies();
    EXPECT_EQ(speech->lastSpokenText(), "Okay.");
}

TEST_F(MessageRoadTest, OverlappingRepliesEachReachTheirChat) {
    useGemini();
    start();
    recordPartials();
    // The queued replies go to the requests in order: "first" gets three pieces 150 ms apart,
    // "second" a whole reply after 60 ms. The second therefore ends while the first is still
    // streaming.
    streamReply({"[Happy] slow one", " slow two", " slow three"}, 150ms);
    FakeHttpResponse fast = FakeHttpResponse::sse(sseEvent("[Sassy] fast"));
    fast.delayBeforeHead = 60ms;
    server.enqueue(streamPath(model), fast);

    std::optional<QString> shownAfterFirstReply;
    QObject::connect(controller.get(), &NaliaController::replyFinished, [&] {
        if (!shownAfterFirstReply)
            shownAfterFirstReply = controller->streamingText().value_or("<none>");
    });
    controller->send("first");
    controller->send("second");
    waitForReplies();

    // Lines are added as replies finish, so the fast answer stands before the slow one although
    // its question came later.
    EXPECT_EQ(chatTexts(), (QStringList{WakeWord::greetingNow(), "first", "second", "fast",
                                        "slow one slow two slow three"}));
    EXPECT_TRUE(shownAfterFirstReply->startsWith("slow one"))
        << shownAfterFirstReply->toStdString();
    EXPECT_EQ(controller->streamingText(), std::nullopt);
    EXPECT_FALSE(speech->listener()->awaitingReply());
    waitForSilence();
    EXPECT_EQ(controller->liveState(), NaliaController::LiveState::Idle);
    // The slow reply finished last, so its emotion replaces the Sassy of the fast one.
    EXPECT_EQ(controller->currentEmotion(), NaliaEmotion::happy);
}

TEST_F(MessageRoadTest, AReplyToALeftChatGoesToThatChatUnspoken) {
    useGemini();
    start();
    streamReply({"[Excited] Still", " here"}, 200ms);
    controller->send("hello there");
    // Waits until half the reply has come, so that the chat is left in the middle of a stream. The
    // gap of 200 ms leaves time to do so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->streamingText() == "Still"; }, 5000));
    const QUuid first = controller->currentConversationID();
    controller->newChat();
    waitForReplies();

    // The greeting of the new chat alone. Its emotion, the voice and the face state below must
    // stay untouched by the reply that belongs elsewhere.
    EXPECT_EQ(controller->messages().size(), 1);
    EXPECT_EQ(controller->messages().first().emotion, NaliaEmotion::happy);
    EXPECT_EQ(speech->lastSpokenText(), "");
    EXPECT_EQ(controller->currentEmotion(), NaliaEmotion::happy);
    EXPECT_EQ(controller->liveState(), NaliaController::LiveState::Idle);
    const auto saved = savedChats();
    // The new chat has no message from the user yet and is not among the saved ones.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().id, first);
    EXPECT_EQ(saved.first().messages.last().text, "Still here");
    EXPECT_EQ(saved.first().messages.last().emotion, NaliaEmotion::excited);

    // A reply whose chat is gone is dropped.
    streamReply({"[Happy] Lost", " words"}, 200ms);
    controller->send("and now?");
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->streamingText() == "Lost"; }, 5000));
    controller->deleteConversation(controller->currentConversationID().toString());
    waitForReplies();
    // The late reply must not bring the deleted chat back: the first chat remains the only saved
    // one, and the open chat holds just a greeting.
    EXPECT_EQ(savedChats().size(), 1);
    EXPECT_EQ(controller->messages().size(), 1);
}

// A hostile service answers with 120 action tags: the reply is finished and saved first, then
// at most five distinct actions run.
TEST_F(MessageRoadTest, AReplyFullOfActionTagsIsSavedFirstAndActsAtMostFiveTimes) {
    useGemini();
    start();
    QString reply = "[Happy] Busy day!";
    for (int i = 0; i < 120; ++i) {
        // Every even tag repeats "Same" and the odd ones count up: i = 1 gives Note 0, i = 3 gives
        // Note 1. That makes 61 different actions among 120 tags, enough to test both the limit
        // and the skipping of repeats.
        const QString title = i % 2 == 0 ? QString("Same") : QString("Note %1").arg(i / 2);
        reply += " [Action: take_note | " + title + " | body]";
    }
    streamReply({reply});
    QStringList events;
    QObject::connect(controller.get(), &NaliaController::replyFinished,
                     [&] { events.append("finished"); });
    // At the first note it records what is on screen and what is on disk, so a crash during an
    // action could not cost the reply. Later notes are ignored to keep the list of events short.
    QObject::connect(controller->notes(), &NotesCenter::notesChanged, [&] {
        if (events.contains("note"))
            return;
        events.append("note");
        events.append("shown: " + chatTexts().last());
        const QList<ChatMessage> saved = savedChats().first().messages;
        events.append("saved: " + saved.last().text);
    });
    const qsizetype notesBefore = controller->notes()->notes().size();

    send("Busy day ahead");

    EXPECT_EQ(events, (QStringList{"finished", "note", "shown: Busy day!", "saved: Busy day!"}));
    QStringList titles;
    for (const NaliaNote &note : controller->notes()->notes().mid(0, 6))
        titles.append(note.title);
    EXPECT_EQ(controller->notes()->notes().size(), notesBefore + 5);
    // Newest first, hence the reverse of the order in which they ran: Same, then Note 0 to Note 3.
    // The repeats of Same between them used up none of the five places.
    EXPECT_EQ(titles.mid(0, 5), (QStringList{"Note 3", "Note 2", "Note 1", "Note 0", "Same"}));
}

TEST_F(MessageRoadTest, AReplyOfTagsAloneAddsNoLine) {
    useGemini();
    start();
    streamReply({"[Happy] [Remember: Likes quiet replies] [face:wink]"});
    send("shh");
    // An empty bubble would be left if the tags were removed and the rest added regardless, so a
    // reply without words gets no chat line.
    EXPECT_EQ(chatTexts(), (QStringList{WakeWord::greetingNow(), "shh"}));
    EXPECT_EQ(controller->newestFact(), "Likes quiet replies");
    EXPECT_EQ(speech->lastSpokenText(), "");
}

// In place of words, the bubble says what the reply did, until the next message.
TEST_F(MessageRoadTest, AReplyOfTagsAloneShowsWhatItDidInsteadOfTheAnswerBefore) {
    useGemini();
    start();
    streamReply({"[Happy] An answer with words"});
    send("first");
    const struct {
        QString reply;
        QString shown;
    } cases[] = {
        {"[Sassy]", "Mood: Sassy"},
        {"[Happy] [face:wink] [Remember: Likes quiet replies]",
         "Face: Wink · Remembered: Likes quiet replies"},
        {"[Curious] [Action: take_note | Milk | buy milk]", "Mood: Curious · Saved Note: Milk"},
    };
    for (const auto &c : cases) {
        streamReply({c.reply});
        send("and this?");
        // Polled rather than checked once, which leaves room for an action whose result comes in
        // after the reply has settled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller->newestReply() == c.shown; }, 5000))
            << controller->newestReply().toStdString();
        // Replies of tags alone add no chat line, so the last spoken words stay those of the first
        // answer throughout the loop.
        EXPECT_EQ(controller->lastNaliaText(), "An answer with words");
    }
    streamReply({"[Happy] Words again"});
    controller->send("more");
    // Looked at before the reply can arrive: sending clears the account of what was done, and the
    // last answer with words shows again until the new one replaces it.
    EXPECT_EQ(controller->newestReply(), "An answer with words");
    waitForReplies();
    EXPECT_EQ(controller->newestReply(), "Words again");
}

TEST_F(MessageRoadTest, OfflineRepliesTakeTheSameRoad) {
    useOffline();
    start();
    // White space alone counts as no message: nothing is added and no reply is due, so the wait
    // inside send ends at once.
    send("  \n ");
    EXPECT_EQ(chatTexts(), QStringList{WakeWord::greetingNow()});
    send("who are you?");
    // Greeting, question and answer, just as with a model. The wording of the offline answer is
    // left open; it only must not be empty.
    EXPECT_EQ(chatTexts().size(), 3);
    EXPECT_FALSE(chatTexts().last().isEmpty());
    EXPECT_EQ(savedChats().first().messages.size(), 3);
}
