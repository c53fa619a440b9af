#include "characters/CharacterPickerModel.h"
#include "characters/NaliaCharacterStageView.h"
#include "characters/StageRenderer.h"
#include "characters/StageSceneBuilder.h"
#include "core/NaliaSettings.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "support/QmlFixture.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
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

// The stage as the snapshot draws it: the renderer's picture of the same inputs at the frozen
// clock.
QImage rendered(const StageInputs &inputs, QSize size) {
    StageScene scene =
        StageSceneBuilder::app().build(inputs, size, false, QDateTime::currentDateTimeUtc());
    scene.particles = SparkleParticle::makeParticles();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    StageRenderer().paint(painter, size, scene, NaliaCharacterStageView::frozenClock);
    return image;
}

struct Difference {
    double mean = 0;      // per channel over the whole picture, 0 to 255
    double worstTile = 0; // the same over the tile of 24 x 24 pixels that differs most
};

Difference difference(const QImage &first, const QImage &second) {
    constexpr int tile = 24;
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    Difference result;
    double total = 0;
    for (int top = 0; top < a.height(); top += tile) {
        for (int left = 0; left < a.width(); left += tile) {
            double sum = 0;
            int count = 0;
            for (int y = top; y < std::min(top + tile, a.height()); ++y) {
                for (int x = left; x < std::min(left + tile, a.width()); ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                           std::abs(qBlue(p) - qBlue(q));
                    count += 3;
                }
            }
            total += sum;
            result.worstTile = std::max(result.worstTile, sum / count);
        }
    }
    result.mean = total / (3.0 * a.width() * a.height());
    return result;
}

struct LookCase {
    const char *name;
    LiveState liveState;
    double level;
    BackgroundTheme theme; // the character's colours for customGradient
    const char *appearance;
};

// Shows the stage of `look` and compares the window's pixels with the snapshot's picture of the
// same moment. Filtering and antialiasing differ a little; a missing or misplaced layer does not.
void expectTheSnapshotsLook(const LookCase &look, const QString &photo) {
    SCOPED_TRACE(look.name);
    NaliaSettingsData data = NaliaSettings::shared().data();
    data.theme = look.theme;
    data.photoPath = photo;
    data.appearance = QString::fromLatin1(look.appearance);
    data.sparkles = true;
    data.glints = true;
    data.aura = true;
    NaliaSettings::shared().setData(data);
    Preferences::standard().setBool(UserDefaults::arcadeKey,
                                    look.theme == BackgroundTheme::customGradient);

    auto fixture = makeStage();
    ASSERT_TRUE(fixture->ok()) << fixture->errors().toStdString();
    auto *stage = fixture->find<NaliaCharacterStageView>("stage");
    stage->setAnimate(false);
    stage->setLiveState(int(look.liveState));
    stage->setLevel(look.level);
    ASSERT_TRUE(fixture->show());
    const QImage live = fixture->grab();
    StageInputs inputs;
    inputs.liveState = look.liveState;
    inputs.level = look.level;
    const QImage expected = rendered(inputs, live.size());

    const Difference d = difference(live, expected);
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LT(d.worstTile, 8.0);
    if (::testing::Test::HasFailure()) {
        live.save(QDir::temp().filePath(QStringLiteral("stage-live-%1.png").arg(look.name)));
        expected.save(QDir::temp().filePath(QStringLiteral("stage-drawn-%1.png").arg(look.name)));
    }
}

} // namespace

TEST(StageView, ShowsWhatTheSnapshotDraws) {
    QTemporaryDir folder;
    const QString photo = folder.filePath("photo.png");
    QImage picture(300, 200, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 0, 200);
        sky.setStops({{0, QColor("#1d3557")}, {1, QColor("#e9c46a")}});
        painter.fillRect(picture.rect(), sky);
        painter.fillRect(QRect(40, 120, 60, 50), QColor("#2a9d8f"));
    }
    ASSERT_TRUE(picture.save(photo));
    const QList<LookCase> looks = {
        {"idle", LiveState::idle, 0, BackgroundTheme::customGradient, "dark"},
        {"speaking", LiveState::speaking, 0.7, BackgroundTheme::customGradient, "dark"},
        {"thinking", LiveState::thinking, 0, BackgroundTheme::customGradient, "dark"},
        {"listening, stars", LiveState::listening, 0.4, BackgroundTheme::cosmicVoid, "dark"},
        {"photo, light", LiveState::idle, 0, BackgroundTheme::photo, "light"},
        {"speaking on a photo", LiveState::speaking, 0.5, BackgroundTheme::photo, "dark"},
    };
    for (const LookCase &look : looks)
        expectTheSnapshotsLook(look, photo);
}

// Qt Quick's software renderer draws pictures only: the stage hands it the whole frame.
TEST(StageView, WithoutAGraphicsCardShowsWhatTheSnapshotDraws) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    expectTheSnapshotsLook({"software", LiveState::idle, 0, BackgroundTheme::cosmicVoid, "dark"},
                           {});
}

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

// Counts what the display does to a window that makes it draw, whatever its items do: other
// tests' windows on the shared display uncover it or take the focus from it.
class DisplayEvents : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

// After every frame the window repeats the pointer's last position to the items under it; a
// pointer that stays where it is must not keep the stage drawing.
TEST(StageView, AStillPointerDrawsNoFrames) {
    qputenv("NALIA_REDUCE_MOTION", "1");
    auto fixture = makeStage();
    ASSERT_TRUE(fixture->ok()) << fixture->errors().toStdString();
    auto *stage = fixture->find<NaliaCharacterStageView>("stage");
    ASSERT_TRUE(fixture->show());
    std::atomic<int> frames = 0; // counted on the render thread
    QObject::connect(
        fixture->window(), &QQuickWindow::frameSwapped, fixture->window(), [&frames] { ++frames; },
        Qt::DirectConnection);
    DisplayEvents display;
    fixture->window()->installEventFilter(&display);
    // Frames drawn in the next `ms`, less those the display may have asked for.
    const auto framesWithin = [&frames, &display](int ms) {
        const int before = frames, asked = display.count;
        QTest::qWait(ms);
        return frames - before - (display.count - asked);
    };
    const QPoint still(120, 90);
    const auto hover = [&] {
        QHoverEvent event(QEvent::HoverMove, still, stage->mapToGlobal(still), still);
        QCoreApplication::sendEvent(stage, &event);
    };
    QTest::mouseMove(fixture->window(), still);
    hover();
    for (int settling = 0; settling < 20 && framesWithin(300) > 0; ++settling) {
    }
    ASSERT_LE(framesWithin(100), 0) << "the parallax comes to rest";
    const int before = frames, asked = display.count;
    for (int i = 0; i < 5; ++i) {
        hover();
        QTest::qWait(40);
    }
    QTest::qWait(100);
    // Each repeat drew a frame when it was taken for a move.
    EXPECT_LE(frames - before - (display.count - asked), 0);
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
    Preferences::standard().setBool(UserDefaults::arcadeKey, false);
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
