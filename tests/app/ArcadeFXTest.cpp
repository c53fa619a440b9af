/*
 * Plays the button sounds into a private sink and listens to its recording: with the setting off,
 * with a setting of the wrong type, and at last for a sound that must come promptly. The stored
 * setting carries over from one step to the next, so their order matters.
 */
#include "ui/ArcadeFX.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "support/SinkRecorder.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(ArcadeFX, AButtonSoundIsHeardAtOnceUnlessSoundsAreOffOrUnknown) {
    const PrivateSink output;
    ASSERT_FALSE(output.device().isNull()) << "the private sink did not show up";
    ArcadeFX &sounds = ArcadeFX::shared();
    sounds.setOutputDevice(output.device());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(ArcadeFX::soundNames.begin(), ArcadeFX::soundNames.end(),
                               [&](const QString &name) { return sounds.isLoaded(name); });
        },
        5000))
        << "the generated sounds did not load";
    SinkRecorder sink(output.name());
    ASSERT_TRUE(sink.isRecording());

    Preferences::standard().setBool(UserDefaults::buttonSoundsKey, false);
    // Taken before the first play, so the half second listened to covers the whole burst.
    double clicked = sink.position();
    for (const QString &name : ArcadeFX::soundNames)
        sounds.play(name);
    EXPECT_EQ(sink.firstSoundAfter(clicked, 0.5), std::nullopt);

    // Anything but a Boolean counts as on; names are exact.
    Preferences::standard().setString(UserDefaults::buttonSoundsKey, "false");
    // The silence now has to come from the two names, as "Pop" below is heard under this same
    // setting.
    clicked = sink.position();
    sounds.play("Basso");
    sounds.play("pop");
    EXPECT_EQ(sink.firstSoundAfter(clicked, 0.4), std::nullopt);

    clicked = sink.position();
    sounds.play("Pop");
    const std::optional<double> heard = sink.firstSoundAfter(clicked, 0.6);
    ASSERT_TRUE(heard.has_value()) << "Pop was not heard";
    EXPECT_LT(*heard, 0.3);
}
