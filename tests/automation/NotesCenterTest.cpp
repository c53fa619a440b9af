/*
 * Checks the notes list in memory together with its JSON file on disk. The usual path is to
 * construct a NotesCenter, change it through its own methods, then read notes.json directly and
 * compare it with center.notes(). Loading happens during construction, so a second NotesCenter
 * stands for a restart of the application. Tests that count on the two seed notes need to begin
 * without stored notes, because a stored list that is readable and not empty is used instead of
 * the seeds.
 */
#include "automation/NotesCenter.h"
#include "core/JsonCoding.h"
#include "core/NaliaStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

QString notesPath() {
    return QDir(NaliaStore::dir()).filePath("notes.json");
}

// Text that does not parse, or whose top level is no array, comes back as an empty array here,
// just as a stored [] does.
QJsonArray storedNotes() {
    return QJsonDocument::fromJson(TestSupport::readFile(notesPath())).array();
}

// Notes compared as stored: dates to the second.
QJsonArray asStored(const QList<NaliaNote> &notes) {
    return JsonCoding::encodeList(notes);
}

// "first, second, third": readable in a failure message.
std::string titles(const QList<NaliaNote> &notes) {
    QStringList list;
    for (const NaliaNote &note : notes)
        list.append(note.title);
    return list.join(", ").toStdString();
}

QStringList asideFiles() {
    return QDir(NaliaStore::dir()).entryList({"notes.json.unreadable-*"}, QDir::Files);
}

// Only updatedAt is replaced; createdAt stays as make set it and may therefore be the later of the
// two. The sorting test needs nothing but updatedAt.
NaliaNote noteUpdatedAt(const QString &title, const QDateTime &updatedAt) {
    NaliaNote note = NaliaNote::make(title, "body of " + title, "Quick Note");
    note.updatedAt = updatedAt;
    return note;
}

} // namespace

TEST(NotesCenter, FirstStartGivesTheSeedNotesAndSavesThem) {
    const NotesCenter center;
    ASSERT_EQ(center.notes().size(), 2);
    const NaliaNote &guide = center.notes()[0];
    EXPECT_EQ(guide.title, QString("Voice Commands with Nalia"));
    EXPECT_EQ(guide.body, QString("Say \"Hey Nalia, play chill music\", \"Nalia take a note: "
                                  "meeting at 4pm\", \"open browser\", or \"set volume to 65%\"."));
    EXPECT_EQ(guide.category, QString("Guide"));
    EXPECT_TRUE(guide.isPinned);
    const NaliaNote &ideas = center.notes()[1];
    EXPECT_EQ(ideas.title, QString("Project Ideas & Tasks"));
    // U+2014 is the em dash. Giving it by code point keeps the check independent of how this
    // source file is encoded.
    EXPECT_TRUE(ideas.body.contains(QChar(0x2014)));
    EXPECT_EQ(ideas.category, QString("Idea"));
    EXPECT_FALSE(ideas.isPinned);
    for (const NaliaNote &note : center.notes()) {
        EXPECT_FALSE(note.syncedToAppleNotes);
        // Both dates must hold the same instant, so two separate readings of the clock would not
        // do for a new note.
        EXPECT_EQ(note.createdAt, note.updatedAt);
    }
    EXPECT_NE(guide.id, ideas.id);

    // Nothing was changed since construction, so the seeds must have been written by the
    // constructor itself.
    EXPECT_EQ(storedNotes(), asStored(center.notes()));
    EXPECT_TRUE(center.storeProblem().isEmpty());
}

TEST(NotesCenter, StoredFormOfANote) {
    NotesCenter center;
    NaliaNote note = NaliaNote::make("Plan", "line one\nline \"two\"", "Voice Note");
    // The 640 milliseconds show that fractions are cut off and not rounded: 09:30:15.640 is stored
    // as 09:30:15Z, where rounding would give 16 seconds.
    note.createdAt = QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15, 640), Qt::UTC);
    note.updatedAt = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
    center.add(note);

    const QJsonObject stored = storedNotes().first().toObject();
    // QJsonObject::keys() is sorted, so this pins which keys exist and not their order in the
    // file.
    EXPECT_EQ(stored.keys().join(", ").toStdString(),
              "body, category, createdAt, id, isPinned, syncedToAppleNotes, title, updatedAt");
    EXPECT_EQ(stored["id"].toString(), note.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(stored["createdAt"].toString(), QString("2026-03-01T09:30:15Z"));
    EXPECT_EQ(stored["updatedAt"].toString(), QString("2026-03-02T10:00:00Z"));
    EXPECT_EQ(stored["body"].toString(), note.body);
    // Compared as a JSON value because toBool() would also give false for a missing key or for a
    // string.
    EXPECT_EQ(stored["isPinned"], QJsonValue(false));
}

TEST(NotesCenter, NotesSurviveARestart) {
    QList<NaliaNote> before;
    {
        NotesCenter center;
        NaliaNote pinned = NaliaNote::make("Pinned", "a\nb", "Chat Note");
        pinned.isPinned = true;
        center.add(NaliaNote::make(QString::fromUtf8("Ünïcode ✓"), "", "Studio Note"));
        center.add(pinned);
        // Both added notes went to the front, so the last one is still a seed. This way the
        // restart also covers a changed seed note.
        NaliaNote changed = center.notes().last();
        changed.body = "edited";
        changed.syncedToAppleNotes = true;
        ASSERT_TRUE(center.update(changed));
        before = center.notes();
    }
    const NotesCenter reloaded;
    // Dates in memory can carry milliseconds that the file drops, so a direct comparison could
    // differ although nothing was lost.
    EXPECT_EQ(asStored(reloaded.notes()), asStored(before));
    // The edited note is still last: update replaces a note where it stands.
    EXPECT_EQ(reloaded.notes().last().body, QString("edited"));
}

// An empty array is a readable file, not a damaged one. The seeds are written in its place and
// nothing is moved aside.
TEST(NotesCenter, EmptyListOnDiskBringsTheSeedsBack) {
    TestSupport::writeFile(notesPath(), "[]");
    const NotesCenter center;
    EXPECT_EQ(titles(center.notes()), "Voice Commands with Nalia, Project Ideas & Tasks");
    EXPECT_EQ(storedNotes().size(), 2);
    EXPECT_TRUE(asideFiles().isEmpty());
}

TEST(NotesCenter, DeletingEveryNoteBringsTheSeedsBackAtTheNextStart) {
    {
        NotesCenter center;
        // The first note is fetched anew in each round because the list shrinks. Within a running
        // center the list may stay empty; the seeds return only when the next one is constructed.
        while (!center.notes().isEmpty())
            center.deleteNote(center.notes().first());
        EXPECT_EQ(storedNotes(), QJsonArray());
    }
    EXPECT_EQ(NotesCenter().notes().size(), 2);
}

// An unknown key is tolerated, whereas a missing one makes the file unreadable, as the next test
// shows.
TEST(NotesCenter, ExtraKeysAreIgnored) {
    QJsonObject stored = NaliaNote::make("Kept", "body", "Idea").toJson();
    stored["colour"] = "blue";
    TestSupport::writeFile(notesPath(), QJsonDocument(QJsonArray{stored}).toJson());
    const NotesCenter center;
    EXPECT_EQ(titles(center.notes()), "Kept");
}

// One bad note makes the whole file unreadable. It is kept aside, never written over, and
// the list starts again from the seeds.
TEST(NotesCenter, UnreadableFileIsMovedAsideBeforeAnythingIsWritten) {
    const QJsonObject good = NaliaNote::make("Good", "body", "Idea").toJson();
    // Builds a list of one valid note followed by a copy with a single key changed. Undefined
    // removes the key, while Null stores a JSON null, so absence and null are separate cases. The
    // valid note in front would show up in the list if the readable part were loaded.
    const auto with = [&good](const char *key, const QJsonValue &value) {
        QJsonObject note = good;
        if (value.isUndefined())
            note.remove(key);
        else
            note[key] = value;
        return QJsonDocument(QJsonArray{good, note}).toJson();
    };
    // Dates must have exactly the stored form, in whole seconds with a zone. A fraction such as
    // .250 is refused although it is valid ISO 8601.
    const QList<std::pair<const char *, QByteArray>> cases = {
        {"missing key", with("category", QJsonValue::Undefined)},
        {"wrong type", with("isPinned", "yes")},
        {"null where a string belongs", with("body", QJsonValue::Null)},
        {"date with a fraction", with("createdAt", "2026-03-01T09:30:15.250Z")},
        {"date without a zone", with("updatedAt", "2026-03-01T09:30:15")},
        {"id that is no UUID", with("id", "42")},
        {"not a list", QJsonDocument(good).toJson()},
        {"not JSON", "[{\"title\": "},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Files set aside by earlier cases would spoil the count of one below.
        for (const QString &file : asideFiles())
            QFile::remove(QDir(NaliaStore::dir()).filePath(file));
        TestSupport::writeFile(notesPath(), bytes);

        const NotesCenter center;
        EXPECT_EQ(center.notes().size(), 2);
        const QStringList aside = asideFiles();
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(TestSupport::readFile(QDir(NaliaStore::dir()).filePath(aside.first())), bytes);
        // The problem text has to name the file, so that its content can be found again.
        EXPECT_TRUE(center.storeProblem().contains(aside.first()));
        EXPECT_EQ(storedNotes(), asStored(center.notes()));
    }
}

TEST(NotesCenter, AddPutsTheNoteFirstAndUpdateNeedsAStoredNote) {
    NotesCenter center;
    // Connected before the first change. The final count of 1 covers both calls: add emitted once
    // and the refused update emitted nothing.
    QSignalSpy changed(&center, &NotesCenter::notesChanged);
    const NaliaNote note = NaliaNote::make("New", "text", "Quick Note");
    center.add(note);
    EXPECT_EQ(center.notes().first(), note); // even before the pinned guide
    EXPECT_EQ(storedNotes().first().toObject()["title"].toString(), QString("New"));

    const QByteArray saved = TestSupport::readFile(notesPath());
    // A note that is not in the list is refused, not added: the size stays at 3, the two seeds and
    // "New", and the file keeps the same bytes.
    EXPECT_FALSE(center.update(NaliaNote::make("Stranger", "", "Idea")));
    EXPECT_EQ(center.notes().size(), 3);
    EXPECT_EQ(TestSupport::readFile(notesPath()), saved);
    EXPECT_EQ(changed.count(), 1);
}

TEST(NotesCenter, PinningSortsPinnedFirstThenNewestChange) {
    NotesCenter center;
    // The seeds have to go first, since the pinned guide would otherwise take part in the order.
    while (!center.notes().isEmpty())
        center.deleteNote(center.notes().first());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Added from oldest to newest. As add puts each note first, the list already stands in the
    // order that sorting by updatedAt gives.
    center.add(noteUpdatedAt("old", now.addSecs(-300)));
    center.add(noteUpdatedAt("middle", now.addSecs(-200)));
    center.add(noteUpdatedAt("new", now.addSecs(-100)));
    ASSERT_EQ(titles(center.notes()), "new, middle, old");

    // Pins "middle". The unpinned rest follows by latest change: "new" at -100 seconds, then "old"
    // at -300.
    center.togglePin(center.notes()[1]);
    EXPECT_EQ(titles(center.notes()), "middle, new, old");
    EXPECT_TRUE(center.notes()[0].isPinned);
    EXPECT_EQ(center.notes()[0].updatedAt, now.addSecs(-200)); // pinning is no change of content
    EXPECT_EQ(storedNotes()[0].toObject()["isPinned"], QJsonValue(true));

    // Index 2 is "old". Two notes are pinned now, and among them "middle" at -200 seconds comes
    // before "old" at -300.
    center.togglePin(center.notes()[2]);
    EXPECT_EQ(titles(center.notes()), "middle, old, new");
    // Unpins "middle", which falls back among the unpinned notes, behind the more recent "new".
    center.togglePin(center.notes()[0]);
    EXPECT_EQ(titles(center.notes()), "old, new, middle");

    const QByteArray saved = TestSupport::readFile(notesPath());
    // Toggling a note that is not in the list changes neither the order nor the file.
    center.togglePin(NaliaNote::make("not stored", "", "Idea"));
    EXPECT_EQ(titles(center.notes()), "old, new, middle");
    EXPECT_EQ(TestSupport::readFile(notesPath()), saved);
}

// A title is at most the first six words, with line breaks read as spaces, punctuation removed at
// both ends and the first letter made a capital. "hello, world!" keeps its inner comma but loses
// the exclamation mark. Text with nothing left after that becomes "Quick Note".
TEST(NotesCenter, InferTitle) {
    const QList<std::pair<QString, QString>> cases = {
        {"remember to buy oat milk and bread tomorrow morning", "Remember to buy oat milk and"},
        {"hello, world!", "Hello, world"},
        {" ... ", "Quick Note"},
        {"", "Quick Note"},
        {"first line\nand then five more words here", "First line and then five more"},
        {"  \"quoted\"  ", "Quoted"},
        {QString::fromUtf8("\u00e9t\u00e9 \u00e0 Paris"),
         QString::fromUtf8("\u00c9t\u00e9 \u00e0 Paris")},
        {"$5 budget", "$5 budget"}, // a symbol is no punctuation
    };
    for (const auto &[text, title] : cases)
        EXPECT_EQ(NotesCenter::inferTitle(text), title) << text.toStdString();
}
