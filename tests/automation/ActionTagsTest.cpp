/*
 * Feeds assistant replies containing bracketed action tags through the tag reader and checks both
 * the text left for the user and the effects on the desktop. Mostly a reply goes to
 * AssistantDesk::runTags, which strips the tags and then performs the actions it found; one test
 * calls the reader alone to see its list. Rows of a table share one desk, so volume, track and log
 * carry over from row to row and the order of rows matters.
 */
#include "AssistantDesk.h"
#include "automation/NaliaTools.h"
#include "support/DesktopFixtures.h"
#include "support/TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Reply {
    QString text;
    QString cleaned;
};

} // namespace

// With the second argument true, runTags strips the tags but skips performing them, so the rows
// test the cleaning alone and the checks after the loop expect an untouched desk.
TEST(ActionTags, TagsLeaveTheTextAndNothingRunsAfterADirectTask) {
    // A tag cut off at the end of a reply is dropped along with its opening bracket. A tag closes
    // at its first "]", so "[Action: web_search | [x]]" leaves one "]" behind. Only the outer ends
    // are trimmed, which is why "Before  after" keeps both spaces, and "[Action:]" without a name
    // stays as plain text.
    const QList<Reply> cases = {
        {"Playing it now! [Action: play_music | jazz]", "Playing it now!"},
        {"[ aCtIoN :  PLAY_MUSIC  |  lofi  ] Enjoy", "Enjoy"},
        {"Sure! [Action: play_mu", "Sure!"},
        {"Sure! [action:play_mu", "Sure!"},
        {"Before [Action: dark_mode] after", "Before  after"},
        {"Look: [Action: web_search | [x]]", "Look: ]"},
        {"A [note] stays [Action", "A [note] stays"},
        {"Done [Action: take_note | a | b]\n[Action: dark_mode]\n", "Done"},
        {"  \n Hi [Action: next_track]\n", "Hi"},
        {"An empty one stays: [Action:]", "An empty one stays: [Action:]"},
        {"No tags here.", "No tags here."},
        {"", ""},
    };
    AssistantDesk desk;
    // The colour scheme belongs to the desktop and not to the desk, so it is compared with its
    // earlier value instead of a fixed one.
    const QString schemeBefore = DesktopFixtures::gnomeColorScheme();
    for (const Reply &c : cases)
        EXPECT_EQ(desk.runTags(c.text, true), c.cleaned) << c.text.toStdString();
    EXPECT_TRUE(desk.macTasks.recentTasks().isEmpty());
    EXPECT_EQ(desk.notes.notes().size(), 2);
    EXPECT_EQ(desk.music.currentStudioIndex(), 0);
    EXPECT_TRUE(desk.opener.opened().isEmpty());
    EXPECT_EQ(DesktopFixtures::gnomeColorScheme(), schemeBefore);
}

// Repeats are dropped by name and arguments together, and the first five that differ are kept in
// order of appearance. Tags beyond the limit still leave the text, since each row must clean to
// "Sure.".
TEST(ActionTags, AReplyAsksForAtMostFiveDistinctActions) {
    const auto repeated = [](const QString &tag, int times) {
        QString text;
        for (int i = 0; i < times; ++i)
            text += tag;
        return text;
    };
    QString sevenApps;
    for (int i = 1; i <= 7; ++i)
        sevenApps += "[Action: open_app | App " + QString::number(i) + "]";
    const QList<QStringList> screenshot = {{"screenshot"}};
    // Names compare without regard to case or outer spaces, so three spellings of screenshot give
    // one action. Volumes 10, 20, 10 become 10, 20 because the third tag equals the first.
    const QList<std::pair<QString, QList<QStringList>>> cases = {
        {repeated("[Action: screenshot]", 120), screenshot},
        {"[Action: screenshot][ACTION: Screenshot ][action:screenshot]", screenshot},
        {sevenApps,
         {{"open_app", "App 1"},
          {"open_app", "App 2"},
          {"open_app", "App 3"},
          {"open_app", "App 4"},
          {"open_app", "App 5"}}},
        {"[Action: set_volume | 10][Action: set_volume | 20][Action: set_volume | 10]",
         {{"set_volume", "10"}, {"set_volume", "20"}}},
    };
    for (const auto &[reply, actions] : cases) {
        const NaliaTools::ActionTags tags = NaliaTools::takeActionTags("Sure. " + reply);
        EXPECT_EQ(tags.actions, actions) << reply.left(120).toStdString();
        EXPECT_EQ(tags.cleaned, "Sure.");
    }
}

TEST(ActionTags, MusicAndWebActions) {
    struct Case {
        QString reply;
        QString cleaned;
        QStringList newLogTitles; // newest first
        // The index expected after the row, which is the previous row's index when nothing changes
        // it.
        int studioIndex;
    };
    // Unknown names and missing arguments log nothing, yet their tags are still removed from the
    // reply.
    const QList<Case> cases = {
        {"Playing it now! [Action: play_music | jazz]", "Playing it now!", {"Playing Music"}, 2},
        {"[ACTION : Play_Music]", "", {"Playing Music"}, 0}, // "chill music"
        {"Next one. [Action: next_track]", "Next one.", {"Next Track"}, 1},
        {"[action: pause_music] Paused.", "Paused.", {"Paused Music"}, 1},
        {"[Action: play music | jazz]", "", {}, 1}, // no such action
        {"[Action: launch_rockets | now]", "", {}, 1},
        {"[Action: web_search | [x]]", "]", {"Web Search"}, 1},
        {"[Action: web_search |   ] [Action: open_app]", "", {}, 1}, // arguments missing
        {"[Action: open_app | Qwxz Unknown]", "", {}, 1},            // nothing opens
    };
    AssistantDesk desk;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        const QStringList before = desk.logTitles();
        EXPECT_EQ(desk.runTags(c.reply), c.cleaned);
        // New log entries stand at the front, so the growth in length tells how many leading
        // titles belong to this row: from two entries to three, the first one is compared.
        EXPECT_EQ(desk.logTitles().mid(0, desk.logTitles().size() - before.size()), c.newLogTitles);
        EXPECT_EQ(desk.music.currentStudioIndex(), c.studioIndex);
    }
    EXPECT_FALSE(desk.music.isPlaying());
    // The web search is the newest entry at index 0, and the rows after it logged nothing, which
    // puts the pause at index 1.
    EXPECT_EQ(desk.macTasks.recentTasks()[1].detail, "Golden Hour Drive"); // the pause
    // The tag ended at the first "]", so the query is "[x", encoded as %5Bx. A single entry also
    // shows that the empty search and the unknown app opened nothing.
    EXPECT_EQ(desk.opener.opened(), QStringList{"https://www.google.com/search?q=%5Bx"});
}

TEST(ActionTags, VolumeLevels) {
    struct Case {
        QString argument;
        int sinkAfter;
    };
    // Refused arguments leave the previous level: "50%" and "fifty" stay at 75. Whole numbers out
    // of range are clamped, 150 to 100 and -3 to 0, but 99999999999 does not fit a 32-bit integer
    // and is refused, so 20 remains.
    const QList<Case> cases = {
        {"75", 75}, {"50%", 75}, {"fifty", 75}, {"150", 100},
        {"-3", 0},  {"+20", 20}, {"", 20},      {"99999999999", 20},
    };
    AssistantDesk desk;
    // This must follow the desk's construction, which records the volume to restore later; set
    // earlier, 60 would be taken for the original level.
    DesktopFixtures::setSinkVolume(60);
    for (const Case &c : cases) {
        EXPECT_EQ(desk.runTags("Done. [Action: set_volume | " + c.argument + "]"), "Done.");
        EXPECT_EQ(DesktopFixtures::sinkVolume(), c.sinkAfter) << c.argument.toStdString();
    }
}

TEST(ActionTags, NotesFromTags) {
    struct Case {
        QString reply;
        std::optional<std::pair<QString, QString>> note; // title and body
    };
    // One argument serves as both title and body, and a third one, such as "bread", is ignored. An
    // empty title is made from the body with a capital first letter, while a title with an empty
    // body saves no note.
    const QList<Case> cases = {
        {"Noted! [Action: take_note | Buy milk]",
         std::pair<QString, QString>{"Buy milk", "Buy milk"}},
        {"[Action: take_note | Shopping | eggs | bread]",
         std::pair<QString, QString>{"Shopping", "eggs"}},
        {"[Action: take_note |  | remember the kite ]",
         std::pair<QString, QString>{"Remember the kite", "remember the kite"}},
        {"[Action: take_note]", std::nullopt},
        {"[Action: take_note |  ]", std::nullopt},
        {"[Action: take_note | Title | ]", std::nullopt},
    };
    AssistantDesk desk;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        const qsizetype before = desk.notes.notes().size();
        desk.runTags(c.reply);
        // Asserted, so that a missing note ends the test before an older one is read as this row's
        // result.
        ASSERT_EQ(desk.notes.notes().size(), before + (c.note ? 1 : 0));
        if (!c.note)
            continue;
        const auto &[title, body] = *c.note;
        // Read from the store file instead of the centre, which shows that the note was written to
        // disk and placed first.
        const QList<NaliaNote> stored = AssistantDesk::storedNotes();
        EXPECT_EQ(stored.first().title, title);
        EXPECT_EQ(stored.first().body, body);
        EXPECT_EQ(stored.first().category, "Voice Note");
        EXPECT_EQ(desk.macTasks.recentTasks().first().title, "Saved Note: " + title);
        EXPECT_TRUE(QTest::qWaitFor([&] { return AssistantDesk::exported(title); }, 5000));
    }
}

TEST(ActionTags, ActionsRunOneAfterAnotherInTheirOrder) {
    AssistantDesk desk;
    // Dark mode has to be off at the start, or the scheme checked at the end would prove nothing.
    ASSERT_FALSE(desk.macTasks.stats().isDarkMode);
    EXPECT_EQ(desk.runTags("[Action: take_note | Idea | build a kite] Saved, and "
                           "[Action: dark_mode] dark it is. [Action: play_music | jazz]"),
              "Saved, and  dark it is.");
    // The log is newest first, so the reverse of the tag order shows that the actions ran in the
    // order written.
    EXPECT_EQ(desk.logTitles(),
              (QStringList{"Playing Music", "Dark Mode Enabled", "Saved Note: Idea"}));
    EXPECT_EQ(DesktopFixtures::gnomeColorScheme(), "'prefer-dark'");
    EXPECT_EQ(desk.music.currentStudioIndex(), 2);
}
