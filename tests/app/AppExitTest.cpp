#include "app/NaliaApp.h"
#include "controller/NaliaController.h"
#include "platform/ClipPlayer.h"
#include "voice/SpeechManager.h"
#include "voice/SystemVoice.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The companion quit from its menu while the greeting is still being spoken: the event loop
// ends with the system voice's worker, its player and the sound server's stream all busy. What
// is checked is mostly this process's own end after the test (a crash or an abort there fails
// it under ctest); the test itself checks that the voice was really playing when asked to quit.
TEST(AppExit, QuittingWhileTheGreetingIsSpokenEndsTheProgramCleanly) {
    qputenv("NALIA_TEST_MUTE", "1");
    NaliaApp nalia(NaliaController::shared(), {"nalia"});
    ASSERT_TRUE(nalia.start());
    const SystemVoice &voice = NaliaController::shared().speech()->synthesizer();
    const auto playing = [&] { return voice.player() && voice.player()->isPlaying(); };
    ASSERT_TRUE(QTest::qWaitFor(playing, 20000));

    bool playingAtQuit = false;
    QTimer::singleShot(0, &nalia, [&] {
        playingAtQuit = playing();
        nalia.commands().quit();
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(playingAtQuit);
}
