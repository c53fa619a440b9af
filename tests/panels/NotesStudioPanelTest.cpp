/*
 * Exercises the notes panel from its fields and buttons down to what is stored. Each fixture test
 * loads the QML over an offline controller and works on the studio model found in the view, while
 * a model tester watches the filtered list. Results are read at three levels: the rows shown, the
 * controller's notes in memory, and a newly built NotesCenter or the notes folder for what reached
 * the disk. Saving, sending and pinning rebuild rows, so item pointers taken before such a step
 * must be looked up again after it. The dictation test calls a static function and needs no
 * fixture.
 */
#include "automation/NotesCenter.h"
#include "core/ControllerFixture.h"
#include "panels/NoteFilterModel.h"
#include "panels/NotesStudioModel.h"
#include "platform/NotesFolder.h"
#include "support/QmlFixture.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The notes studio over a real controller, whose notes start as the two seed notes: the
// pinned "Voice Commands with Nalia" and "Project Ideas & Tasks".
class NotesStudio : public ControllerFixture {
protected:
    // The order matters: the controller exists after start(), the view takes a pointer to it, and
    // the studio model is read from the loaded view. The tester comes last because it needs the
    // studio's list.
    void SetUp() override {
        useOffline();
        start();
        view = std::make_unique<QmlFixture>(
            QUrl("qrc:/Nalia/NotesStudioPanel.qml"),
            QVariantMap{{"controller", QVariant::fromValue(controller.get())}});
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
        studio = view->root()->property("studio").value<NotesStudioModel *>();
        ASSERT_NE(studio, nullptr);
        // Every test's searches, saves, pins and deletions are checked against the model rules.
        tester = std::make_unique<QAbstractItemModelTester>(
            studio->notes(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // The titles in row order after filtering, so comparing them checks both which notes pass the
    // search and how they are sorted.
    QStringList shownTitles() const {
        QStringList titles;
        for (const NaliaNote &note : studio->notes()->shown())
            titles.append(note.title);
        return titles;
    }
    // Searches the controller's notes and not the filtered rows, so a note hidden by the search is
    // still found. With equal titles the first one wins, and an unknown title gives an empty
    // string.
    QString idOf(const QString &title) const {
        for (const NaliaNote &note : controller->notes()->notes())
            if (note.title == title)
                return note.id.toString(QUuid::WithoutBraces);
        return {};
    }
    // Sends real key presses, which go to whatever has the focus in the window, hence the focus
    // call first. The text must be Latin-1, since toLatin1() turns other characters into 0.
    void typeInto(const QString &field, const QString &text) {
        auto *item = view->find<QQuickItem>(field);
        item->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(view->window(), c.toLatin1());
    }

    std::unique_ptr<QmlFixture> view;
    NotesStudioModel *studio = nullptr;
    // Declared after the view, so it is destroyed before it and does not outlive the model it
    // watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The composer's fields are the app's own, with their glass face and focus ring.
TEST_F(NotesStudio, TheComposerIsMadeOfTheAppsOwnControls) {
    auto *composer = view->find<QQuickItem>("composer");
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(QmlFixture::stockControls(composer), QStringList());
}

TEST_F(NotesStudio, TheSearchFiltersTitlesThenBodiesIgnoringCaseAndSpaces) {
    const QStringList both = {"Voice Commands with Nalia", "Project Ideas & Tasks"};
    struct Case {
        QString search;
        QStringList shown;
    };
    const QList<Case> cases = {
        {"", both},
        {"   ", both},
        {"IDEA", {"Project Ideas & Tasks"}},
        {"  commands ", {"Voice Commands with Nalia"}},
        {"hands-free", {"Project Ideas & Tasks"}}, // only in the body
        {"guide", {}},                             // only the category
        {"zebra", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        studio->setSearch(c.search);
        EXPECT_EQ(shownTitles(), c.shown);
    }
    // Relies on the last case, "zebra", which matches nothing: the list in the QML must be as
    // empty as the model.
    EXPECT_EQ(view->find<QQuickItem>("noteList")->property("count").toInt(), 0);
}

TEST_F(NotesStudio, SavingKeepsTheNoteFirstAndReportsOnlyAFinishedCopy) {
    auto *save = view->find<QQuickItem>("saveButton");
    typeInto("titleField", "Ignored title");
    EXPECT_FALSE(save->isEnabled()) << "a title alone cannot be saved";
    // Blank text replaces the typed title, so the title of the note saved later has to come from
    // its body.
    studio->setNewTitle("   ");
    studio->setNewBody("  \n ");
    EXPECT_FALSE(save->isEnabled());
    // Called directly, past the disabled button, to show that the model itself refuses a blank
    // note.
    studio->save();
    EXPECT_EQ(controller->notes()->notes().size(), 2);

    // Set before saving, so the new note does not match the search and the list must stay empty
    // after it is saved.
    studio->setSearch("zebra");
    typeInto("bodyField", "  buy oat milk and honey today please ok  ");
    ASSERT_TRUE(save->isEnabled());
    EXPECT_EQ(toastAfter([&] { view->click(save); }),
              QString("📝 Saved & synced to the Notes folder"));

    // The title is made from the body's first six words with a capital letter, which leaves out
    // "please ok"; the body loses its outer spaces but keeps its own wording.
    const NaliaNote saved = NotesCenter().notes().first(); // as notes.json has it
    EXPECT_EQ(saved.title, "Buy oat milk and honey today");
    EXPECT_EQ(saved.body, "buy oat milk and honey today please ok");
    EXPECT_EQ(saved.category, "Studio Note");
    EXPECT_FALSE(saved.isPinned) << "first, above the pinned note";
    EXPECT_TRUE(saved.syncedToAppleNotes);
    EXPECT_TRUE(QFile::exists(QDir(NotesFolder::defaultDir()).filePath(saved.title + ".md")));
    EXPECT_EQ(studio->newTitle(), "");
    EXPECT_EQ(studio->newBody(), "");
    EXPECT_EQ(studio->search(), "zebra") << "the search stays";
    EXPECT_EQ(shownTitles(), QStringList());
}

TEST_F(NotesStudio, TheSyncedBadgeComesOnlyWithASuccessfulCopy) {
    // Narrows the list to one note, so the badge and the button looked up by name belong to that
    // note's row.
    studio->setSearch("Project");
    auto *badge = view->find<QQuickItem>("syncedBadge");
    auto *send = view->find<QQuickItem>("sendButton");
    ASSERT_TRUE(badge && send);

    // A file where the notes folder should be: nothing can be written there.
    TestSupport::writeFile(NotesFolder::defaultDir(), "in the way");
    // Just the beginning is compared, because the reason for the failure follows it.
    EXPECT_TRUE(
        toastAfter([&] { view->click(send); }).startsWith("Couldn't send to the Notes folder: "));
    EXPECT_TRUE(send->isVisible());
    EXPECT_FALSE(badge->isVisible());

    // With the file out of the way the same click can succeed, which shows that the failed attempt
    // did not mark the note or block a second try.
    QFile::remove(NotesFolder::defaultDir());
    EXPECT_EQ(toastAfter([&] { view->click(send); }), QString("Sent to the Notes folder"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the rows shown before
    // The row was rebuilt when the note changed, so the earlier badge and send pointers may refer
    // to deleted items; both are looked up again.
    badge = view->find<QQuickItem>("syncedBadge");
    EXPECT_TRUE(badge->isVisible());
    EXPECT_FALSE(view->find<QQuickItem>("sendButton")->isVisible());
}

TEST_F(NotesStudio, ARowCopiesReadsPinsAndDeletesItsNote) {
    // The id names the note wherever it stands, so it stays usable after pinning has moved the
    // row.
    const QString ideas = idOf("Project Ideas & Tasks");
    // Index 1, because the pinned seed note comes first.
    const NaliaNote before = controller->notes()->notes().at(1);

    studio->copy(ideas);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), before.title + "\n" + before.body);
    EXPECT_EQ(controller->toastForView(), "Copied note");

    studio->readAloud(ideas);
    EXPECT_EQ(speech->lastSpokenText(), before.title + ". " + before.body);

    studio->togglePin(ideas);
    // The note just pinned moves above the one that was pinned before.
    EXPECT_TRUE(controller->notes()->notes().at(0).isPinned);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the rows shown before
    // The border is a grouped QML property, an object of its own, so its color has to be read
    // through that object.
    const QObject *border =
        view->find<QQuickItem>("note Project Ideas & Tasks")->property("border").value<QObject *>();
    EXPECT_EQ(border->property("color").value<QColor>(), QColor::fromRgbF(1, 0.84f, 0.45f, 0.45f));

    studio->remove(ideas);
    EXPECT_EQ(shownTitles(), QStringList{"Voice Commands with Nalia"});
    // A new NotesCenter loads the stored notes, so this shows that the removal was saved as well.
    EXPECT_EQ(NotesCenter().notes().size(), 1);
    studio->remove(ideas); // gone already: nothing happens
    EXPECT_EQ(controller->notes()->notes().size(), 1);
}

TEST_F(NotesStudio, ANoteIsDatedInTheUsersLanguageToTheMinute) {
    NaliaNote note = NaliaNote::make("Dated", "body", "Quick Note");
    // The 33 seconds must not appear in any of the forms below.
    note.createdAt = QDateTime(QDate(2026, 12, 17), QTime(21, 54, 33));
    controller->notes()->add(note);
    const NoteFilterModel &rows = *studio->notes();
    // Looked up by title, so the test does not depend on where an unpinned note is placed among
    // the seed notes.
    const auto row = std::find_if(rows.shown().cbegin(), rows.shown().cend(),
                                  [](const NaliaNote &shown) { return shown.title == "Dated"; });
    ASSERT_NE(row, rows.shown().cend());
    // The distance from the start of the shown list is the model row.
    const QModelIndex index = rows.index(int(row - rows.shown().cbegin()));
    const std::vector<std::pair<QLocale, QString>> cases = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Dec 17, 2026, 9:54 PM"},
        {QLocale(QLocale::German, QLocale::Germany), "17. Dez. 2026, 21:54"},
        {QLocale::c(), "17 Dec 2026, 21:54"},
    };
    const QLocale before;
    for (const auto &[locale, date] : cases) {
        // The index stays the same while the default locale changes, so the date text has to be
        // made anew at each read.
        QLocale::setDefault(locale);
        EXPECT_EQ(rows.data(index, NoteFilterModel::CreatedRole).toString(), date);
    }
    QLocale::setDefault(before);
}

TEST(NotesStudioDictation, ATranscriptIsAddedAfterOneSpace) {
    struct Case {
        QString body;
        QString transcript;
        QString result;
    };
    // An empty body gets no leading space. Otherwise one space is added whatever the body ends
    // with, so "milk " with its own space comes out with two.
    const QList<Case> cases = {
        {"", "hello there", "hello there"},
        {"milk", "and bread", "milk and bread"},
        {"milk ", "and bread", "milk  and bread"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NotesStudioModel::withTranscript(c.body, c.transcript), c.result);
}

} // namespace
