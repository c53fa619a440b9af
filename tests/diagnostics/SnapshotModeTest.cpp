/*
 * Tests that the snapshot mode draws the stage into a file with no display to connect to. Each run
 * gets an environment without the display variables and a path in a temporary folder, and is
 * judged by its exit code, its output and the file.
 */
#include "NaliaProcess.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

// The program as it runs from a terminal without any display.
QProcessEnvironment withoutDisplay() {
    // This is a copy, so the test process keeps its own display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

TEST(SnapshotMode, WritesTheStageAndSaysSo) {
    QTemporaryDir folder;
    struct Case {
        QStringList arguments;
        QString file;
        QSize pixels;
    };
    const QList<Case> cases = {
        {{"--snapshot", "s.png", "0.6"}, "s.png", {1800, 1800}},
        {{"wide", "--snapshot", "w.png", "0.6"}, "w.png", {2360, 1640}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcessEnvironment environment = withoutDisplay();
        const QString path = folder.filePath(c.file);
        QStringList arguments = c.arguments;
        // The flag stands at a different place in each case, so the bare file name is looked up
        // and swapped for the full path.
        arguments.replace(arguments.indexOf(c.file), path);
        const NaliaRun run = await(runNalia(arguments, std::chrono::seconds(60), environment));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, "wrote " + path.toLocal8Bit() + "\n");
        EXPECT_EQ(QImage(path).size(), c.pixels);
    }
}

TEST(SnapshotMode, AFileThatCannotBeWrittenIsNotReported) {
    QTemporaryDir folder;
    const QString path = folder.filePath("missing/folder/s.png");
    const NaliaRun run =
        await(runNalia({"--snapshot", path, "1"}, std::chrono::seconds(60), withoutDisplay()));
    // The exit code is 0 here too; only the absent "wrote" line tells that no file came out.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_FALSE(QFile::exists(path));
}
