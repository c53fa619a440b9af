/*
 * Exercises MacTaskCenter with the desktop's real tools, then checks the functions that turn
 * system output into figures with fixed input. Actions on the center are asynchronous: await runs
 * them to their end, after which the tests compare the center's stats, its task log and the state
 * that pactl, gsettings or the opener really holds. The log is newest first, so first() is the
 * line of the latest logged action. Readings that can't be obtained fall back to fixed values
 * instead of errors.
 */
#include "automation/MacTaskCenter.h"
#include "automation/SystemStatsReading.h"
#include "platform/AudioVolume.h"
#include "platform/MemoryInfo.h"
#include "platform/PowerSupply.h"
#include "support/DesktopFixtures.h"
#include "support/RecordingOpener.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using DesktopFixtures::gnomeColorScheme;
using DesktopFixtures::sinkVolume;
using TestSupport::await;

namespace {

// A center whose first reading has landed, so later refreshes are the ones a test starts.
std::unique_ptr<MacTaskCenter> settledCenter() {
    // The spy can be attached after construction because the first reading arrives through the
    // event loop, which runs only inside wait(). The result of wait() is not checked, so the
    // center is returned after five seconds even without a reading.
    auto center = std::make_unique<MacTaskCenter>();
    QSignalSpy settled(center.get(), &MacTaskCenter::statsChanged);
    settled.wait(5000);
    return center;
}

} // namespace

TEST(MacTaskCenter, StartsWithPlaceholdersAndAnEmptyLog) {
    // No event loop runs in this test, so no reading can replace the placeholders before they are
    // compared.
    const MacTaskCenter center;
    EXPECT_EQ(center.stats(), MacSystemStats{});
    EXPECT_EQ(center.stats().volumePercent, 65);
    EXPECT_TRUE(center.stats().isDarkMode);
    EXPECT_TRUE(center.recentTasks().isEmpty());
    EXPECT_TRUE(center.lastWeatherSummary().isEmpty());
}

TEST(MacTaskCenter, LogKeepsTheNewest25) {
    MacTaskCenter center;
    // One more than the log holds: adding Task 26 pushes out Task 1, which leaves Task 26 first
    // and Task 2 last.
    for (int i = 1; i <= 26; ++i)
        center.logTask(QStringLiteral("checkmark.circle"), QStringLiteral("Task %1").arg(i), {});
    ASSERT_EQ(center.recentTasks().size(), 25);
    EXPECT_EQ(center.recentTasks().first().title, QString("Task 26"));
    EXPECT_EQ(center.recentTasks().last().title, QString("Task 2"));
}

TEST(MacTaskCenter, VolumeReachesTheSinkAndReadsBack) {
    auto center = settledCenter();
    struct Case {
        int asked;
        int stored;
    };
    // Requests outside 0 to 100 are clamped, so 150 is stored as 100 and -5 as 0. The log line has
    // to name the stored value, not the one asked for.
    for (const Case c : {Case{40, 40}, Case{150, 100}, Case{-5, 0}, Case{23, 23}}) {
        EXPECT_TRUE(await(center->setSystemVolume(c.asked)));
        EXPECT_EQ(center->stats().volumePercent, c.stored);
        EXPECT_EQ(sinkVolume(), c.stored);
        EXPECT_EQ(center->recentTasks().first().detail,
                  QStringLiteral("Set output volume to %1%").arg(c.stored));
    }
    EXPECT_EQ(center->recentTasks().first().title, QString("System Volume"));
    EXPECT_EQ(center->recentTasks().first().icon, QString("speaker.wave.3.fill"));

    // The volume is changed behind the center's back. Its last known value is 23, so 57 can only
    // come from a new reading.
    DesktopFixtures::runTool(QStringLiteral("pactl"),
                             {QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"),
                              QStringLiteral("57%")});
    await(center->refreshSystemStats());
    EXPECT_EQ(center->stats().volumePercent, 57);
}

TEST(MacTaskCenter, DarkModeWritesTheGnomeKeyAndReadsItBack) {
    MacTaskCenter center; // acts on the placeholder (dark) before any reading lands
    // The placeholder says dark, so the first toggle must switch to light whatever the desktop is
    // set to. Light is written as 'default', not as 'prefer-light'.
    EXPECT_TRUE(await(center.toggleDarkMode()));
    EXPECT_FALSE(center.stats().isDarkMode);
    EXPECT_EQ(gnomeColorScheme(), QString("'default'"));
    EXPECT_EQ(center.recentTasks().first().title, QString("Light Mode Enabled"));
    EXPECT_EQ(center.recentTasks().first().icon, QString("sun.max.fill"));

    EXPECT_TRUE(await(center.toggleDarkMode()));
    EXPECT_EQ(gnomeColorScheme(), QString("'prefer-dark'"));
    EXPECT_EQ(center.recentTasks().first().title, QString("Dark Mode Enabled"));
    EXPECT_EQ(center.recentTasks().first().detail, QString("Switched desktop appearance"));

    // The center never writes "prefer-light" in this test, but it has to read it as not dark when
    // something else has set it.
    DesktopFixtures::runTool(QStringLiteral("gsettings"),
                             {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.interface"),
                              QStringLiteral("color-scheme"), QStringLiteral("prefer-light")});
    await(center.refreshSystemStats());
    EXPECT_FALSE(center.stats().isDarkMode);
}

TEST(MacTaskCenter, FailedChangesAreUndoneAndSaySo) {
    qputenv("PATH", "/nonexistent"); // neither pactl nor gsettings can be found
    auto center = std::make_unique<MacTaskCenter>();
    QSignalSpy toasts(center.get(), &MacTaskCenter::toastRequested);
    // Finishing a refresh first gives a settled state to compare with. The tools are already out
    // of reach here, so this reading has to manage without them.
    await(center->refreshSystemStats());
    const MacSystemStats before = center->stats();

    EXPECT_FALSE(await(center->setSystemVolume(30)));
    EXPECT_FALSE(await(center->toggleDarkMode()));
    // Neither failed change may leave its new value in the stats.
    EXPECT_EQ(center->stats(), before);
    // Each failure adds one log line and one toast. The appearance change was tried last, so its
    // line is at index 0.
    ASSERT_EQ(center->recentTasks().size(), 2);
    EXPECT_EQ(center->recentTasks()[0].title, QString("Couldn't Switch Appearance"));
    EXPECT_EQ(center->recentTasks()[1].title, QString("Couldn't Set Volume"));
    EXPECT_EQ(center->recentTasks()[0].icon, QString("exclamationmark.triangle"));
    EXPECT_EQ(toasts.size(), 2);
}

TEST(MacTaskCenter, OpenAppTrimsAndTranslatesSpokenNames) {
    const RecordingOpener opener;
    MacTaskCenter center;
    // Surrounding spaces and letter case are ignored, and "finder" stands for the file manager,
    // which opens at the home folder.
    EXPECT_TRUE(await(center.openApp(QStringLiteral("  fInDeR "))));
    EXPECT_EQ(opener.opened(), QStringList{QUrl::fromLocalFile(QDir::homePath()).toString()});
    EXPECT_EQ(center.recentTasks().first().title, QString("Opened Files"));
    EXPECT_EQ(center.recentTasks().first().detail, QDir::homePath());

    // Nothing is left of this name once spaces and punctuation are removed.
    EXPECT_FALSE(await(center.openApp(QStringLiteral(" ?!. "))));
    EXPECT_FALSE(await(center.openApp(QStringLiteral("Qwxz Unknown."))));
    EXPECT_EQ(center.recentTasks().size(), 1); // failures to find leave no line
}

TEST(MacTaskCenter, OpenAppLaunchesAliasedEntries) {
    // The user's own applications folder, where desktop entries are looked up by default.
    const QString folder = QDir::homePath() + QStringLiteral("/.local/share/applications");
    const QString marker = folder + QStringLiteral("/chrome.ran");
    TestSupport::writeFile(folder + QStringLiteral("/chrome.sh"),
                           "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    // The entry's Exec line names the script directly, so it can't start without the execute
    // permission.
    QFile::setPermissions(folder + QStringLiteral("/chrome.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TestSupport::writeFile(folder + QStringLiteral("/google-chrome.desktop"),
                           "[Desktop Entry]\nType=Application\nName=Google Chrome\nExec=" +
                               folder.toUtf8() + "/chrome.sh\n");
    MacTaskCenter center;
    // The spoken "chrome" has to reach the entry named "Google Chrome" despite the leading space
    // and the full stop.
    EXPECT_TRUE(await(center.openApp(QStringLiteral(" chrome."))));
    EXPECT_EQ(center.recentTasks().first().title, QString("Launched Google Chrome"));
    EXPECT_EQ(center.recentTasks().first().detail, QString("Opened desktop application"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
}

TEST(MacTaskCenter, SearchWebOpensTheSearchPage) {
    const RecordingOpener opener;
    MacTaskCenter center;
    // A query of nothing but white space is refused before anything is opened or logged, which the
    // single log line below confirms.
    EXPECT_FALSE(await(center.searchWeb(QStringLiteral("  \n "))));
    EXPECT_TRUE(await(center.searchWeb(QStringLiteral("  cats & dogs=friends?\n"))));
    EXPECT_EQ(opener.opened(),
              QStringList{"https://www.google.com/search?q=cats%20&%20dogs=friends?"});
    ASSERT_EQ(center.recentTasks().size(), 1);
    EXPECT_EQ(center.recentTasks().first().title, QString("Web Search"));
    EXPECT_EQ(center.recentTasks().first().detail, QString("cats & dogs=friends?"));
}

TEST(SystemFigures, BatteryFromThePowerSupplyFolder) {
    // One device folder under the power supply root, with a field for each file in it. An empty
    // field stands for a file that does not exist.
    struct Supply {
        const char *name;
        QByteArray type;
        QByteArray capacity;
        QByteArray status;
        QByteArray online;
    };
    struct Case {
        std::vector<Supply> supplies;
        BatteryReading expected;
    };
    // Without any supply the reading is a full battery on external power, as on a desktop
    // computer. "Not charging" with the mains online still counts as plugged in, and a battery
    // without a capacity file is taken as 100 percent.
    const std::vector<Case> cases = {
        {{}, {100, true}},
        {{{"BAT0", "Battery", "57", "Discharging", ""}}, {57, false}},
        {{{"BAT0", "Battery", "80", "Charging", ""}}, {80, true}},
        {{{"AC", "Mains", "", "", "1"}, {"BAT0", "Battery", "91", "Not charging", ""}}, {91, true}},
        {{{"AC", "Mains", "", "", "0"}, {"BAT1", "Battery", "", "Discharging", ""}}, {100, false}},
    };
    for (const Case &c : cases) {
        // A new folder for each row, so that supplies from an earlier row can't affect the next.
        QTemporaryDir root;
        for (const Supply &s : c.supplies) {
            const QString dir = root.filePath(QString::fromLatin1(s.name));
            const auto write = [&](const char *file, const QByteArray &value) {
                if (!value.isEmpty())
                    TestSupport::writeFile(dir + u'/' + QLatin1String(file), value + '\n');
            };
            write("type", s.type);
            write("capacity", s.capacity);
            write("status", s.status);
            write("online", s.online);
        }
        EXPECT_EQ(PowerSupply::read(root.path()), c.expected) << c.supplies.size();
    }
}

TEST(SystemFigures, MemoryFromMeminfo) {
    // Used memory is the total minus MemAvailable, here 16318480 - 8159240 = 8159240 kB, and
    // MemFree plays no part. The file counts in units of 1024 bytes.
    const auto reading = MemoryInfo::parse("MemTotal:       16318480 kB\n"
                                           "MemFree:         1000000 kB\n"
                                           "MemAvailable:    8159240 kB\n");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->totalBytes, 16318480LL * 1024);
    EXPECT_EQ(reading->usedBytes, (16318480LL - 8159240LL) * 1024);
    EXPECT_EQ(MemoryInfo::parse("garbage"), std::nullopt);
    EXPECT_TRUE(MemoryInfo::read()); // this machine's own

    using SystemStatsReading::plausibleUsedGB;
    // A believable figure passes through unchanged. One that is missing, above the total or far
    // too small is replaced by 58 percent of the total, so 1.0 of 16 GB becomes 9.28.
    EXPECT_DOUBLE_EQ(plausibleUsedGB(6.5, 16.0), 6.5);
    EXPECT_DOUBLE_EQ(plausibleUsedGB(1.0, 16.0), 0.58 * 16.0);
    EXPECT_DOUBLE_EQ(plausibleUsedGB(17.0, 16.0), 0.58 * 16.0);
    EXPECT_DOUBLE_EQ(plausibleUsedGB(std::nullopt, 8.0), 0.58 * 8.0);
}

TEST(SystemFigures, VolumeAndAppearanceFallbacks) {
    using namespace SystemStatsReading;
    // Output that is not a number, or no output at all, gives 65, the same value as the
    // placeholder in the stats. A leading plus sign is accepted.
    EXPECT_EQ(volumeFromOutput(QString("42")), 42);
    EXPECT_EQ(volumeFromOutput(QString("+7")), 7);
    EXPECT_EQ(volumeFromOutput(QString("130")), 130); // not clamped
    EXPECT_EQ(volumeFromOutput(QString("")), 65);
    EXPECT_EQ(volumeFromOutput(QString("loud")), 65);
    EXPECT_EQ(volumeFromOutput(std::nullopt), 65);
    // A missing answer counts as dark, which matches the placeholder, and the word "true" is read
    // in any letter case.
    EXPECT_TRUE(darkFromOutput(std::nullopt));
    EXPECT_TRUE(darkFromOutput(QString("TRUE")));
    EXPECT_FALSE(darkFromOutput(QString("false")));
    // The percentage is taken, not the raw level 26214 before it or the decibels after it.
    EXPECT_EQ(AudioVolume::parseVolume("Volume: front-left: 26214 /  40% / -23.88 dB,   "
                                       "front-right: 26214 /  40% / -23.88 dB"),
              40);
}
