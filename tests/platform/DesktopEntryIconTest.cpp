#include "platform/DesktopEntries.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The launcher's icon of an entry is its main group's Icon value; writing it keeps the rest of
// the file, and a value that could break the line or start an escape is written escaped.
TEST(DesktopEntryIcon, TheMainGroupsIconIsReadAndRewritten) {
    const QTemporaryDir dir;
    const QString entry = dir.filePath("nalia.desktop");
    struct Case {
        const char *file;
        const char *icon;
        const char *rewritten; // nothing: the entry cannot take an icon
    };
    const QList<Case> cases = {
        {"[Desktop Entry]\nName=Nalia\nIcon=nalia\nExec=nalia\n", "/tmp/a b.png",
         "[Desktop Entry]\nName=Nalia\nIcon=/tmp/a b.png\nExec=nalia\n"},
        {"# comment\n[Desktop Entry]\nName=Nalia\n\n[Desktop Action x]\nIcon=other\n", "nalia",
         "# comment\n[Desktop Entry]\nIcon=nalia\nName=Nalia\n\n[Desktop Action x]\nIcon=other\n"},
        {"[Desktop Entry]\nIcon[de]=x\n Icon = old \n", "/p/line\nExec=evil\\",
         "[Desktop Entry]\nIcon[de]=x\nIcon=/p/line\\nExec=evil\\\\\n"},
        {"[Desktop Entry]\nIcon=nalia\n", " lead", "[Desktop Entry]\nIcon=\\slead\n"},
        {"[Other]\nIcon=nalia\n", "x", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        TestSupport::writeFile(entry, c.file);
        EXPECT_EQ(DesktopEntries::setIcon(entry, c.icon), c.rewritten != nullptr);
        EXPECT_EQ(TestSupport::readFile(entry), QByteArray(c.rewritten ? c.rewritten : c.file));
        if (c.rewritten) {
            EXPECT_EQ(DesktopEntries::iconOf(entry), QString::fromUtf8(c.icon));
        }
    }
    EXPECT_EQ(DesktopEntries::iconOf(dir.filePath("missing.desktop")), std::nullopt);
    EXPECT_FALSE(DesktopEntries::setIcon(dir.filePath("missing.desktop"), "nalia"));
}
