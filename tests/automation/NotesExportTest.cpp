/*
 * Exports notes as Markdown files and checks what comes back to the list. exportToAppleNotes
 * starts the export and await delivers its Outcome; by then the synced flag is set on success and
 * exportFinished has been emitted. Two tests delete or edit the note between those two steps,
 * because the list may change while an export is under way. The NotesFolder tests need no
 * NotesCenter and call the functions for file name and Markdown text directly.
 */
#include "automation/NotesCenter.h"
#include "core/NaliaStore.h"
#include "platform/NotesFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

// Returns the note as it was handed to add. This copy does not follow later changes, so the synced
// flag has to be read from center.notes().
NaliaNote addNote(NotesCenter &center, const QString &title, const QString &body) {
    const NaliaNote note = NaliaNote::make(title, body, "Voice Note");
    center.add(note);
    return note;
}

} // namespace

TEST(NotesExport, NoteLandsInTheNotesFolderAndIsMarkedSynced) {
    NotesCenter center;
    QSignalSpy finished(&center, &NotesCenter::exportFinished);
    const NaliaNote note = addNote(center, "Groceries", "oat milk\nbread");

    const NotesFolder::Outcome outcome = await(center.exportToAppleNotes(note));
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    const QString expected = QDir(NotesFolder::defaultDir()).filePath("Groceries.md");
    EXPECT_EQ(outcome.path, expected);
    // The file holds the title as a heading, the body with its line breaks, and a closing credit
    // line, with blank lines between them.
    EXPECT_EQ(TestSupport::readFile(expected),
              QByteArray("# Groceries\n\noat milk\nbread\n\n*Captured by Nalia*\n"));

    EXPECT_TRUE(center.notes().first().syncedToAppleNotes);
    EXPECT_TRUE(NotesCenter().notes().first().syncedToAppleNotes); // saved
    ASSERT_EQ(finished.count(), 1);
    // The signal carries the note's id, whether the export succeeded, and the error text, in that
    // order.
    EXPECT_EQ(finished[0][0].value<QUuid>(), note.id);
    EXPECT_EQ(finished[0][1].toBool(), true);

    // A second export is a second note; the first one is not written over.
    const NotesFolder::Outcome again = await(center.exportToAppleNotes(note));
    ASSERT_TRUE(again.ok);
    // A taken name gets a number before the extension, here "Groceries 2.md".
    EXPECT_EQ(again.path, QDir(NotesFolder::defaultDir()).filePath("Groceries 2.md"));
    EXPECT_FALSE(TestSupport::readFile(expected).isEmpty());
}

TEST(NotesExport, FailedExportIsReportedAndLeavesTheNoteUnsynced) {
    // A plain file at the folder's own path keeps the folder from being created, so the export has
    // nowhere to write.
    TestSupport::writeFile(NotesFolder::defaultDir(), "a file where the folder belongs");
    NotesCenter center;
    QSignalSpy finished(&center, &NotesCenter::exportFinished);
    const NaliaNote note = addNote(center, "Groceries", "oat milk");

    const NotesFolder::Outcome outcome = await(center.exportToAppleNotes(note));
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains("a file of that name is in the way"))
        << outcome.error.toStdString();
    EXPECT_FALSE(center.notes().first().syncedToAppleNotes);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][1].toBool(), false);
    // Signal and Outcome give the same error text, so a listener learns as much as the caller
    // does.
    EXPECT_EQ(finished[0][2].toString(), outcome.error);
}

TEST(NotesExport, NoteDeletedWhileExportingStaysDeleted) {
    NotesCenter center;
    const NaliaNote note = addNote(center, "Fleeting", "gone soon");
    // Not awaited yet, so the deletion below falls between the start of the export and its
    // completion.
    auto exporting = center.exportToAppleNotes(note);
    center.deleteNote(note);

    EXPECT_TRUE(await(std::move(exporting)).ok);
    // Only the two seeds are left: marking the note as synced on completion must not put it back
    // into the list.
    EXPECT_EQ(center.notes().size(), 2);
    EXPECT_FALSE(
        TestSupport::readFile(QDir(NaliaStore::dir()).filePath("notes.json")).contains("Fleeting"));
}

// The exported content is the note as it was when the export began.
TEST(NotesExport, ExportsTheNoteAsPassedIn) {
    NotesCenter center;
    NaliaNote note = addNote(center, "Draft", "first words");
    auto exporting = center.exportToAppleNotes(note);
    note.body = "changed later";
    // The edited copy has the same id, so it replaces the stored note while the export is still
    // pending.
    center.update(note);
    const NotesFolder::Outcome outcome = await(std::move(exporting));
    EXPECT_TRUE(TestSupport::readFile(outcome.path).contains("first words"));
    // Completion may set only the synced flag. Storing the exported copy again would undo the edit
    // made in between.
    EXPECT_EQ(center.notes().first().body, QString("changed later"));
    EXPECT_TRUE(center.notes().first().syncedToAppleNotes);
}

// Separators, reserved signs and control characters turn into spaces, runs of spaces shrink to
// one, and dots and spaces are trimmed at both ends; an empty rest becomes "Quick Note". So
// "../../etc/passwd" ends as "etc passwd.md". Long titles are cut: 200 letters to 80, and 80 emoji
// of four UTF-8 bytes to 50, which makes 200 bytes and 203 with ".md".
TEST(NotesFolder, FileNamesStayInsideTheFolder) {
    const QList<std::pair<QString, QString>> cases = {
        {"Shopping list", "Shopping list.md"},
        {"../../etc/passwd", "etc passwd.md"},
        {"a/b\\c", "a b c.md"},
        {"What: now? <b>*really*</b> |x|", "What now b really b x.md"},
        {"two\nlines\tand\x01"
         "control",
         "two lines and control.md"},
        {".hidden", "hidden.md"},
        {"..", "Quick Note.md"},
        {"   ", "Quick Note.md"},
        {"trailing dots...", "trailing dots.md"},
        {QString(200, 'x'), QString(80, 'x') + ".md"},
        // Halves of broken UTF-16 pairs, as a JSON "\ud800" escape gives them.
        {"../../escaped" + QString(QChar(0xD800)), "escaped.md"},
        {QString(QChar(0xDC00)) + "../x" + QString(QChar(0xD800)) + "y", "x y.md"},
        {"a\u202Egpj.sh", "a gpj.sh.md"},
        {"smile 😀", "smile 😀.md"},
        // Cut between characters and short of the file system's 255 bytes.
        {QString("😀").repeated(80), QString("😀").repeated(50) + ".md"},
    };
    for (const auto &[title, name] : cases)
        EXPECT_EQ(NotesFolder::fileNameFor(title), name) << title.toStdString();
}

// A backslash before each "<" is enough, since Markdown then reads it as a plain character and no
// tag begins; ">" stays as it is. The line break in the title becomes a space, because a heading
// ends with its line.
TEST(NotesFolder, TextCannotOpenRawHtml) {
    EXPECT_EQ(NotesFolder::markdown("<script>x</script>\nTitle", "a <img src=x onerror=y> b"),
              QByteArray("# \\<script>x\\</script> Title\n\na \\<img src=x onerror=y> b\n\n"
                         "*Captured by Nalia*\n"));
}
