/*
 * Checks the numbers behind the stage: where the portrait stands, when a move is large enough to
 * show, where the aura sits, how scene inputs are limited and how sparkles drift. Geometry is
 * asked for at a clock passed in by the test, so time-driven motion gives repeatable values. A
 * StageScene starts with its defaults and each case changes just the fields it is about. Nothing
 * is painted here; the results are compared as plain numbers.
 */
#include "characters/PortraitPlacement.h"
#include "characters/SparkleParticle.h"
#include "characters/StageEffects.h"
#include "characters/StageScene.h"
#include "characters/VisibleMotion.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Seconds on the stage clock. The expected placements below hold for this value alone, since sway,
// bob, tilt and breathing all depend on it.
constexpr double frozen = 1000.0;

// Width and height are those of the frame before scale is applied, x and y are its centre in stage
// points, and rotation is in degrees.
struct Expected {
    double width, height, x, y, rotation, scale;
};

// The scale has the tightest tolerance because it multiplies the whole figure: 1e-5 of 873 points
// is still under 0.01 point.
void expectPlacement(const PortraitPlacement &placement, const Expected &expected) {
    EXPECT_NEAR(placement.frame.width(), expected.width, 1e-3);
    EXPECT_NEAR(placement.frame.height(), expected.height, 1e-3);
    EXPECT_NEAR(placement.centre.x(), expected.x, 1e-3);
    EXPECT_NEAR(placement.centre.y(), expected.y, 1e-3);
    EXPECT_NEAR(placement.rotation, expected.rotation, 1e-4);
    EXPECT_NEAR(placement.scale, expected.scale, 1e-5);
}

} // namespace

// Values worked out from the motion formulas at t = 1000 (the frozen clock): sway 448.2 - 450
// = -1.7998, bob and breath -3.9509, tilt 0.3808 degrees, breathing scale 0.9971.
TEST(StageGeometry, PortraitAtTheFrozenClock) {
    struct Case {
        const char *name;
        QSizeF stage;
        QSizeF picture;
        std::function<void(StageScene &)> tweak;
        Expected expected;
    };
    // The loop calls tweak for each case, and calling an empty std::function throws, so a case
    // without changes needs this function that does nothing.
    const auto none = [](StageScene &) {};
    // The frame height is a share of the stage height: 0.97 close up (873 of 900), 0.8 compact
    // (720 of 900), 0.86 wide (705.2 of 820). Its bottom rests 7 points below the stage before the
    // bob: 466.5491 + 3.9509 + 873 / 2 = 907. In the 400 x 300 case a height of 291 would make the
    // 4:1 picture 1164 wide, so the width stops at 1.1 * 400 = 440 and the height follows to 110.
    const QList<Case> cases = {
        {"close-up",
         {900, 900},
         {1024, 1024},
         none,
         {873, 873, 448.2002, 466.5491, 0.3808, 0.9971}},
        {"wide",
         {1180, 820},
         {1024, 1024},
         [](StageScene &s) { s.wideAmount = 1; },
         {705.2, 705.2, 588.2002, 470.4491, 0.3808, 0.9971}},
        {"compact close-up",
         {900, 900},
         {1024, 1024},
         [](StageScene &s) { s.compact = true; },
         {720, 720, 448.2002, 543.0491, 0.3808, 0.9971}},
        {"compact wide",
         {1180, 820},
         {1024, 1024},
         [](StageScene &s) {
             // Compact changes nothing once the framing is fully wide: the result equals the
             // "wide" case.
             s.compact = true;
             s.wideAmount = 1;
         },
         {705.2, 705.2, 588.2002, 470.4491, 0.3808, 0.9971}},
        {"legacy wide art",
         {1180, 820},
         {1475, 1024},
         [](StageScene &s) { s.wideAmount = 1; },
         {1015.791, 705.2, 588.2002, 470.4491, 0.3808, 0.9971}},
        {"never wider than 110 %",
         {400, 300},
         {400, 100},
         none,
         {440, 110, 198.2002, 248.0491, 0.3808, 0.9971}},
        {"placed, lifted and tilted",
         {1000, 600},
         {1024, 1024},
         [](StageScene &s) {
             // The height is 0.97 * 600 * 1.2 = 698.4. A characterX of 1 moves the centre by 0.3
             // of the width, from 500 to 800 before the sway, and adds 1.5 degrees of tilt. A
             // characterY of 0.5 lifts the bottom from 607 to 532.
             s.characterScale = 1.2;
             s.characterX = 1;
             s.characterY = 0.5;
         },
         {698.4, 698.4, 798.2002, 178.8491, 1.8808, 0.9971}},
        {"talking, tapped and hovered",
         {900, 900},
         {1024, 1024},
         [](StageScene &s) {
             // Speech level, tap pulse and pointer offset act together here, so a fault in one of
             // them shows as a wrong sum. The frame stays at 873: these effects alter centre,
             // rotation and scale, not the size of the frame.
             s.liveState = LiveState::speaking;
             s.level = 0.5;
             s.pulse = 1;
             s.mouseOffset = {8, 5};
         },
         {873, 873, 452.2002, 466.2991, 0.2525, 1.0261}},
        {"a level without speaking does not move",
         {900, 900},
         {1024, 1024},
         [](StageScene &s) {
             s.liveState = LiveState::listening;
             s.level = 1;
         },
         {873, 873, 448.2002, 466.5491, 0.3808, 0.9971}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps one tweak from leaking into the next.
        StageScene scene;
        c.tweak(scene);
        expectPlacement(PortraitPlacement::place(c.stage, c.picture, scene, frozen), c.expected);
    }
}

TEST(StageGeometry, TheFigureTurnsAndGrowsAboutItsBottomCentre) {
    PortraitPlacement placement;
    placement.frame = {200, 400};
    placement.centre = {500, 300};
    placement.rotation = 90;
    placement.scale = 2;
    // The transform takes points of the frame, (0, 0) to (200, 400), to the stage. The bottom
    // centre lies at y = 300 + 400 / 2 = 500. The top centre is 400 above it, doubled to 800, and
    // a quarter turn clockwise puts it at x = 500 + 800 = 1300.
    const QTransform transform = placement.transform();
    // The bottom centre stays where it is; the top centre swings to the right of it.
    EXPECT_EQ(transform.map(QPointF(100, 400)), QPointF(500, 500));
    const QPointF top = transform.map(QPointF(100, 0));
    EXPECT_NEAR(top.x(), 1300, 1e-9);
    EXPECT_NEAR(top.y(), 500, 1e-9);
}

// A figure 400 x 700 points standing at the origin, moved by the breathing's kinds of motion:
// its top corners, furthest from the bottom centre it turns and grows about, move most.
TEST(StageGeometry, AMoveShowsOnceSomeCornerShiftsByHalfADevicePixel) {
    const QRectF figure(0, 0, 400, 700);
    // QTransform applies the last call first: the bottom centre goes to the origin, the figure is
    // scaled and turned there, then moved back. A top corner is hypot(200, 700) = 728 points away,
    // so 0.05 degrees shifts it by 0.64 and a growth of 0.1 % by 0.73.
    const auto aboutBottomCentre = [](double degrees, double scale) {
        return QTransform::fromTranslate(200, 700)
            .rotate(degrees)
            .scale(scale, scale)
            .translate(-200, -700);
    };
    // The limit is inclusive, as exactly 0.5 shows, and counts device pixels: 0.3 points at a
    // ratio of 2 is 0.6 pixels.
    const struct {
        const char *name;
        QTransform to;
        double devicePixelsPerPoint;
        bool shows;
    } cases[] = {
        {"standing still", QTransform(), 1, false},
        {"0.4 points across", QTransform::fromTranslate(0.4, 0), 1, false},
        {"0.5 points up", QTransform::fromTranslate(0, -0.5), 1, true},
        {"0.3 points at twice the pixels", QTransform::fromTranslate(0.3, 0), 2, true},
        {"tilted 0.03 degrees: a top corner moves 0.38", aboutBottomCentre(0.03, 1), 1, false},
        {"tilted 0.05 degrees: a top corner moves 0.64", aboutBottomCentre(0.05, 1), 1, true},
        {"grown 0.05 %: a top corner moves 0.36", aboutBottomCentre(0, 1.0005), 1, false},
        {"grown 0.1 %: a top corner moves 0.73", aboutBottomCentre(0, 1.001), 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VisibleMotion::shows(QTransform(), c.to, figure, c.devicePixelsPerPoint),
                  c.shows);
        // Swapping the two transforms must give the same answer, since the size of a move does not
        // depend on its direction.
        EXPECT_EQ(VisibleMotion::shows(c.to, QTransform(), figure, c.devicePixelsPerPoint),
                  c.shows);
    }
}

// The centre is a fraction of the stage. A characterX of 1 shifts it by 0.3, the same share of the
// width by which the portrait moves, so the glow stays behind the figure.
TEST(StageGeometry, AuraFollowsTheFigureAndTheFraming) {
    StageScene scene;
    EXPECT_EQ(StageEffects::auraCentre(scene), QPointF(0.5, 0.4));
    scene.characterX = 1;
    scene.wideAmount = 1;
    EXPECT_EQ(StageEffects::auraCentre(scene), QPointF(0.8, 0.42));
}

// Values that are not finite are replaced, not clamped: minus infinity gives 0, not the lower
// limit. Finite ones are clamped, as 300 to 1.6. A point is treated per coordinate, so a NaN in x
// leaves y at 3.
TEST(StageGeometry, OutOfRangeInputsFallBackOrAreClamped) {
    StageScene scene;
    scene.level = std::nan("");
    scene.characterScale = 300;
    scene.characterX = -std::numeric_limits<double>::infinity();
    scene.characterY = 250;
    scene.mouseOffset = {std::nan(""), 3};
    scene.fadeIn = 2;
    const StageScene safe = scene.sanitized();
    EXPECT_EQ(safe.level, 0);
    EXPECT_EQ(safe.characterScale, 1.6);
    EXPECT_EQ(safe.characterX, 0);
    EXPECT_EQ(safe.characterY, 1);
    EXPECT_EQ(safe.mouseOffset, QPointF(0, 3));
    EXPECT_EQ(safe.fadeIn, 1);
}

TEST(SparkleField, ParticlesFollowTheirFormulas) {
    const QList<SparkleParticle> particles = SparkleParticle::makeParticles();
    // Stops the test on a wrong count, because at(37) below needs 38 particles.
    ASSERT_EQ(particles.size(), 38);
    struct Case {
        int index;
        double x, y, size, speed, phase;
    };
    // The phase grows by 0.62 per index without wrapping: 37 * 0.62 = 22.94. The last index also
    // covers positions and sizes after their sequences have wrapped.
    for (const Case &c : {Case{0, 0.11, 0.07, 2.5, 0.45, 0}, Case{1, 0.84, 0.48, 4.3, 0.62, 0.62},
                          Case{37, 0.12, 0.24, 4.3, 1.3, 22.94}}) {
        SCOPED_TRACE(c.index);
        const SparkleParticle &p = particles.at(c.index);
        EXPECT_DOUBLE_EQ(p.x, c.x);
        EXPECT_DOUBLE_EQ(p.y, c.y);
        EXPECT_DOUBLE_EQ(p.baseSize, c.size);
        EXPECT_NEAR(p.speed, c.speed, 1e-12);
        EXPECT_NEAR(p.phaseOffset, c.phase, 1e-12);
    }
    // The set drops duplicates, so an equal count means that no two particles share an id.
    QSet<QUuid> ids;
    for (const SparkleParticle &p : particles)
        ids.insert(p.id);
    EXPECT_EQ(ids.size(), particles.size());
}

TEST(SparkleField, HeightsWrapIntoTheStageWhateverTheClock) {
    const QSizeF stage(1100, 760);
    // Particle 0 starts at 0.07 and rises 0.011 * 0.45 a second: just after it reaches the top
    // its height is a hair below 0, whose fractional part rounds to 1.
    const double top = 0.07 / (0.011 * 0.45);
    // The top is reached after about 14.14 seconds; the next double above it gives the tiny
    // negative height. The large clocks check that the wrap still holds when little precision is
    // left for the fraction.
    const QList<double> clocks = {0, frozen, 8.2e8, 3.7e9, top, std::nextafter(top, 1e9)};
    for (const SparkleParticle &particle : SparkleParticle::makeParticles()) {
        for (const double t : clocks) {
            const double y = StageEffects::sparkleCentre(particle, stage, t).y();
            EXPECT_GE(y, 0) << t;
            // Strictly below: a height equal to the stage's would mean the fraction came out as 1
            // instead of wrapping to 0.
            EXPECT_LT(y, stage.height()) << t;
        }
    }
}
