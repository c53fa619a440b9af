/*
 * Sends spoken-style messages through the offline matcher and checks both the "Tool result" lines
 * it returns and what it really did: stored notes, the sound volume, the colour scheme, opened
 * pages and the activity log. Each test uses a single AssistantDesk for all its messages, so many
 * expected values build on what the messages before left behind, and cases cannot be reordered
 * freely. The steps are tried in a fixed order, and an empty list of lines means that none of them
 * took the message.
 */
#include "AssistantDesk.h"
#include "support/DesktopFixtures.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Exchange {
    QString message;
    QStringList lines;
};

// The wording claims both the saving and the sync, so it fits only a note whose export succeeded.
QString noteLine(const QString &title, const QString &body) {
    return "Tool result: Saved note '" + title + "' with content '" + body +
           "' to Nalia Notes and synced to the Notes folder. Confirm warmly to the user.";
}

// Battery, memory and disk values depend on the machine and are matched by shape alone; the volume
// is the one value the test controls. Only %1 is filled in by arg, since the other percent signs
// have no digit after them.
QString statusLinePattern(int volume) {
    return QStringLiteral("^Tool result: Computer Status: Battery \\d+% \\((charging/plugged in|on "
                          "battery)\\), Memory \\d+\\.\\d GB / \\d+ GB used, Free Disk \\d+ GB, "
                          "Volume %1%\\. Share these real numbers naturally\\.$")
        .arg(volume);
}

// A desktop entry "Google Chrome" whose program leaves a marker file when it runs.
QString installChrome() {
    // The per-user folder in which desktop entries are looked up.
    const QString folder = QDir::homePath() + "/.local/share/applications";
    const QString marker = folder + "/chrome.ran";
    TestSupport::writeFile(folder + "/chrome.sh", "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    // Exec names the script itself, so it needs the execute permission to start.
    QFile::setPermissions(folder + "/chrome.sh",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TestSupport::writeFile(folder + "/google-chrome.desktop",
                           "[Desktop Entry]\nType=Application\nName=Google Chrome\nExec=" +
                               folder.toUtf8() + "/chrome.sh\n");
    return marker;
}

} // namespace

// Text before a colon becomes the title if it is short enough, as with "groceries". Otherwise the
// title is taken from the first six words of the whole text, and the body keeps everything,
// including the part before the colon. A capital is added only to such a derived title: "the
// meeting moved" stays in lower case as the body.
TEST(OfflineMatcher, NotesGoToTheStoreAndTheNotesFolder) {
    struct Case {
        QString message;
        QString title;
        QString body;
    };
    const QList<Case> cases = {
        {"Hey Nalia, take a note: Buy milk", "Buy milk", "Buy milk"},
        {"note down groceries: eggs, bread", "groceries", "eggs, bread"},
        {"take a note: this title is far too long to be one: body", "This title is far too long",
         "this title is far too long to be one: body"},
        {"please jot down that the meeting moved", "The meeting moved", "the meeting moved"},
    };
    AssistantDesk desk;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(desk.match(c.message), QStringList{noteLine(c.title, c.body)});
        const QList<NaliaNote> stored = AssistantDesk::storedNotes();
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(stored.first().title, c.title);
        EXPECT_EQ(stored.first().body, c.body);
        EXPECT_EQ(stored.first().category, "Voice Note");
        EXPECT_TRUE(stored.first().syncedToAppleNotes);
        EXPECT_TRUE(AssistantDesk::exported(c.title));
        // The activity log lists the newest entry first, so this is the entry of the message just
        // sent.
        EXPECT_EQ(desk.macTasks.recentTasks().first().title, "Saved Note: " + c.title);
        EXPECT_EQ(desk.macTasks.recentTasks().first().detail, c.body);
    }
    EXPECT_EQ(desk.notes.notes().size(), 2 + cases.size()); // after the two seed notes
}

// The studio index runs through the cases: 0 while pausing, 1 and 2 after the two skips, back to
// 1, 2 for the jazz track, and 0 for plain "play music". The YouTube request leaves it at 0
// because it opens a page and does not touch the studio player.
TEST(OfflineMatcher, MusicControlAndPlayRequests) {
    struct Case {
        QString message;
        QStringList lines;
        QString logTitle;
        QString logDetail;
        int studioIndex;
    };
    const QString confirm = " Tell the user you've started playing it.";
    const QList<Case> cases = {
        {"Nalia, pause music",
         {"Tool result: Paused music playback on this computer. Briefly confirm."},
         "Paused Music",
         "Midnight Espresso",
         0},
        {"next song",
         {"Tool result: Skipped to next track: 'Golden Hour Drive' by Nalia Synthwave. Briefly "
          "confirm."},
         "Next Track",
         "Golden Hour Drive — Nalia Synthwave",
         1},
        {"play next", // a next phrase, before the play requests
         {"Tool result: Skipped to next track: 'Shibuya Rain Lounge' by Nalia Quartet. Briefly "
          "confirm."},
         "Next Track",
         "Shibuya Rain Lounge — Nalia Quartet",
         2},
        {"what was the last song",
         {"Tool result: Went back to previous track: 'Golden Hour Drive' by Nalia Synthwave. "
          "Briefly confirm."},
         "Previous Track",
         "Golden Hour Drive — Nalia Synthwave",
         1},
        {"play some jazz",
         {"Tool result: Playing 'Shibuya Rain Lounge' (Cafe Jazz) in Nalia Studio." + confirm},
         "Playing Music",
         "Shibuya Rain Lounge • Nalia Studio • Cafe Jazz",
         2},
        {"play music",
         {"Tool result: Playing 'Midnight Espresso' (Chill Lo-Fi) in Nalia Studio." + confirm},
         "Playing Music",
         "Midnight Espresso • Nalia Studio • Chill Lo-Fi",
         0},
        {"play techno on youtube",
         {"Tool result: Opened 'techno' in YouTube Music." + confirm},
         "Playing Music",
         "Techno • YouTube Music",
         0},
    };
    AssistantDesk desk;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(desk.match(c.message), c.lines);
        EXPECT_EQ(desk.music.currentStudioIndex(), c.studioIndex);
        EXPECT_EQ(desk.macTasks.recentTasks().first().title, c.logTitle);
        EXPECT_EQ(desk.macTasks.recentTasks().first().detail, c.logDetail);
    }
    // Checked once after the loop: of all the messages, only the YouTube request may open a page.
    EXPECT_EQ(desk.opener.opened(), QStringList{"https://music.youtube.com/search?q=techno"});
}

TEST(OfflineMatcher, APlayRequestThatFailsSaysSo) {
    AssistantDesk desk;
    // Nothing is passed this object. Constructing it after the desk is enough for it to receive
    // the open requests, so it has to stay alive until the message has been handled.
    const RecordingOpener failingOpener(1);
    EXPECT_EQ(desk.match("play techno on youtube"),
              QStringList{"Tool result: Couldn't open 'techno' in YouTube Music. Tell the user it "
                          "could not be played."});
    // The log records what was done, so a failed request leaves no entry.
    EXPECT_FALSE(desk.logTitles().contains("Playing Music"));
}

// A step without a number is 15 points: 100 becomes 85, and 10 becomes 0 because results are kept
// between 0 and 100. In the same way 95 rises only to 100, and "volume 150" gives 100. Unmuting
// returns to the level before the mute, 50 in the second case; if the sink is not muted, it
// reports the present level, 30 in the third.
TEST(OfflineMatcher, VolumeStepsSetTheSink) {
    struct Case {
        int sinkBefore; // set through pactl first; -1 leaves the sink as it is
        QString message;
        QStringList lines;
        int sinkAfter;
    };
    const QList<Case> cases = {
        {50, "mute the volume", {"Tool result: Muted system audio."}, 0},
        {-1, "unmute", {"Tool result: Unmuted system audio (volume 50%)."}, 50},
        {30, "unmute the volume", {"Tool result: Unmuted system audio (volume 30%)."}, 30},
        {-1, "set the volume to 40%", {"Tool result: Set system volume to 40%."}, 40},
        {-1, "volume 150", {"Tool result: Set system volume to 100%."}, 100},
        {40, "turn the volume up by 10", {"Tool result: Raised system volume to 50%."}, 50},
        // Steps start from the level the sink has now, whoever set it.
        {95, "volume up", {"Tool result: Raised system volume to 100%."}, 100},
        {-1, "make the volume quieter", {"Tool result: Lowered system volume to 85%."}, 85},
        {-1, "lower the volume by 20%", {"Tool result: Lowered system volume to 65%."}, 65},
        {10, "volume down", {"Tool result: Lowered system volume to 0%."}, 0},
        {33, "Hey Nalia, mute", {"Tool result: Muted system audio."}, 0},
        // Numbers as a recogniser writes them.
        {-1, "set the volume to thirty percent", {"Tool result: Set system volume to 30%."}, 30},
        {60,
         "turn the volume down by twenty five",
         {"Tool result: Lowered system volume to 35%."},
         35},
        {-1, "volume to a hundred", {"Tool result: Set system volume to 100%."}, 100},
        {33, "what's the volume", {}, 33},
        {33, "volume setup", {}, 33}, // "up" only as a word of its own
    };
    AssistantDesk desk;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Sets the level without telling the desk, so the matcher has to read the sink anew and
        // cannot rely on the value it last set.
        if (c.sinkBefore >= 0)
            DesktopFixtures::setSinkVolume(c.sinkBefore);
        EXPECT_EQ(desk.match(c.message), c.lines);
        EXPECT_EQ(DesktopFixtures::sinkVolume(), c.sinkAfter);
        // If no step acted, the desk may not have read the sink since the level was set from
        // outside, so its own figure is not compared.
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(desk.macTasks.stats().volumePercent, c.sinkAfter);
        }
    }
}

// Naming a state sets it, and asking for the state already in force changes nothing, as "dark mode
// please" shows. Messages that name no direction toggle. That includes the question in the last
// case, which turns the light desktop dark again.
TEST(OfflineMatcher, AppearanceFollowsWhatIsAskedFor) {
    struct Case {
        QString message;
        QString line;
        QString scheme;
    };
    const QString now = "Tool result: Toggled desktop appearance mode (Dark Mode is now ";
    const QList<Case> cases = {
        {"turn on dark mode", now + "ON).", "'prefer-dark'"},
        {"dark mode please",
         "Tool result: desktop appearance left as it was (Dark Mode is already ON).",
         "'prefer-dark'"},
        {"switch to light mode", now + "OFF).", "'default'"},
        {"toggle dark mode", now + "ON).", "'prefer-dark'"},
        {"turn dark mode off", now + "OFF).", "'default'"},
        {"what is dark mode?", now + "ON).", "'prefer-dark'"},
    };
    AssistantDesk desk;
    // The first case expects a change to dark, so a desktop that starts dark would make the whole
    // sequence wrong.
    ASSERT_FALSE(desk.macTasks.stats().isDarkMode) << "the test desktop starts light";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(desk.match(c.message), QStringList{c.line});
        // Read from the desktop setting itself, so a reply that only claims the change would not
        // pass.
        EXPECT_EQ(DesktopFixtures::gnomeColorScheme(), c.scheme);
    }
}

TEST(OfflineMatcher, ApplicationsAndWebSearches) {
    // Installed before the desk exists, so the entry is in place whenever the applications are
    // read.
    const QString chromeRan = installChrome();
    struct Case {
        QString message;
        QStringList lines;
        QStringList pages; // opened in the browser by this message
    };
    // The reply repeats the name as the user wrote it, without the final full stop. Searches keep
    // their capitals, lose a closing question mark, and have spaces encoded as %20 in the address.
    const QList<Case> cases = {
        {"open google chrome", {"Tool result: Opened desktop application 'google chrome'."}, {}},
        {"Nalia, launch Chrome.", {"Tool result: Opened desktop application 'Chrome'."}, {}},
        {"open foo", {}, {}}, // no such application, and no other step takes it
        {"open the door", {}, {}},
        {"search for cheap flights?",
         {"Tool result: Opened browser with Google search for 'cheap flights'."},
         {"https://www.google.com/search?q=cheap%20flights"}},
        {"Google Qt 6.4 docs",
         {"Tool result: Opened browser with Google search for 'Qt 6.4 docs'."},
         {"https://www.google.com/search?q=Qt%206.4%20docs"}},
    };
    AssistantDesk desk;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The opener collects pages over the whole test, so the count taken before the message
        // marks where its own pages begin.
        const qsizetype openedBefore = desk.opener.opened().size();
        EXPECT_EQ(desk.match(c.message), c.lines);
        EXPECT_EQ(desk.opener.opened().mid(openedBefore), c.pages);
    }
    // The program runs on its own after the launch, so its marker may appear only some time after
    // match has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(chromeRan); }, 5000));
    // Newest first, so the two launches stand in reverse order. The message that said only
    // "Chrome" is logged under the entry's full name, the other one as typed.
    EXPECT_EQ(desk.logTitles(), (QStringList{"Web Search", "Web Search", "Launched Google Chrome",
                                             "Launched google chrome"}));
}

TEST(OfflineMatcher, ClipboardAndStatusReadings) {
    AssistantDesk desk;
    DesktopFixtures::setSinkVolume(37);
    QClipboard *clipboard = QGuiApplication::clipboard();

    clipboard->setText("Remember the milk");
    // Clipboard and status can both answer one message. The clipboard line comes first whatever
    // the wording, and the log shows the two in reverse because its newest entry is on top.
    const QStringList both = desk.match("read my clipboard and check my battery");
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0], "Tool result: Current desktop clipboard content is: \"Remember the milk\".");
    EXPECT_TRUE(QRegularExpression(statusLinePattern(37)).match(both[1]).hasMatch())
        << both[1].toStdString();
    EXPECT_EQ(desk.logTitles(), (QStringList{"Checked Computer Telemetry", "Read Clipboard"}));
    // The log entry and the reply must hold the same figures, so both have to come from one
    // reading of the machine.
    EXPECT_EQ("Tool result: " + desk.macTasks.recentTasks().first().detail +
                  " Share these real numbers naturally.",
              both[1]);

    // One visible character made of two code points, which take four UTF-16 units. The limits of
    // 600 in the reply and 60 in the log count visible characters; cutting at 600 units would
    // leave only 150 of them.
    const QString thumbs = QStringLiteral("👍🏽");
    clipboard->setText(thumbs.repeated(700));
    EXPECT_EQ(desk.match("summarize the clipboard"),
              QStringList{"Tool result: Current desktop clipboard content is: \"" +
                          thumbs.repeated(600) + "\"."});
    EXPECT_EQ(desk.macTasks.recentTasks().first().detail, thumbs.repeated(60));

    // An empty clipboard still gets an answer, with a fixed sentence in place of the content.
    clipboard->clear();
    EXPECT_EQ(desk.match("what's on my clipboard?"),
              QStringList{"Tool result: Current desktop clipboard content is: \"Clipboard is "
                          "currently empty.\"."});

    // Covers the straight and the typographic apostrophe, since text input may deliver either.
    for (const char *asked :
         {"how is my mac", "how is my computer doing", "How's my computer doing?",
          "How’s my computer?", "computer status"}) {
        const QStringList status = desk.match(asked);
        ASSERT_EQ(status.size(), 1) << asked;
        EXPECT_TRUE(QRegularExpression(statusLinePattern(37)).match(status[0]).hasMatch()) << asked;
    }
}

// Each message also mentions something further down the order of steps. Notes come before music,
// music before volume, volume before appearance, and the web search before the battery status.
// Whatever the later words ask for must not happen.
TEST(OfflineMatcher, TheFirstStepThatMatchesIsTheOnlyOneThatActs) {
    AssistantDesk desk;
    DesktopFixtures::setSinkVolume(50);
    const QList<Exchange> cases = {
        {"take a note: pause music at five",
         {noteLine("Pause music at five", "pause music at five")}},
        {"pause music and set the volume to 20",
         {"Tool result: Paused music playback on this computer. Briefly confirm."}},
        {"volume up in dark mode", {"Tool result: Raised system volume to 65%."}},
        {"take a screenshot in dark mode",
         {"Tool result: Toggled desktop appearance mode (Dark Mode is now ON)."}},
        {"search for battery life",
         {"Tool result: Opened browser with Google search for 'battery life'."}},
    };
    for (const Exchange &c : cases)
        EXPECT_EQ(desk.match(c.message), c.lines) << c.message.toStdString();
    // 50 plus one step of 15. Had "set the volume to 20" been carried out as well, the result
    // would be 35.
    EXPECT_EQ(DesktopFixtures::sinkVolume(), 65);
    EXPECT_EQ(desk.logTitles(), (QStringList{"Web Search", "Dark Mode Enabled", "System Volume",
                                             "Paused Music", "Saved Note: Pause music at five"}));

    // An application that does not open hands the message on to the later steps.
    const QStringList status = desk.match("open battery");
    ASSERT_EQ(status.size(), 1);
    EXPECT_TRUE(QRegularExpression(statusLinePattern(65)).match(status[0]).hasMatch());
}

// These messages come close to commands: "take a note" has no text, "unpause music" contains
// "pause", and "clipboard" and "volume" stand alone. None may produce a line or a side effect.
TEST(OfflineMatcher, UnrecognisedMessagesDoNothing) {
    AssistantDesk desk;
    DesktopFixtures::setSinkVolume(44);
    // Remembered instead of assumed, so the test works with either colour scheme at the start.
    const QString schemeBefore = DesktopFixtures::gnomeColorScheme();
    for (const QString message :
         {"hello there", "Hey Nalia!", "take a note", "play with me", "open the door",
          "unpause music", "write a program", "clipboard", "volume", ""}) {
        EXPECT_EQ(desk.match(message), QStringList()) << message.toStdString();
    }
    // The checks after the loop cover all messages together. An empty log also shows that starting
    // the desk records nothing, and the two notes are the seeds.
    EXPECT_TRUE(desk.macTasks.recentTasks().isEmpty());
    EXPECT_EQ(desk.notes.notes().size(), 2);
    EXPECT_TRUE(desk.opener.opened().isEmpty());
    EXPECT_EQ(DesktopFixtures::sinkVolume(), 44);
    EXPECT_EQ(DesktopFixtures::gnomeColorScheme(), schemeBefore);
}
