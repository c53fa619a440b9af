#include "ui/LiveOrb.h"
#include "ui/TypingDots.h"
#include "support/QmlFixture.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using State = LiveOrb::State;

struct OrbCase {
    const char *name;
    State state;
    double level;
    double t;
    double pulse;
    double outer, inner, core, ring;
    double orbit; // as a share of the side
    double speed;
};

// Times at which sin(4.5 t) is +1 and -1.
const double crest = M_PI / 2 / 4.5;
const double trough = 3 * M_PI / 2 / 4.5;

} // namespace

TEST(LiveOrb, LayersFollowStateLevelAndTime) {
    const QColor accent = QColor::fromRgbF(0.98f, 0.36f, 0.62f);
    const double side = 100;
    for (const OrbCase &c : {
             OrbCase{"idle, silent", State::idle, 0, 7, 0, 1, 1, 1, 0.28, 0.09, 1.2},
             {"listening, level 1", State::listening, 1, 7, 0.3, 1.18, 1.3, 1.195, 0.40, 0.25, 1.2},
             {"speaking, half level", State::speaking, 0.5, 7, 0.15, 1.09, 1.15, 1.0975, 0.34, 0.17,
              1.2},
             {"thinking at the crest", State::thinking, 0, crest, 0.1, 1.06, 1.1, 1.065, 0.32, 0.09,
              2.8},
             {"thinking at the trough, loud", State::thinking, 1, trough, -0.1, 0.94, 0.9, 0.935,
              0.24, 0.25, 2.8},
         }) {
        SCOPED_TRACE(c.name);
        const LiveOrb::Layers l = LiveOrb::layers(c.state, c.level, accent, side, c.t);
        EXPECT_NEAR(l.pulse, c.pulse, 1e-9);
        EXPECT_NEAR(l.outerGlowScale, c.outer, 1e-9);
        EXPECT_NEAR(l.innerGlowScale, c.inner, 1e-9);
        EXPECT_NEAR(l.coreScale, c.core, 1e-9);
        EXPECT_NEAR(l.ringOpacity, c.ring, 1e-9);
        EXPECT_NEAR(l.orbit, c.orbit * side, 1e-9);
        EXPECT_EQ(l.blobSpeed, c.speed);
        // The blobs sit on their orbit a fifth of a turn apart, turning clockwise (y down).
        for (int i = 0; i < 5; ++i) {
            const double angle = c.speed * c.t + 1.2566 * i;
            EXPECT_NEAR(l.blobs[i].x(), l.orbit * std::cos(angle), 1e-9);
            EXPECT_NEAR(l.blobs[i].y(), l.orbit * std::sin(angle), 1e-9);
        }
    }
}

TEST(LiveOrb, TintSaysTheState) {
    const QColor accent = QColor::fromRgbF(0.2f, 0.95f, 0.52f);
    const auto tint = [&](State state) { return LiveOrb::layers(state, 0, accent, 44, 0).tint; };
    EXPECT_EQ(tint(State::idle), QColor::fromRgbF(1, 1, 1, 0.7f));
    EXPECT_EQ(tint(State::listening), QColor::fromRgbF(0.3f, 0.85f, 1.0f));
    EXPECT_EQ(tint(State::thinking), QColor::fromRgbF(0.7f, 0.5f, 1.0f));
    EXPECT_EQ(tint(State::speaking), accent);
}

TEST(TypingDots, BounceInAWaveFromTheFirstDot) {
    // At the top of its bounce a dot is opaque, 9 points, scaled 1.1 and lifted 5 points; at
    // the bottom it is at 0.55, 7 points, scaled 0.72 and on the line.
    const double top = M_PI / 2 / 5.5;
    const double bottom = 3 * M_PI / 2 / 5.5;
    const auto expectDot = [](const TypingDots::Dot &d, double opacity, double side, double scale,
                              double lift) {
        EXPECT_NEAR(d.opacity, opacity, 1e-9);
        EXPECT_NEAR(d.side, side, 1e-9);
        EXPECT_NEAR(d.scale, scale, 1e-9);
        EXPECT_NEAR(d.lift, lift, 1e-9);
    };
    expectDot(TypingDots::dot(0, top), 1, 9, 1.1, 5);
    expectDot(TypingDots::dot(0, bottom), 0.55, 7, 0.72, 0);
    // Each dot lags the one before by 0.65 rad: it peaks that much later.
    for (int i = 1; i < TypingDots::count; ++i)
        expectDot(TypingDots::dot(i, top + 0.65 * i / 5.5), 1, 9, 1.1, 5);
}

// Both indicators draw for every frame while they show, and let the window rest when hidden.
// Two of them move in step, since their phase is the wall clock's.
TEST(Indicators, AnimateOnlyWhileVisible) {
    const auto view = QmlFixture::fromSource(
        "import QtQuick\nimport Nalia\nRectangle { color: 'black'; width: 200; height: 100\n"
        "  LiveOrb { objectName: 'orb'; x: 50; y: 30; size: 40; liveState: 2 }\n"
        "  TypingDots { objectName: 'dots'; x: 130; y: 36; color: 'white' } }",
        {}, QSize(200, 100));
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    ASSERT_TRUE(view->show());
    auto *orb = view->find<QQuickItem>("orb");
    auto *dots = view->find<QQuickItem>("dots");
    EXPECT_EQ(dots->height(), TypingDots::rowHeight);

    QSignalSpy frames(view->window(), &QQuickWindow::frameSwapped);
    for (QQuickItem *shown : {orb, dots}) {
        orb->setVisible(shown == orb);
        dots->setVisible(shown == dots);
        frames.clear();
        EXPECT_TRUE(QTest::qWaitFor([&] { return frames.size() >= 10; }, 3000))
            << shown->objectName().toStdString() << " keeps the window drawing";
    }
    dots->setVisible(false);
    QTest::qWait(100);
    frames.clear();
    QTest::qWait(300);
    EXPECT_LE(frames.size(), 1) << "nothing is drawn while both are hidden";

    orb->setVisible(true);
    const QImage image = view->grab();
    EXPECT_GT(qGray(image.pixel(70, 50)), 100) << "the core shines";
}
