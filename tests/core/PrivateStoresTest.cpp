// Everything the program keeps about its user is readable by that user alone.
#include "automation/NotesCenter.h"
#include "core/NaliaConfigStore.h"
#include "core/NaliaStore.h"
#include "platform/NotesFolder.h"
#include "platform/Preferences.h"
#include "platform/VdirStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using TestSupport::writeFile;

namespace {

// The permission bits, in octal as `ls` shows them.
QString modeOf(const QString &path) {
    // Mode of the file or folder at the path, or "missing" if stat fails, so that a save that
    // wrote nothing shows up in the failure text.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600 and prints as
    // "600". Set-id and sticky bits stay in and would make the comparison fail.
    return QString::number(status.st_mode & 07777, 8);
}

// Serves both tests: with no note named Plan it writes one, and with Plan.md already laid down it
// appends, so creating and changing a note are both covered. An empty string from append means
// success.
void saveNote() {
    const NotesFolder folder(NotesFolder::defaultDir());
    if (const auto note = folder.firstNamed("Plan"))
        EXPECT_EQ(folder.append(*note, "and more"), QString());
    else
        EXPECT_TRUE(folder.write("Plan", "Buy bread").ok);
}

// The collection must exist before an item can be added. The assertion leaves only this function,
// and the mode check afterwards would then report the missing file.
void saveReminder() {
    const VdirStore store(TestSupport::inHome(".local/share/Nalia/reminders"));
    const auto collection = store.ensureCollection("Reminders");
    ASSERT_TRUE(collection);
    CalendarItem item;
    item.kind = CalendarItem::Kind::Todo;
    item.uid = "walk";
    item.summary = "Walk";
    item.stamp = QDateTime::currentDateTimeUtc();
    EXPECT_TRUE(store.add(*collection, item));
}

// One row for each file: where it lies, what an earlier run might have left in it, and a call that
// makes the program write it. The contents are used only by the test that starts with existing
// files.
const struct Store {
    const char *file; // in the home folder
    QByteArray contents;
    std::function<void()> save;
} stores[] = {
    {".local/share/Nalia/conversations.json", "[]",
     [] { EXPECT_TRUE(NaliaStore::saveConversations({})); }},
    {".local/share/Nalia/memory.json", "[]", [] { EXPECT_TRUE(NaliaStore::saveMemory({})); }},
    {".local/share/Nalia/notes.json", "[]", [] { NotesCenter notes; }},
    {".config/Nalia/nalia_config.json", "{}",
     [] {
         NaliaConfigStore store({TestSupport::inHome(".config/Nalia/nalia_config.json")},
                                NaliaConfigStore::defaultSecretService());
         store.config().ttsVoice = "Leda";
         EXPECT_TRUE(store.write());
     }},
    {".config/Nalia/Nalia.ini", "[General]\nold=1\n",
     [] {
         // The mode is read from the disk right after the saves, so the value is synced and not
         // left waiting in memory.
         Preferences::standard().setBool("private", true);
         Preferences::standard().sync();
     }},
    {"Documents/Nalia Notes/Plan.md", "# Plan\n", saveNote},
    {".local/share/Nalia/reminders/Reminders/walk.ics", "", saveReminder},
};

// The folders in between are listed too, since one left open would let others list what lies in
// it. A new store needs its folder here and its file in the table above.
const char *const folders[] = {".local/share/Nalia", ".local/share/Nalia/reminders",
                               ".local/share/Nalia/reminders/Reminders", ".config/Nalia",
                               "Documents/Nalia Notes"};

void expectPrivate() {
    for (const Store &store : stores)
        EXPECT_EQ(modeOf(TestSupport::inHome(store.file)), "600") << store.file;
    for (const char *folder : folders)
        EXPECT_EQ(modeOf(TestSupport::inHome(folder)), "700") << folder;
}

} // namespace

TEST(PrivateStores, NewFilesAndFoldersAreTheUsersAlone) {
    // Every store is saved before anything is checked, so a later save that widened a shared
    // folder again would be caught.
    for (const Store &store : stores)
        store.save();
    expectPrivate();
}

TEST(PrivateStores, OpenFilesAndFoldersAreNarrowedWhenNextWritten) {
    for (const char *folder : folders) {
        QDir().mkpath(TestSupport::inHome(folder));
        // QFile::Permissions has one hex digit each for owner, current user, group and others, so
        // 0x7755 is mode 755, and 0x6644 below is 644.
        QFile::setPermissions(TestSupport::inHome(folder), QFile::Permissions(0x7755));
    }
    for (const Store &store : stores) {
        writeFile(TestSupport::inHome(store.file), store.contents);
        QFile::setPermissions(TestSupport::inHome(store.file), QFile::Permissions(0x6644));
    }
    // Saving starts only once all the files lie open, so the narrowing has to come from the saves
    // themselves.
    for (const Store &store : stores)
        store.save();
    expectPrivate();
}
