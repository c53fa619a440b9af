#include "app/ArcadeFX.h"
#include "platform/Preferences.h"
#include "support/SinkRecorder.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

void loadSounds() {
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            return std::all_of(
                ArcadeFX::soundNames.begin(), ArcadeFX::soundNames.end(),
                [](const QString &name) { return ArcadeFX::shared().isLoaded(name); });
        },
        5000))
        << "the generated sounds did not load";
}

} // namespace

TEST(ArcadeFX, AButtonSoundIsHeardAtOnceUnlessSoundsAreOffOrUnknown) {
    loadSounds();
    SinkRecorder sink;
    ASSERT_TRUE(sink.isRecording());

    Preferences::standard().setBool(ArcadeFX::soundsKey, false);
    double clicked = sink.position();
    for (const QString &name : ArcadeFX::soundNames)
        ArcadeFX::shared().play(name);
    EXPECT_EQ(sink.firstSoundAfter(clicked, 0.6), std::nullopt);

    // Anything but a Boolean counts as on; names are exact.
    Preferences::standard().setString(ArcadeFX::soundsKey, "false");
    clicked = sink.position();
    ArcadeFX::shared().play("Basso");
    ArcadeFX::shared().play("pop");
    EXPECT_EQ(sink.firstSoundAfter(clicked, 0.4), std::nullopt);

    clicked = sink.position();
    ArcadeFX::shared().play("Pop");
    const std::optional<double> heard = sink.firstSoundAfter(clicked, 0.6);
    ASSERT_TRUE(heard.has_value()) << "Pop was not heard";
    EXPECT_LT(*heard, 0.3);
}
