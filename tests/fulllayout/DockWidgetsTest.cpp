/*
 * Drives the dock's music, system and notes cards as a user would, by clicking named items in an
 * offscreen window, and checks the result in the interface as well as behind it. The fixture opens
 * one card per test on the process-wide controller; a click travels from the QML item through the
 * card's model to the music, task or notes centre, and comes back as a toast, a log entry or a
 * changed property. Some answers are there when the click returns, others arrive later and have to
 * be awaited. Plain text and number formatting is tested without a window.
 */
#include "automation/MacSystemStats.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/MusicFixtures.h"
#include "automation/NotesCenter.h"
#include "controller/NaliaController.h"
#include "fulllayout/MacWidgetModel.h"
#include "fulllayout/MusicWidgetModel.h"
#include "fulllayout/NotesWidgetModel.h"
#include "fulllayout/RecentNotesModel.h"
#include "support/DesktopFixtures.h"
#include "support/QmlFixture.h"
#include "support/RecordingOpener.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One card of the dock on the program's controller, shown in a window of the dock's width.
class DockCard : public testing::Test {
protected:
    void SetUp() override { MusicFixtures::stopDesktopPlayer(); }

    // A fatal assertion returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a view that did not load.
    void open(const QString &name) {
        view = std::make_unique<QmlFixture>(
            QUrl(QStringLiteral("qrc:/Nalia/") + name + QStringLiteral(".qml")), QVariantMap{},
            QSize(276, 300));
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
    }
    // A missing item is recorded as a failure but the test carries on and gets null, so the name
    // is printed here, before any use of the pointer.
    QQuickItem *item(const QString &name) const {
        QQuickItem *found = view->find<QQuickItem>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void click(const QString &name) { view->click(item(name)); }
    // Polls for up to ten seconds, for toasts that depend on work finishing in the background.
    // Toasts set during the click itself are compared directly instead.
    bool toastBecomes(const QString &text) {
        return QTest::qWaitFor([&] { return c.toastForView() == text; }, 10000);
    }
    // The log keeps its newest entry first; at least one task must have been logged before this is
    // called.
    const MacTaskItem &newestTask() const { return c.macTasks()->recentTasks().first(); }
    QList<bool> activeChips() const {
        QList<bool> active;
        for (int i = 0; i < 4; ++i)
            active.append(item(QStringLiteral("chip%1").arg(i))->property("active").toBool());
        return active;
    }

    // The same controller serves every test in the process, so what a test changes in it outlives
    // the view, which is new each time.
    NaliaController &c = NaliaController::shared();
    std::unique_ptr<QmlFixture> view;
};

} // namespace

TEST(MusicCardTexts, ChipsNameTheGenreAndBarsFollowTheFirstFiveLevels) {
    EXPECT_EQ(MusicWidgetModel::chips(), (QStringList{"Lo-Fi", "Synthwave", "Jazz", "Focus"}));

    struct Case {
        QList<qreal> levels;
        QList<qreal> heights;
    };
    // Each height is ten times the level but at least 3: 0.6 gives 6 and 0.35 gives 3.5, while 0.1
    // and 0.2 would give 1 and 2 and are raised to 3. The sixth and seventh levels are dropped.
    // Fewer levels give fewer bars, and none give an empty list.
    for (const Case &c : {
             Case{{0.1, 0.6, 0.2, 0.35, 0.5, 0.3, 0.9}, {3, 6, 3, 3.5, 5}},
             Case{{0.16, 0.16}, {3, 3}},
             Case{{}, {}},
         })
        EXPECT_EQ(MusicWidgetModel::barHeights(c.levels), c.heights);
}

// A chip plays its loop, heard on the sink, lights up alone and is logged; play / pause
// pauses and starts it again, each saying so.
TEST_F(DockCard, MusicChipPlaysItsLoopAndTheTransportPausesIt) {
    ASSERT_NO_FATAL_FAILURE(open("MusicGlassWidget"));
    EXPECT_EQ(activeChips(), (QList<bool>{false, false, false, false}));
    EXPECT_FALSE(item("equalizer")->isVisible());

    click("chip1");
    // The toast and the log entry are there as soon as the click returns; only the playback itself
    // needs time to start, hence the wait further down.
    EXPECT_EQ(c.toastForView(), "🎵 Golden Hour Drive");
    EXPECT_EQ(newestTask().title, "Playing Golden Hour Drive");
    EXPECT_EQ(newestTask().detail, "Synthwave");
    EXPECT_EQ(newestTask().icon, "music.note.list");
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.music()->isPlaying(); }, 15000));
    EXPECT_EQ(activeChips(), (QList<bool>{false, true, false, false}));
    EXPECT_TRUE(item("equalizer")->isVisible());
    EXPECT_EQ(item("source")->property("text").toString(), "NALIA STUDIO • SYNTHWAVE");
    QTest::qWait(400); // past the loop's fade-in
    EXPECT_GT(MusicFixtures::ownPlaybackLoudness(800), 500);

    click("playPause");
    EXPECT_EQ(c.toastForView(), "⏸ Music paused");
    EXPECT_FALSE(c.music()->isPlaying());
    EXPECT_FALSE(item("equalizer")->isVisible());
    // A chip is lit only while its loop is sounding, so pausing darkens all four even though the
    // track is remembered for the next press.
    EXPECT_EQ(activeChips(), (QList<bool>{false, false, false, false}));

    click("playPause");
    EXPECT_EQ(c.toastForView(), "🎵 Playing Golden Hour Drive");
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.music()->isPlaying(); }, 10000));
}

// The search hands on the text as typed, clears the field at once and keeps the row open; the
// answer is logged and the toast names what plays, or the answer when nothing new started.
TEST_F(DockCard, MusicSearchReportsEachAnswer) {
    ASSERT_NO_FATAL_FAILURE(open("MusicGlassWidget"));
    EXPECT_FALSE(item("searchRow")->isVisible());
    click("searchToggle");
    ASSERT_TRUE(item("searchRow")->isVisible());
    QQuickItem *field = item("songQuery");

    // With nothing to search for, the request falls back to a studio loop and never needs the
    // opener.
    click("play"); // an empty field
    ASSERT_TRUE(toastBecomes("🎵 Midnight Espresso"));
    EXPECT_EQ(newestTask().title, "Music Request");
    EXPECT_EQ(newestTask().detail, "Playing 'Midnight Espresso' (Chill Lo-Fi) in Nalia Studio.");

    struct Case {
        int openerStatus;
        QString toast;
    };
    // The opener's status decides the toast: with 0 the song counts as started and its name is
    // shown in title case, with 1 the toast carries the failure answer, which quotes the query
    // without "on youtube".
    for (const Case &r :
         {Case{0, "🎵 Paper Planes"}, Case{1, "Couldn't open 'paper planes' in YouTube Music."}}) {
        // A new opener for each round, so that the count of one below covers this round's request
        // alone.
        const RecordingOpener opener(r.openerStatus);
        field->setProperty("text", "paper planes on youtube");
        // Emitting the field's signal stands for pressing Return in it.
        QMetaObject::invokeMethod(field, "accepted");
        // Checked before waiting for the toast: the field must be empty at once, not only when the
        // answer has come.
        EXPECT_EQ(field->property("text").toString(), "");
        EXPECT_TRUE(item("searchRow")->isVisible());
        ASSERT_TRUE(toastBecomes(r.toast)) << c.toastForView().toStdString();
        EXPECT_EQ(newestTask().title, "Music Request");
        EXPECT_EQ(opener.opened().size(), 1);
    }
    // The studio loop plays on under another source: no chip is lit.
    EXPECT_EQ(c.music()->sourceName(), "YouTube Music");
    EXPECT_EQ(activeChips(), (QList<bool>{false, false, false, false}));
}

TEST_F(DockCard, MusicVolumeSliderShowsAndStoresTheVolume) {
    ASSERT_NO_FATAL_FAILURE(open("MusicGlassWidget"));
    QQuickItem *slider = item("volume");
    EXPECT_NEAR(slider->property("value").toDouble(), 0.65, 1e-6);
    // Finds the handle in scene coordinates from the slider's visual position, so the press lands
    // on it whatever volume is set.
    const QPointF handle = slider->mapToScene(QPointF(
        slider->property("visualPosition").toDouble() * slider->width(), slider->height() / 2));
    QTest::mousePress(view->window(), Qt::LeftButton, {}, handle.toPoint());
    // The window is 276 wide, so a drag of 400 to the left passes the slider's start from any
    // handle position, and the value has to stop at 0.
    QTest::mouseMove(view->window(), handle.toPoint() - QPoint(400, 0));
    QTest::mouseRelease(view->window(), Qt::LeftButton, {}, handle.toPoint() - QPoint(400, 0));
    EXPECT_FLOAT_EQ(c.music()->volume(), 0.0f);
}

TEST(MacCardTexts, PillsFormatTheFigures) {
    struct Case {
        MacSystemStats stats;
        QStringList texts; // icon, battery, memory, disk
    };
    // Fills in just the five figures that the pills print; the other fields keep their defaults.
    const auto stats = [](int battery, bool charging, double used, double total, double free) {
        MacSystemStats s;
        s.batteryPercent = battery;
        s.isCharging = charging;
        s.memoryUsedGB = used;
        s.memoryTotalGB = total;
        s.diskFreeGB = free;
        return s;
    };
    // Used memory keeps one decimal, so 11.96 becomes 12.0, while the total and the free disk
    // space are rounded to whole gigabytes: 31.3 to 31 and 0.4 to 0. The icon follows the charging
    // flag, not the percentage.
    for (const Case &c : {
             Case{stats(100, true, 8.4, 16.0, 120.4),
                  {"bolt.batteryblock.fill", "100%", "8.4/16G", "120G free"}},
             Case{stats(37, false, 11.96, 31.3, 0.4),
                  {"battery.100", "37%", "12.0/31G", "0G free"}},
         }) {
        EXPECT_EQ(
            (QStringList{MacWidgetModel::batteryIcon(c.stats), MacWidgetModel::batteryText(c.stats),
                         MacWidgetModel::memoryText(c.stats), MacWidgetModel::diskText(c.stats)}),
            c.texts);
    }
}

// The pills show the task centre's figures, whichever reading holds; the appearance tile
// switches the desktop's colour scheme both ways, says so, and shows the newest log line.
TEST_F(DockCard, MacCardShowsTheFiguresAndSwitchesTheAppearance) {
    QSignalSpy read(c.macTasks(), &MacTaskCenter::statsChanged);
    // Gives a reading up to five seconds to arrive before the card opens. A timeout is accepted,
    // since the pills are compared with whatever figures the centre holds.
    read.wait(5000);
    ASSERT_NO_FATAL_FAILURE(open("MacSystemGlassWidget"));
    const MacSystemStats now = c.macTasks()->stats();
    const auto pill = [&](const char *name) {
        // Every pill names its text item "value", so the search has to start from the pill and not
        // from the window.
        return item(name)->findChild<QQuickItem *>("value")->property("text").toString();
    };
    EXPECT_EQ(pill("battery"), MacWidgetModel::batteryText(now));
    EXPECT_EQ(pill("memory"), MacWidgetModel::memoryText(now));
    EXPECT_EQ(pill("disk"), MacWidgetModel::diskText(now));
    EXPECT_FALSE(item("lastTask")->isVisible());

    // Two rounds cover both directions from whichever appearance the desktop starts in, and end on
    // that same appearance.
    for (int round = 0; round < 2; ++round) {
        const bool dark = !c.macTasks()->stats().isDarkMode;
        click("tile0");
        ASSERT_TRUE(toastBecomes(dark ? "🌙 Dark Mode Enabled" : "☀️ Light Mode Enabled"));
        // The quotes belong to the expected value. Light is stored as 'default', not as
        // 'prefer-light'.
        EXPECT_EQ(DesktopFixtures::gnomeColorScheme(), dark ? "'prefer-dark'" : "'default'");
        EXPECT_EQ(item("tile0")->property("title").toString(), dark ? "Dark On" : "Light On");
        EXPECT_TRUE(item("lastTask")->isVisible());
        EXPECT_EQ(item("lastTaskTitle")->property("text").toString(),
                  dark ? "Dark Mode Enabled" : "Light Mode Enabled");
    }
}

// An application tile says it opened only when it did.
TEST_F(DockCard, MacCardAppTilesSayWhetherTheAppOpened) {
    const RecordingOpener opener;
    // The path returned is that of a file which appears once the installed entry has run; its
    // existence is the proof of the launch below.
    const QString notesRan = DesktopFixtures::installEntry("notes", "Notes");
    ASSERT_NO_FATAL_FAILURE(open("MacSystemGlassWidget"));
    struct Case {
        const char *tile;
        QString toast;
    };
    for (const Case &t :
         {Case{"tile5", "📂 Opened Files"}, Case{"tile3", "📝 Opened the Notes folder"},
          Case{"tile2", "Couldn't open Browser"}}) {
        // Clears the toast so that a message left from an earlier click cannot satisfy the wait.
        c.flash(QString());
        click(t.tile);
        EXPECT_TRUE(toastBecomes(t.toast)) << t.tile << " " << c.toastForView().toStdString();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(notesRan); }, 5000));
    // Browser was clicked after Notes, yet Notes is still the newest entry: an application that
    // could not be opened is not logged.
    EXPECT_EQ(newestTask().title, "Launched Notes");
}

// "Command Hub ▸" reads the figures anew (the appearance set behind the card's back shows)
// and opens the tasks panel, or closes it.
TEST_F(DockCard, CommandHubReadsTheFiguresAndTogglesTheTasksPanel) {
    ASSERT_NO_FATAL_FAILURE(open("MacSystemGlassWidget"));
    // The first round sets the light scheme and its click opens the panel; the second sets the
    // dark one and its click closes the panel again. This needs no panel to be open at the start.
    for (const bool dark : {false, true}) {
        DesktopFixtures::runTool("gsettings", {"set", "org.gnome.desktop.interface", "color-scheme",
                                               dark ? "prefer-dark" : "prefer-light"});
        click("commandHub");
        EXPECT_EQ(c.panel(),
                  dark ? NaliaController::SidePanel::None : NaliaController::SidePanel::Tasks);
        // The panel changes with the click, but the new figures come from a reading that finishes
        // later, so the tile's title is awaited.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return item("tile0")->property("title") == (dark ? "Dark On" : "Light On"); },
            5000));
    }
}

// A quick note is trimmed, titled, put first (ahead of pinned notes) and written to the notes
// folder; the confirmation comes once the file is written. Blanks cannot be saved.
TEST_F(DockCard, QuickNoteIsSavedFirstAndExported) {
    NotesCenter &notes = *c.notes();
    // The card's list, checked against the model rules as the notes below change.
    NotesWidgetModel card(c);
    QAbstractItemModelTester tester(card.recentNotes(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    NaliaNote pinned = NaliaNote::make("Pinned", "kept on top", "Note");
    notes.add(pinned);
    notes.togglePin(pinned);
    ASSERT_TRUE(notes.notes().first().isPinned);
    ASSERT_NO_FATAL_FAILURE(open("NotesGlassWidget"));
    // Later counts are taken relative to this one, so they hold whatever notes were there before.
    const qsizetype before = notes.notes().size();
    EXPECT_EQ(item("allLabel")->property("text").toString(),
              QStringLiteral("All (%1)").arg(before));
    QQuickItem *field = item("quickNote");

    // Both ways of saving are tried with blanks: the button is disabled, and Return does nothing
    // and leaves the text in the field.
    field->setProperty("text", "   ");
    EXPECT_FALSE(item("save")->isEnabled());
    QMetaObject::invokeMethod(field, "accepted");
    EXPECT_EQ(field->property("text").toString(), "   ");
    EXPECT_EQ(notes.notes().size(), before);

    field->setProperty("text", "  buy oat milk tomorrow \n");
    ASSERT_TRUE(item("save")->isEnabled());
    click("save");
    EXPECT_EQ(field->property("text").toString(), "");
    // The title gets a capital first letter and the body does not; both lose the surrounding
    // blanks and the line break.
    const NaliaNote saved = notes.notes().first();
    EXPECT_EQ(saved.title, "Buy oat milk tomorrow");
    EXPECT_EQ(saved.body, "buy oat milk tomorrow");
    EXPECT_EQ(saved.category, "Quick Note");
    EXPECT_EQ(notes.notes().at(1).id, pinned.id);
    // This toast comes after the file has been written, so the read below cannot run ahead of the
    // export.
    ASSERT_TRUE(toastBecomes("📝 Saved note & synced to the Notes folder"));
    EXPECT_EQ(newestTask().title, "Saved Note: Buy oat milk tomorrow");
    EXPECT_EQ(newestTask().detail, "Synced to the Notes folder");
    const QString file = QDir(NotesFolder::defaultDir()).filePath("Buy oat milk tomorrow.md");
    EXPECT_TRUE(TestSupport::readFile(file).contains("buy oat milk tomorrow"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return notes.notes().first().syncedToAppleNotes; }));
    EXPECT_TRUE(item("note0")->findChild<QQuickItem *>("synced")->isVisible());
    EXPECT_EQ(item("note1")->findChild<QQuickItem *>("title")->property("text"), "Pinned");
    EXPECT_TRUE(item("note1")->findChild<QQuickItem *>("pin")->isVisible());
    EXPECT_EQ(view->find<QQuickItem>("note2"), nullptr);
    ASSERT_EQ(card.recentNotes()->rowCount(), 2);
    EXPECT_TRUE(card.recentNotes()->index(0).data(RecentNotesModel::SyncedRole).toBool());
    EXPECT_EQ(card.recentNotes()->index(1).data(RecentNotesModel::TitleRole), "Pinned");
    EXPECT_EQ(item("allLabel")->property("text").toString(),
              QStringLiteral("All (%1)").arg(before + 1));

    // A note row opens the notes panel and leaves it open; the header button toggles it.
    click("note0");
    // The second click is what shows that a row opens the panel rather than toggling it; a toggle
    // would have closed it here.
    click("note1");
    EXPECT_EQ(c.panel(), NaliaController::SidePanel::Notes);
    click("all");
    EXPECT_EQ(c.panel(), NaliaController::SidePanel::None);
}

// A copy that cannot be written keeps the note and says it was not synced.
TEST_F(DockCard, QuickNoteThatCannotBeExportedSaysSo) {
    const QString folder = NotesFolder::defaultDir();
    // The parent has to exist before a plain file can take the folder's name. With that file in
    // place, the notes folder cannot be created and the export must fail.
    QDir().mkpath(QFileInfo(folder).path());
    TestSupport::writeFile(folder, "a file where the folder should be");
    ASSERT_NO_FATAL_FAILURE(open("NotesGlassWidget"));
    item("quickNote")->setProperty("text", "call the dentist");
    click("save");
    ASSERT_TRUE(toastBecomes("📝 Saved note — couldn't sync to the Notes folder"));
    // A failed export takes nothing back: the note stays first in the list, with its synced flag
    // unset and the reason in the log entry.
    EXPECT_EQ(c.notes()->notes().first().title, "Call the dentist");
    EXPECT_FALSE(c.notes()->notes().first().syncedToAppleNotes);
    EXPECT_TRUE(newestTask().detail.startsWith("Not synced to the Notes folder: "));
}
