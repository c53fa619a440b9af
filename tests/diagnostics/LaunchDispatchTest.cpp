#include "NaliaProcess.h"
#include "app/SingleInstance.h"
#include "platform/AppPaths.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

// The companion, started plainly in the background, and stopped at the end of the test.
class RunningCompanion {
public:
    explicit RunningCompanion(const QStringList &arguments = {}) {
        m_process.start(QCoreApplication::applicationDirPath() + "/nalia", arguments);
        m_process.waitForStarted(5000);
    }
    ~RunningCompanion() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    bool endedWell() const {
        return m_process.state() == QProcess::NotRunning &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    // Until the companion answers a later launch of the same data folder.
    bool answers() {
        return QTest::qWaitFor([] { return SingleInstance(AppPaths::dataDir()).handOver(); },
                               20000);
    }

private:
    QProcess m_process;
};

} // namespace

TEST(LaunchDispatch, RunsOnlyTheFirstModeOfItsPhase) {
    const NaliaRun selfTest = await(runNalia({"--selftest", "--featuretest"}));
    EXPECT_FALSE(selfTest.out.contains("REMINDER")) << "the feature test ran";

    const NaliaRun toolTest = await(runNalia({"--tooltest", TestSupport::inHome("r1"), "hi",
                                              "--speaktest", TestSupport::inHome("r2"), "system"}));
    EXPECT_EQ(toolTest.exitCode, 0) << toolTest.err.toStdString();
    EXPECT_TRUE(QFile::exists(TestSupport::inHome("r1")));
    EXPECT_FALSE(QFile::exists(TestSupport::inHome("r2")));

    // A flag without all its values counts as absent: here the snapshot, so the action runs.
    const NaliaRun action =
        await(runNalia({"--macaction", TestSupport::inHome("r.txt"), "no_such_tool", "[1]",
                        "--snapshot", TestSupport::inHome("o.png")}));
    EXPECT_EQ(action.exitCode, 0) << action.err.toStdString();
    EXPECT_EQ(TestSupport::readFile(TestSupport::inHome("r.txt")),
              "no_such_tool ok=false denied=-\nUnknown tool no_such_tool.\n");
    EXPECT_FALSE(QFile::exists(TestSupport::inHome("o.png")));
}

TEST(LaunchDispatch, AFlagWithoutItsValuesStartsTheCompanionAndALaterLaunchHandsOver) {
    RunningCompanion companion({"--tooltest", TestSupport::inHome("out")});
    ASSERT_TRUE(companion.answers()) << "the companion did not start normally";
    EXPECT_FALSE(QFile::exists(TestSupport::inHome("out")));

    const NaliaRun second = await(runNalia({}));
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(companion.running());

    // A developer mode runs in a process of its own, also while the companion runs.
    const NaliaRun action =
        await(runNalia({"--macaction", TestSupport::inHome("r.txt"), "no_such_tool", "{}"}));
    EXPECT_EQ(action.exitCode, 0);
    EXPECT_TRUE(QFile::exists(TestSupport::inHome("r.txt")));
}

// A double click on the launcher: the later launch hands over although the first has not
// drawn its window yet, so no two companions write the same chats.
TEST(LaunchDispatch, TwoLaunchesAMomentApartLeaveOneCompanion) {
    RunningCompanion first;
    QTest::qSleep(100);
    RunningCompanion second;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.running() || !second.running(); }, 20000))
        << "both launches kept running";
    EXPECT_TRUE(first.endedWell() || second.endedWell());
    EXPECT_TRUE(first.running() != second.running());
    EXPECT_TRUE(first.answers());
}
