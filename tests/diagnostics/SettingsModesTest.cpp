/*
 * Tests the settings screenshot and the app icon report by running the program and reading back
 * what it leaves behind: a picture, the settings file and a text report. The child uses the same
 * test home as this process, so its files can be read directly. The colour fingerprint is also
 * called in process, on pictures whose averages are known.
 */
#include "diagnostics/SettingsModes.h"
#include "NaliaProcess.h"
#include "platform/AppPaths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <cstdlib>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

QByteArray storedSettings() {
    return TestSupport::readFile(AppPaths::configDir() + "/Nalia.ini");
}

} // namespace

TEST(SettingsShot, CapturesTheStoredTabInTheAskedLook) {
    struct Case {
        QStringList extra;
        const char *tab;
        bool light;
    };
    // The words after the picture's path are the tab and the look. Without them the tab is
    // "appearance" and the look dark, and "Light" with a capital does not count as light.
    const QList<Case> cases = {
        {{}, "appearance", false},
        {{"general", "light"}, "general", true},
        {{"memory", "Light"}, "memory", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        const QString shot = TestSupport::inHome(QString(c.tab) + ".png");
        const NaliaRun run = await(runNalia(QStringList{"--settingsshot", shot} + c.extra));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage image(shot);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(560, 620));
        EXPECT_TRUE(storedSettings().contains(QByteArray("nalia.settings.tab=").append(c.tab)));
        // The window's own background, below the last section.
        EXPECT_EQ(image.pixelColor(280, 610).lightness() > 128, c.light);
    }
}

// Whether two colour fingerprints ("r,g,b") agree within one step a channel: the windows show
// a smaller rendition of the theme's picture, whose average may round the other way.
bool sameColours(const QString &a, const QString &b) {
    const QStringList left = a.split(','), right = b.split(',');
    // A value without three parts, such as "nil", has no channels to compare and must match
    // literally.
    if (left.size() != 3 || right.size() != 3)
        return a == b;
    // "127,50,0" and "128,49,0" agree; "127,50,0" and "129,50,0" do not.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(left[i].toInt() - right[i].toInt()) > 1)
            return false;
    }
    return true;
}

// The order of the runs matters: the first needs the desktop entry to be absent, and the later
// ones need the file written in between.
TEST(AppIconTest, ReportsWhereEachThemeShows) {
    const QString out = TestSupport::inHome("icons.txt");
    const QString entry = TestSupport::homeDir() + "/.local/share/applications/nalia.desktop";
    const QString missing =
        QStringLiteral("Window icon changed (launcher icon needs the nalia.desktop entry).");
    // id, setIcon, customIconFile, saved, status, whether the launcher shows the theme
    struct Line {
        const char *id;
        bool set;
        const char *saved;
        QString status;
    };
    // Runs the report for the ids and compares it line by line: the entry's path first, then one
    // line for each expected theme. A failed ASSERT returns from this lambda only, so the later
    // calls still run.
    const auto check = [&](const QStringList &ids, const QList<Line> &expected) {
        const NaliaRun run = await(runNalia(QStringList{"--appicontest", out} + ids));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines =
            QString::fromUtf8(TestSupport::readFile(out)).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), expected.size() + 1);
        EXPECT_EQ(lines.first(), "bundle=" + entry);
        // The last group is greedy up to the closing quote at the line's end, so a status may hold
        // spaces and quotes of its own.
        static const QRegularExpression form(
            "^(\\w+): setIcon=(\\w+) customIconFile=(\\w+) saved=(\\S+) dockAvgRGB=(\\S+) "
            "themeAvgRGB=(\\S+) finderAvgRGB=(\\S+) status='(.*)'$");
        for (int i = 0; i < expected.size(); ++i) {
            const auto match = form.match(lines.at(i + 1));
            ASSERT_TRUE(match.hasMatch()) << lines.at(i + 1).toStdString();
            const Line &want = expected.at(i);
            EXPECT_EQ(match.captured(1), want.id);
            EXPECT_EQ(match.captured(2), want.set ? "true" : "false");
            EXPECT_EQ(match.captured(3), want.set ? "true" : "false");
            EXPECT_EQ(match.captured(4), want.saved);
            EXPECT_NE(match.captured(6), "nil");
            EXPECT_TRUE(sameColours(match.captured(5), match.captured(6)))
                << "the window shows the theme: " << lines.at(i + 1).toStdString();
            // Without the entry there is no launcher picture to measure, hence "nil"; with it the
            // fingerprint must equal the theme's exactly, with no step of tolerance.
            EXPECT_EQ(match.captured(7), want.set ? match.captured(6) : QString("nil"));
            EXPECT_EQ(match.captured(8), want.status);
        }
    };
    // An unknown id is not dropped: it is reported and saved as "original".
    check({"ruby", "bogus"},
          {{"ruby", false, "ruby", missing}, {"original", false, "original", missing}});

    QDir().mkpath(QFileInfo(entry).path());
    TestSupport::writeFile(entry, "[Desktop Entry]\nType=Application\nName=Nalia\nIcon=nalia\n");
    check({"ruby"}, {{"ruby", true, "ruby", ""}});
    // An argument that starts with a dash yields no theme line, so the report holds the entry's
    // path alone.
    check({"-x"}, {});
}

TEST(AppIconTest, ColourFingerprintAveragesEightByEightPixels) {
    EXPECT_EQ(SettingsModes::colourFingerprint(QImage()), "nil");
    QImage plain(40, 30, QImage::Format_RGB32);
    plain.fill(QColor(212, 175, 55));
    EXPECT_EQ(SettingsModes::colourFingerprint(plain), "212,175,55");
    // The upper half is (255, 101, 0) and the lower half black, so the means are 127.5, 50.5 and
    // 0. Cut off they give 127,50,0, where rounding would give 128,51,0.
    QImage halves(64, 64, QImage::Format_RGB32);
    halves.fill(Qt::black);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            halves.setPixelColor(x, y, QColor(255, 101, 0));
    EXPECT_EQ(SettingsModes::colourFingerprint(halves), "127,50,0") << "truncated halves";
}
