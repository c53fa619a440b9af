#include "characters/CharacterPickerModel.h"
#include "characters/NaliaCharacterStageView.h"
#include "characters/StageSceneBuilder.h"
#include "platform/Preferences.h"
#include "support/QmlFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QSize stageSize(480, 360);

std::unique_ptr<QmlFixture> makeStage() {
    return QmlFixture::fromSource("import Nalia\nNaliaCharacterStageView { objectName: 'stage' }",
                                  {}, stageSize);
}

// Two window grabs `ms` apart.
std::pair<QImage, QImage> grabsApart(QmlFixture &fixture, int ms) {
    const QImage first = fixture.grab();
    QTest::qWait(ms);
    return {first, fixture.grab()};
}

} // namespace

TEST(StageView, TheClockTicksOnlyWhileShown) {
    auto fixture = makeStage();
    ASSERT_TRUE(fixture->ok()) << fixture->errors().toStdString();
    auto *stage = fixture->find<NaliaCharacterStageView>("stage");
    ASSERT_TRUE(fixture->show());
    EXPECT_TRUE(stage->clockRunning());
    const auto [before, after] = grabsApart(*fixture, 500);
    EXPECT_FALSE(before == after);

    fixture->window()->showMinimized();
    EXPECT_FALSE(stage->clockRunning());
    const auto [minimised, later] = grabsApart(*fixture, 500);
    EXPECT_TRUE(minimised == later);

    fixture->window()->showNormal();
    EXPECT_TRUE(stage->clockRunning());
    fixture->window()->hide();
    EXPECT_FALSE(stage->clockRunning());
    stage->setVisible(false);
    fixture->window()->show();
    EXPECT_FALSE(stage->clockRunning());
    stage->setVisible(true);
    EXPECT_TRUE(stage->clockRunning());
    stage->setAnimate(false);
    EXPECT_FALSE(stage->clockRunning());
}

TEST(StageView, ReducedMotionFreezesTheStageButNotTheTap) {
    qputenv("NALIA_REDUCE_MOTION", "1");
    auto fixture = makeStage();
    ASSERT_TRUE(fixture->ok()) << fixture->errors().toStdString();
    auto *stage = fixture->find<NaliaCharacterStageView>("stage");
    ASSERT_TRUE(fixture->show());
    EXPECT_FALSE(stage->clockRunning());
    const auto [before, after] = grabsApart(*fixture, 500);
    EXPECT_TRUE(before == after);

    QSignalSpy taps(stage, &NaliaCharacterStageView::tapCharacter);
    fixture->click(stage);
    EXPECT_EQ(taps.size(), 1);
    QTest::qWait(120);
    EXPECT_FALSE(fixture->grab() == before) << "the tap pulses the figure";
}

TEST(StageView, EveryClickOnTheFigureCallsTheHostOnce) {
    auto fixture = makeStage();
    ASSERT_TRUE(fixture->ok()) << fixture->errors().toStdString();
    auto *stage = fixture->find<NaliaCharacterStageView>("stage");
    ASSERT_TRUE(fixture->show());
    QSignalSpy taps(stage, &NaliaCharacterStageView::tapCharacter);
    fixture->click(stage);
    fixture->click(stage); // while the first pulse still runs
    EXPECT_EQ(taps.size(), 2);
    // The top corner is stage, not figure.
    QTest::mouseClick(fixture->window(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(taps.size(), 2);
}

TEST(StageView, TheStageFollowsTheColoursSwitchAtOnce) {
    qputenv("NALIA_REDUCE_MOTION", "1");
    auto fixture = makeStage();
    ASSERT_TRUE(fixture->ok()) << fixture->errors().toStdString();
    CharacterPickerModel picker; // what the switch of the settings calls
    Preferences::standard().setBool(StageSceneBuilder::arcadeKey, false);
    picker.setCharacterColours(true);
    picker.select("c2");
    ASSERT_TRUE(fixture->show());
    const QImage characterColours = fixture->grab();
    picker.setCharacterColours(false);
    const QImage themeColours = fixture->grab();
    EXPECT_FALSE(characterColours == themeColours);
    picker.setCharacterColours(true);
    EXPECT_TRUE(fixture->grab() == characterColours);
}
