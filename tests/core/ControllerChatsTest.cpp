/*
 * Drives the controller through chats, remembered facts and damaged files, using the fixture's
 * fake server and its settable clock. A test prepares files or replies, calls start() and then
 * acts as the user would, comparing the controller's lists with what has been saved. Files must be
 * in place before start(), and a reply must be queued before the message that asks for it. Order
 * among saved chats depends on the clock, so sending a line also moves the time on.
 */
#include "ControllerFixture.h"

#include "characters/CharacterStore.h"
#include "characters/WakeWord.h"
#include "core/MemoryFactListModel.h"
#include "core/NaliaStore.h"
#include "fulllayout/PanelMemoryModel.h"
#include "platform/StartupQueue.h"
#include "settings/MemoryTabModel.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

class ChatsTest : public ControllerFixture {
protected:
    void SetUp() override { useGemini(); }

    // Sends one message answered at once; the clock moves a minute on before.
    void chatLine(const QString &text) {
        // Without the step forward, chats made within one test would carry the same time and their
        // order would not be settled. The "[Sassy]" tag sets the mood and is not part of the shown
        // reply: "oldest" is answered with "oldest!".
        now = now.addSecs(60);
        server.enqueue(streamPath(model), FakeHttpResponse::sse(sseEvent("[Sassy] " + text + "!")));
        send(text);
    }

    // Gives the titles in the controller's own order, so one comparison checks both content and
    // sorting.
    QStringList savedTitles() const {
        QStringList titles;
        for (const Conversation &conversation : controller->conversations())
            titles.append(conversation.title());
        return titles;
    }

    // Matches the names given to files that could not be read, whatever follows the dash.
    static QStringList asideFiles(const QString &name) {
        return QDir(NaliaStore::dir()).entryList({name + ".unreadable-*"}, QDir::Files);
    }
};

} // namespace

TEST_F(ChatsTest, ANewChatIsGreetedByTheHourAndSavedOnlyOnceTheUserSpeaks) {
    struct Case {
        QTime time;
        QString greeting;
    };
    // The times sit on the boundaries: 4:59 is still night and 5:00 is morning, then the greeting
    // changes at 12:00, 17:00 and 21:00, where the night text returns.
    const QList<Case> cases = {
        {QTime(4, 59), "Late night with Nalia! Can't sleep or just in the zone? I'm here — what do "
                       "you need?"},
        {QTime(5, 0), "Good morning! Nalia is here and ready to make your day amazing. What can I "
                      "do for you?"},
        {QTime(12, 0), "Fresh chat with Nalia! Afternoon vibes — what's on your mind or what can "
                       "I do on your computer?"},
        {QTime(17, 0), "Evening! Nalia is here for you. Want music, a note, or just a good chat?"},
        {QTime(21, 0), "Late night with Nalia! Can't sleep or just in the zone? I'm here — what "
                       "do you need?"},
    };
    start();
    EXPECT_EQ(chatTexts(), QStringList{WakeWord::greetingNow()});
    for (const Case &c : cases) {
        // Only the time of day changes; the date of the test clock stays.
        now.setTime(c.time);
        const QUuid before = controller->currentConversationID();
        controller->newChat();
        EXPECT_EQ(chatTexts(), QStringList{c.greeting});
        EXPECT_NE(controller->currentConversationID(), before);
        EXPECT_EQ(controller->currentEmotion(), NaliaEmotion::happy);
        EXPECT_EQ(controller->toast(), "✨ Started new chat");
    }
    // Forces out any save still waiting, so that the missing file shows there was nothing to save
    // and not merely that it was too early.
    controller->flushSaves();
    EXPECT_FALSE(QFile::exists(NaliaStore::conversationsPath()));
    EXPECT_TRUE(controller->conversations().isEmpty());
}

TEST_F(ChatsTest, SavedChatsKeepPinnedFirstThenTheLatest) {
    start();
    chatLine("oldest");
    controller->newChat();
    chatLine("middle");
    controller->newChat();
    chatLine("newest");
    EXPECT_EQ(savedTitles(), (QStringList{"newest", "middle", "oldest"}));

    // These are copies, taken before pinning reorders the list and changes what each index refers
    // to.
    const Conversation oldest = controller->conversations().last();
    const Conversation middle = controller->conversations().at(1);
    controller->togglePinConversation(oldest);
    EXPECT_EQ(savedTitles(), (QStringList{"oldest", "newest", "middle"}));
    // Both chats are pinned now, and among pinned ones the later chat leads, so "middle" goes
    // above "oldest".
    controller->togglePinConversation(middle);
    EXPECT_EQ(savedTitles(), (QStringList{"middle", "oldest", "newest"}));
    // The copy dates from before the first toggle, yet this call unpins the chat: the controller
    // goes by its own current state and not by the object passed in.
    controller->togglePinConversation(oldest);
    EXPECT_EQ(savedTitles(), (QStringList{"middle", "newest", "oldest"}));
    EXPECT_EQ(savedChats(), controller->conversations());

    // Opening keeps the order; a new line moves the chat up among its peers.
    controller->open(controller->conversations().last());
    EXPECT_EQ(chatTexts().last(), "oldest!");
    EXPECT_EQ(controller->currentEmotion(), NaliaEmotion::sassy);
    EXPECT_EQ(savedTitles(), (QStringList{"middle", "newest", "oldest"}));
    chatLine("again");
    // The new line makes "oldest" later than "newest", but it stays below the pinned "middle".
    EXPECT_EQ(savedTitles(), (QStringList{"middle", "oldest", "newest"}));
    // One greeting plus two exchanges of a message and a reply: 1 + 2 × 2 = 5.
    EXPECT_EQ(controller->conversations().at(1).messages.size(), 5);
}

TEST_F(ChatsTest, DeletingTheOpenChatStartsANewOne) {
    start();
    chatLine("keep me");
    controller->newChat();
    chatLine("delete me");
    const QUuid open = controller->currentConversationID();

    // The older chat is last in the list. This call goes by the id as text and the one below by
    // the conversation itself, so both forms are covered.
    controller->deleteConversation(controller->conversations().last().id.toString());
    EXPECT_EQ(savedTitles(), QStringList{"delete me"});
    EXPECT_EQ(controller->currentConversationID(), open) << "another chat leaves the open one";

    controller->deleteConversation(controller->conversations().first());
    EXPECT_TRUE(controller->conversations().isEmpty());
    EXPECT_NE(controller->currentConversationID(), open);
    // The single message is the greeting of the new chat, which is not saved until the user
    // speaks.
    EXPECT_EQ(controller->messages().size(), 1);
    EXPECT_EQ(savedChats(), QList<Conversation>());
}

TEST_F(ChatsTest, OpeningAChatWithoutRepliesKeepsTheMood) {
    start();
    controller->setCurrentEmotion(NaliaEmotion::curious);
    // Built by hand and never saved, with a mood on the user's own message that differs from the
    // current one. Were that message consulted, the mood would turn to sassy.
    Conversation userOnly{QUuid::createUuid(),
                          now,
                          now,
                          {ChatMessage::make(true, "hi", NaliaEmotion::sassy)},
                          false,
                          {}};
    controller->open(userOnly);
    EXPECT_EQ(controller->currentConversationID(), userOnly.id);
    EXPECT_EQ(chatTexts(), QStringList{"hi"});
    EXPECT_EQ(controller->currentEmotion(), NaliaEmotion::curious);
}

// The settings file is read once, when the first part of the program asks for a setting.
class UnreadableSettingsTest : public ChatsTest {
protected:
    // The damaged file has to be written before the base set-up, which might already ask for a
    // setting; after the first read the file would go unnoticed.
    void SetUp() override {
        // The length is given because the data holds a zero byte as its third: 4 bytes and the 7
        // letters of "garbage" make 11. Without it the array would end after two.
        writeFile(settingsPath, QByteArray("\xff\xfe\x00\x01garbage", 11));
        ChatsTest::SetUp();
    }
    const QString settingsPath = TestSupport::homeDir() + "/.config/Nalia/Nalia.ini";
};

TEST_F(UnreadableSettingsTest, TheFileIsKeptAsideAndTheUserIsTold) {
    start();

    const QStringList aside =
        QDir(QFileInfo(settingsPath).absolutePath()).entryList({"Nalia.ini.unreadable-*"});
    // Guards the use of first() below and shows that the file was set aside once.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(controller->storeProblem().startsWith("Your settings file could not be read."));
    EXPECT_TRUE(controller->storeProblem().contains(aside.first()));
}

TEST_F(ChatsTest, AnUnreadableChatsFileIsKeptAsideAndNeverWrittenOver) {
    // This is valid JSON, but the id is no UUID, so the failure lies in decoding a chat and not in
    // parsing the text.
    const QByteArray broken = R"([{"id": "not a chat"}])";
    writeFile(NaliaStore::conversationsPath(), broken);
    // As at launch: put-off work waits for the window's first frame.
    StartupQueue::shared().hold(60s);
    // The hold of 60 seconds is far longer than the waits in this test, so the toast can only come
    // through the release() below.
    start();

    EXPECT_TRUE(controller->conversations().isEmpty());
    const QStringList aside = asideFiles("conversations.json");
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(controller->storeProblem().startsWith("Your saved chats could not be read."));
    EXPECT_TRUE(controller->storeProblem().contains(aside.first()));
    // The toast waits for the window, which would have hidden it.
    QCoreApplication::processEvents();
    // Events have been processed and the toast is still missing, although storeProblem() is
    // already set.
    EXPECT_EQ(controller->toast(), std::nullopt);
    StartupQueue::shared().release();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return controller->toast() == NaliaController::storeProblemToast; }, 2000));

    chatLine("a fresh start");
    chatLine("and more");
    // Two further exchanges have been saved by now, and the original bytes are still untouched
    // under the other name.
    EXPECT_EQ(readFile(QDir(NaliaStore::dir()).filePath(aside.first())), broken);
    EXPECT_EQ(asideFiles("conversations.json").size(), 1);
    EXPECT_EQ(savedChats().first().messages.size(), 5);
}

TEST_F(ChatsTest, FactsAreTrimmedUniqueAndEditable) {
    start();
    struct Case {
        QString text;
        QStringList facts;
        std::optional<QString> toast;
    };
    // Outer spaces and punctuation are cut, so "  Likes tea!  " becomes "Likes tea", and "likes
    // TEA" then counts as the same fact because case is ignored. "ok" is not taken as a fact. A
    // refused text shows no toast.
    const QList<Case> cases = {
        {"  Likes tea!  ", {"Likes tea"}, "Remembered: Likes tea"},
        {"likes TEA", {"Likes tea"}, std::nullopt},
        {"ok", {"Likes tea"}, std::nullopt},
        {"\n…Zoë’s cat?!", {"Likes tea", "Zoë’s cat"}, "Remembered: Zoë’s cat"},
    };
    for (const Case &c : cases) {
        // Puts a known toast in place, so that "-" afterwards means addMemory() showed none.
        controller->flash("-");
        controller->addMemory(c.text);
        QStringList texts;
        for (const MemoryFact &fact : controller->memory())
            texts.append(fact.text);
        EXPECT_EQ(texts, c.facts) << c.text.toStdString();
        EXPECT_EQ(controller->toast(), c.toast.value_or("-"));
    }
    const MemoryFact tea = controller->memory().first();
    // Editing may leave a fact empty, unlike adding one, and keeps its creation time.
    controller->updateMemory(tea, "");
    EXPECT_EQ(controller->memory().first().text, "");
    EXPECT_EQ(controller->memory().first().created, tea.created);
    controller->deleteMemory(tea.id.toString());
    EXPECT_EQ(controller->newestFact(), "Zoë’s cat");
    // Reads the facts back from storage, which must match the list in memory after the additions,
    // the edit and the deletion.
    EXPECT_EQ(NaliaStore::loadMemory().records, controller->memory());
}

// Both Memory tabs show the controller's one list, which changes row by row.
TEST_F(ChatsTest, TheFactsAreOneListModelChangedRowByRow) {
    start();
    MemoryFactListModel *facts = controller->memoryModel();
    // The tab models here are temporaries, so the pointer stays usable only because the list
    // belongs to the controller.
    EXPECT_EQ(MemoryTabModel(*controller).facts(), facts);
    EXPECT_EQ(PanelMemoryModel(*controller).facts(), facts);
    // Watches the model's signals during the steps below and aborts the program when they
    // contradict its rows.
    QAbstractItemModelTester tester(facts, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList changes;
    QObject::connect(facts, &QAbstractItemModel::rowsInserted,
                     [&](auto, int row) { changes.append("insert " + QString::number(row)); });
    QObject::connect(facts, &QAbstractItemModel::rowsRemoved,
                     [&](auto, int row) { changes.append("remove " + QString::number(row)); });
    QObject::connect(facts, &QAbstractItemModel::dataChanged, [&](const QModelIndex &row) {
        changes.append("change " + QString::number(row.row()));
    });
    // A reset would lead to the same final texts, so it is recorded too and makes the comparison
    // of changes fail.
    QObject::connect(facts, &QAbstractItemModel::modelReset, [&] { changes.append("reset"); });
    // Reads through the model's role, as a view does, and not from the controller's list.
    const auto text = [&](int row) {
        return facts->index(row).data(MemoryFactListModel::TextRole).toString();
    };

    struct Step {
        std::function<void()> act;
        QStringList changes;
        QStringList texts;
    };
    // The actions are stored as functions because facts().at(0) must be looked up when its step
    // runs; the list is still empty here. After "Likes oolong" is removed, "Has a cat" moves up to
    // row 0, so the last step reports "remove 0" again.
    const QList<Step> steps = {
        {[&] { controller->addMemory("Likes tea"); }, {"insert 0"}, {"Likes tea"}},
        {[&] { controller->addMemory("Has a cat"); }, {"insert 1"}, {"Likes tea", "Has a cat"}},
        {[&] { controller->updateMemory(facts->facts().at(0), "Likes oolong"); },
         {"change 0"},
         {"Likes oolong", "Has a cat"}},
        {[&] { controller->deleteMemory(facts->facts().at(0)); }, {"remove 0"}, {"Has a cat"}},
        {[&] { controller->deleteMemory(facts->facts().at(0).id.toString()); }, {"remove 0"}, {}},
    };
    for (const Step &step : steps) {
        step.act();
        // exchange() hands over the recorded changes and empties the list, so each step is
        // compared with its own signals only.
        EXPECT_EQ(std::exchange(changes, {}), step.changes) << step.texts.join('|').toStdString();
        QStringList texts;
        for (int row = 0; row < facts->rowCount(); ++row)
            texts.append(text(row));
        EXPECT_EQ(texts, step.texts);
        EXPECT_EQ(facts->count(), step.texts.size());
    }
}
