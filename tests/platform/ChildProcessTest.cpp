#include "platform/ChildProcess.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::await;

TEST(ChildProcess, AChildThatEndedBeforeTheWaitHasEnded) {
    // A quick opener or pactl often ends before its caller starts waiting; that end must not
    // read as a time-out (a failing opener would then count as still busy, hence as a success).
    QProcess process;
    process.setProgram(QStringLiteral("sh"));
    process.setArguments({QStringLiteral("-c"), QStringLiteral("exit 3")});
    ASSERT_TRUE(await(ChildProcess::start(process)));
    QSignalSpy ended(&process, &QProcess::finished);
    ASSERT_TRUE(process.state() == QProcess::NotRunning || ended.wait(5000));

    EXPECT_TRUE(await(ChildProcess::waitForEnd(process, 5s)));
    EXPECT_EQ(process.exitCode(), 3);
}
