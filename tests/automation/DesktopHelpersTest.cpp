/*
 * Runs the MacControl helpers against a real session bus and files under the test's home folder,
 * and checks both the reported text and what was actually launched, opened or shown. Launched
 * programs prove themselves through marker files, addresses handed to the opener are collected by
 * RecordingOpener, and requests to a file manager land in FakeFileManager. The recorder and the
 * fake have to exist before the helper is called. Most expectations compare whole lists, so an
 * extra or misplaced request fails a test as surely as a missing one.
 */
#include "automation/MacControlHelpers.h"
#include "platform/NotesFolder.h"
#include "support/DesktopFixtures.h"
#include "support/RecordingOpener.h"
#include "support/TestSupport.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using DesktopFixtures::installEntry;
using TestSupport::await;

namespace {

// A file manager on the session bus that records what it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // The object is registered before the name is claimed, so a caller that sees the name on the
    // bus also finds the object behind it.
    FakeFileManager() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), this,
                           QDBusConnection::ExportAllSlots);
        bus.registerService(QStringLiteral("org.freedesktop.FileManager1"));
    }
    // The session bus connection is shared by the whole process and outlives this object. Giving
    // the name back lets a later test run without a file manager, as ProgramsAreShownNotRun needs.
    ~FakeFileManager() override {
        QDBusConnection::sessionBus().unregisterService(
            QStringLiteral("org.freedesktop.FileManager1"));
    }

    // Both lists grow in call order and are not cleared between calls, so a test can compare a
    // whole run at once.
    QStringList shown;
    QStringList folders;

public Q_SLOTS:
    // The slot names and parameter types form the D-Bus methods that callers look up, so they
    // can't be renamed freely. The unnamed second argument is the startup id, which is part of the
    // signature but not recorded.
    void ShowItems(const QStringList &uris, const QString &) { shown += uris; }
    void ShowFolders(const QStringList &uris, const QString &) { folders += uris; }
};

// The launched program is a separate process and may write its marker after openApp has already
// reported success. The wait keeps the event loop running and gives up after five seconds.
bool waitForFile(const QString &path) {
    return QTest::qWaitFor([&] { return QFile::exists(path); }, 5000);
}

} // namespace

TEST(OpenApp, FindsADesktopEntryByNameAndLaunchesIt) {
    const QString marker =
        installEntry(QStringLiteral("org.example.Zephyrpad"), QStringLiteral("Zephyrpad"));
    // The ".app" ending and the letter case are ignored in the search, and the answer carries the
    // name from the desktop entry instead of the one asked for.
    const MacActionResult result = await(MacControl::openApp(QStringLiteral("ZEPHYRPAD.app")));
    EXPECT_EQ(result, (MacActionResult{"Opened Zephyrpad.", true, {}}));
    EXPECT_TRUE(waitForFile(marker));
}

TEST(OpenApp, ExactNameWinsOverPartialWithinAFolder) {
    // The file names put the partial match first alphabetically ("a-" before "z-"), so a search
    // that took the first hit in name order would start the wrong program.
    const QString partialMarker =
        installEntry(QStringLiteral("a-quillmark-tools"), QStringLiteral("Quillmark Tools"));
    const QString exactMarker =
        installEntry(QStringLiteral("z-quillmark"), QStringLiteral("Quillmark"));
    EXPECT_EQ(await(MacControl::openApp(QStringLiteral("quillmark"))).text,
              QString("Opened Quillmark."));
    EXPECT_TRUE(waitForFile(exactMarker));

    // "mark too" appears only in the middle of "Quillmark Tools", which shows that a partial match
    // need not begin at the start of the name.
    EXPECT_EQ(await(MacControl::openApp(QStringLiteral("mark too"))).text,
              QString("Opened Quillmark Tools."));
    EXPECT_TRUE(waitForFile(partialMarker));
}

TEST(OpenApp, UnknownNameKeepsItsLetterCase) {
    // The search ignores case, but the message has to quote the name as it was typed, not a
    // lowered copy.
    EXPECT_EQ(await(MacControl::openApp(QStringLiteral("NoSuchApp Qwxz"))),
              (MacActionResult{"Couldn't find an app called NoSuchApp Qwxz.", false, {}}));
}

TEST(OpenApp, WithoutAnAppOfThatNameTheOneDoingItsJobOpens) {
    // Only the test's own applications and settings count.
    qputenv("XDG_DATA_DIRS", QDir::home().filePath("no-system-data").toUtf8());
    qputenv("XDG_CONFIG_DIRS", QDir::home().filePath("no-system-config").toUtf8());
    // This entry claims https in its own MimeType line and is also listed under Added Associations
    // below, yet it must lose to the default.
    installEntry("declared-browser", "Declared Browser",
                 "MimeType=text/html;x-scheme-handler/https;\n");
    // This entry declares no MIME type at all, so only the default list in mimeapps.list can lead
    // to it.
    const QString browser = installEntry("chosen-browser", "Chosen Browser");
    // The first default, missing.desktop, has no entry installed. The lookup has to move on to the
    // next name in the list instead of giving up or falling back to the declared browser.
    TestSupport::writeFile(
        QDir::home().filePath(".config/mimeapps.list"),
        "[Added Associations]\nx-scheme-handler/https=declared-browser.desktop;\n"
        "[Default Applications]\n"
        "x-scheme-handler/https=missing.desktop;chosen-browser.desktop;\n");
    struct Role {
        QString name;
        QString fileName;
        QString appName;
        QByteArray lines;
    };
    // None of the application names contains the name asked for, so success can't come from a name
    // match. The entries have to be found by other clues, such as the MIME types they handle or
    // their category.
    const QList<Role> roles = {
        {"Music", "player", "Player", "MimeType=audio/mpeg;audio/flac;\n"},
        {"Calendar", "agenda", "Agenda", "MimeType=text/calendar;\n"},
        {"Terminal", "console", "Console", "Categories=System;TerminalEmulator;\n"},
        {"System Settings", "gnome-control-center", "Settings", "Categories=Settings;\n"},
    };
    for (const Role &role : roles) {
        SCOPED_TRACE(role.name.toStdString());
        // Asking before the entry is installed must fail. That proves the later success comes from
        // this role's entry and not from one left by an earlier round.
        EXPECT_FALSE(await(MacControl::openApp(role.name)).ok);
        const QString marker = installEntry(role.fileName, role.appName, role.lines);
        EXPECT_EQ(await(MacControl::openApp(role.name)),
                  (MacActionResult{"Opened " + role.appName + ".", true, {}}));
        EXPECT_TRUE(waitForFile(marker));
    }

    // The chosen browser wins over one that only says it handles web pages.
    EXPECT_EQ(await(MacControl::openApp("Safari")).text, QString("Opened Chosen Browser."));
    EXPECT_TRUE(waitForFile(browser));

    // Notes are the folder the companion writes them to, opened in the file manager.
    const RecordingOpener opener;
    const QString notes = NotesFolder::defaultDir();
    EXPECT_EQ(await(MacControl::openApp("Notes")),
              (MacActionResult{"Opened " + notes + ".", true, {}}));
    // The opener's record holds percent-encoded addresses, so the expected one is encoded as well;
    // a plain toString() could leave a space in the path decoded.
    EXPECT_EQ(opener.opened(),
              QStringList{QUrl::fromLocalFile(notes).toString(QUrl::FullyEncoded)});
}

TEST(FinderOpen, ResolvesAliasesAndPaths) {
    const RecordingOpener opener;
    const QString home = QDir::homePath();
    // A path that does not exist is reported instead of opened, so the two project folders have to
    // be there first.
    QDir(home).mkpath(QStringLiteral("Projects/nalia"));
    struct Case {
        QString argument;
        QString target;
    };
    // The rows cover an alias with stray spaces and capitals, the home folder, a tilde path, a
    // path relative to home and an absolute path.
    const std::vector<Case> cases = {
        {QStringLiteral("  DESKTOP "), home + QStringLiteral("/Desktop")},
        {QStringLiteral("home"), home},
        {QStringLiteral("~/Projects"), home + QStringLiteral("/Projects")},
        {QStringLiteral("Projects/nalia"), home + QStringLiteral("/Projects/nalia")},
        {home + QStringLiteral("/Music"), home + QStringLiteral("/Music")},
    };
    QStringList expectedOpened;
    for (const Case &c : cases) {
        EXPECT_EQ(await(MacControl::finderOpen(c.argument)),
                  (MacActionResult{"Opened " + c.target + " in Files.", true, {}}))
            << c.argument.toStdString();
        expectedOpened.append(QUrl::fromLocalFile(c.target).toString());
    }
    EXPECT_EQ(opener.opened(), expectedOpened);
}

TEST(FinderOpen, MissingPathIsReportedAndNothingOpens) {
    const RecordingOpener opener;
    // A relative path is resolved against the home folder before it is looked up, so the message
    // names the full path.
    const QString target = QDir::homePath() + QStringLiteral("/no/such/folder");
    EXPECT_EQ(await(MacControl::finderOpen(QStringLiteral("no/such/folder"))),
              (MacActionResult{"Couldn't find " + target + ".", false, {}}));
    EXPECT_TRUE(opener.opened().isEmpty());
}

TEST(FinderOpen, ProgramsAreShownNotRun) {
    const RecordingOpener opener;
    const QString folder = QDir::homePath() + QStringLiteral("/Downloads");
    const QString program = folder + QStringLiteral("/installer.sh");
    // Running the script would leave installer-ran in the home folder, which the last check looks
    // for.
    TestSupport::writeFile(program, "#!/bin/sh\ntouch \"$HOME/installer-ran\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const MacActionResult result =
        await(MacControl::finderOpen(QStringLiteral("Downloads/installer.sh")));
    EXPECT_TRUE(result.ok) << result.text.toStdString();
    // No file manager answers on the test bus: the folder holding it is opened instead.
    EXPECT_EQ(opener.opened(), QStringList{QUrl::fromLocalFile(folder).toString()});
    EXPECT_FALSE(QFile::exists(QDir::homePath() + QStringLiteral("/installer-ran")));
}

TEST(FinderOpen, ProgramsAreShownInTheFileManagerWhereOneAnswers) {
    const RecordingOpener opener;
    // The fake has to own its name before finderOpen is called; otherwise the fallback of the
    // previous test applies and the containing folder is opened.
    FakeFileManager fileManager;
    const QString entry = QDir::homePath() + QStringLiteral("/Desktop/launcher.desktop");
    TestSupport::writeFile(entry, "[Desktop Entry]\nType=Application\nName=X\nExec=true\n");

    EXPECT_EQ(await(MacControl::finderOpen(QStringLiteral("~/Desktop/launcher.desktop"))),
              (MacActionResult{"Showed " + entry + " in Files without running it.", true, {}}));
    EXPECT_EQ(fileManager.shown, QStringList{QUrl::fromLocalFile(entry).toString()});
    EXPECT_TRUE(opener.opened().isEmpty());
}

TEST(FinderOpen, OnlyDocumentsInTheUsersOwnFoldersAreOpened) {
    const RecordingOpener opener;
    FakeFileManager fileManager;
    const QString home = QDir::homePath();
    const auto write = [&](const QString &relative, const QByteArray &bytes) {
        const QString path = home + u'/' + relative;
        TestSupport::writeFile(path, bytes);
        return path;
    };
    // The comment lines before the group header and the file name without a suffix mean this entry
    // can be recognised only by reading its content.
    const QByteArray entry =
        "# Saved from a web page\n\n[Desktop Entry]\nType=Application\nExec=touch ran\n";
    const QString document = write("Documents/report.txt", "quarterly figures\n");
    const QString page = write("Desktop/page.html", "<html></html>");
    const QString entryWithoutSuffix = write("Downloads/invoice", entry);
    // The "#!" line marks this as a script although the name ends in .txt and no execute
    // permission is set here.
    const QString script = write("Documents/notes.txt", "#!/bin/sh\ntouch ran\n");
    // The literal is split because a hex escape swallows every hex digit after it, and the E of
    // ELF is one. The explicit length of 8 keeps the final zero byte, where a plain C string would
    // end.
    const QString program = write("Music/track.mp3", QByteArray("\x7f"
                                                                "ELF\x02\x01\x01\0",
                                                                8));
    // The folder "site" is not one of the user's document folders, so the same kind of page that
    // opens from Desktop is only shown here.
    const QString outsidePage = write("site/page.html", "<html></html>");
    const QString link = home + "/Documents/passwords.txt";
    // The link lies in Documents but points outside it. The expected outcome "shown" means the
    // link's target decides, while the message and address still name the link itself.
    QFile::link("/etc/passwd", link);
    const QString pipe = home + "/Documents/pipe";
    // A named pipe has no content to inspect, and opening one for reading can block until a writer
    // appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // One "../" for each slash in the home path climbs exactly to the root: a home of /tmp/home
    // has two slashes and gives "../../".
    const QString toRoot = QStringLiteral("../").repeated(home.count(u'/'));

    // The first value expects the opener to be used, and the other three expect the file manager.
    // Only folders go through ShowFolders.
    enum Outcome { opened, folderShown, shown, shownNotRun };
    struct Case {
        QString argument;
        QString target;
        Outcome outcome;
    };
    const std::vector<Case> cases = {
        {toRoot + "etc/passwd", "/etc/passwd", shown},
        {"/etc", "/etc", folderShown},
        {"Downloads/invoice", entryWithoutSuffix, shownNotRun},
        {"~/Documents/notes.txt", script, shownNotRun},
        {"Music/track.mp3", program, shownNotRun},
        {"Documents/pipe", pipe, shownNotRun},
        {"site/page.html", outsidePage, shown},
        {link, link, shown},
        {"Documents/report.txt", document, opened},
        {"Desktop/page.html", page, opened},
    };
    // "opened" and "folderShown" produce the same text, so only the recorded lists tell them
    // apart.
    const QMap<Outcome, QString> texts = {{opened, "Opened %1 in Files."},
                                          {folderShown, "Opened %1 in Files."},
                                          {shown, "Showed %1 in Files."},
                                          {shownNotRun, "Showed %1 in Files without running it."}};
    QStringList expectedOpened, expectedShown, expectedFolders;
    for (const Case &c : cases) {
        EXPECT_EQ(await(MacControl::finderOpen(c.argument)),
                  (MacActionResult{texts[c.outcome].arg(c.target), true, {}}))
            << c.argument.toStdString();
        const QString uri = QUrl::fromLocalFile(c.target).toString();
        (c.outcome == opened        ? expectedOpened
         : c.outcome == folderShown ? expectedFolders
                                    : expectedShown)
            .append(uri);
    }
    // The comparisons wait until all rows have run, so they also catch a request that went to the
    // wrong receiver.
    EXPECT_EQ(opener.opened(), expectedOpened);
    EXPECT_EQ(fileManager.shown, expectedShown);
    EXPECT_EQ(fileManager.folders, expectedFolders);
}

TEST(FinderOpen, OpenerFailureIsReported) {
    const RecordingOpener opener(4);
    // The alias is resolved before the opener fails, so the message names the folder's full path
    // instead of "documents".
    const MacActionResult result = await(MacControl::finderOpen(QStringLiteral("documents")));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, "Couldn't open " + QDir::homePath() + "/Documents.");
}

TEST(OpenInSafari, OpensWebPagesInTheDefaultBrowser) {
    const RecordingOpener opener;
    // An address without a scheme gets https, and the space in its path becomes %20.
    const auto url = MacControl::webAddress(QStringLiteral("example.com/a b"));
    ASSERT_TRUE(url);
    EXPECT_EQ(
        await(MacControl::openInSafari(*url)),
        (MacActionResult{"Opened https://example.com/a%20b in the default browser.", true, {}}));
    // openInSafari checks the scheme itself, so a URL that did not come from webAddress is refused
    // too.
    EXPECT_EQ(await(MacControl::openInSafari(QUrl(QStringLiteral("file:///etc/passwd")))),
              (MacActionResult{"Invalid URL.", false, {}}));
    EXPECT_EQ(opener.opened(), QStringList{"https://example.com/a%20b"});
}

TEST(OpenInSafari, OnlyHttpAndHttpsAddressesArePages) {
    // An explicit http is kept, not raised to https, and the scheme and host come out in lower
    // case. Any other scheme gives no address, even when it is followed by "//" like a web page.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"example.com", "https://example.com"},
        {"  http://example.com/x?q=1 ", "http://example.com/x?q=1"},
        {"HTTPS://Example.com", "https://example.com"},
        {"file:///etc/passwd", std::nullopt},
        {"javascript://alert(1)", std::nullopt},
        {"ftp://example.com", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        const auto url = MacControl::webAddress(text);
        // The URL is turned into an optional string so that one comparison covers both the text
        // and the refusal.
        EXPECT_EQ(url ? std::optional<QString>(url->toString()) : std::nullopt, expected)
            << text.toStdString();
    }
}

#include "DesktopHelpersTest.moc"
