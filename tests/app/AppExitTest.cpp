#include "app/NaliaApp.h"
#include "core/NaliaController.h"
#include "voice/SpeechManager.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The companion quit from its menu while the greeting is still being spoken: the event loop
// ends with the system voice's worker, its player and the sound server's stream all busy. What
// is checked is mostly this process's own end after the test (a crash or an abort there fails
// it under ctest); the test itself checks that the voice was really busy when asked to quit.
TEST(AppExit, QuittingWhileTheGreetingIsSpokenEndsTheProgramCleanly) {
    qputenv("NALIA_TEST_MUTE", "1");
    NaliaApp nalia(NaliaController::shared(), {"nalia"});
    ASSERT_TRUE(nalia.start());
    SpeechManager *speech = NaliaController::shared().speech();
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech->isSpeaking(); }, 20000));

    bool speakingAtQuit = false;
    QTimer::singleShot(0, &nalia, [&] {
        speakingAtQuit = speech->isSpeaking();
        nalia.commands().quit();
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(speakingAtQuit);
}
