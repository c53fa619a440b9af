#include "characters/MotionValue.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(MotionValue, ASpringOvershootsByItsDampingAndComesToRest) {
    struct Case {
        double damping;
        double peak; // the highest value on the way from 0 to 1
    };
    // A damped spring overshoots by exp(-pi d / sqrt(1 - d^2)); a critical one not at all.
    for (const Case &c : {Case{0.5, 1 + std::exp(-M_PI * 0.5 / std::sqrt(0.75))}, Case{1.0, 1.0}}) {
        SCOPED_TRACE(c.damping);
        MotionValue value;
        value.springTo(1, 0.3, c.damping, 10);
        EXPECT_EQ(value.value(10), 0);
        double peak = 0;
        for (double t = 10; t < 12; t += 0.001)
            peak = std::max(peak, value.value(t));
        EXPECT_NEAR(peak, c.peak, 1e-3);
        EXPECT_TRUE(value.moving(10.2));
        EXPECT_FALSE(value.moving(12));
        EXPECT_NEAR(value.value(12), 1, 1e-3);
    }
}

TEST(MotionValue, ANewMoveStartsWhereTheValueIsWithoutAJump) {
    MotionValue value;
    value.springTo(8, 0.6, 0.85, 0);
    const double midway = value.value(0.1);
    value.springTo(-8, 0.6, 0.85, 0.1);
    EXPECT_NEAR(value.value(0.1), midway, 1e-9);
    // It keeps its speed for a moment: still rising just after being sent back.
    EXPECT_GT(value.value(0.11), midway);

    value.easeTo(0, 0.8, MotionValue::easeOut(), 0.2);
    EXPECT_NEAR(value.value(0.2), value.value(0.2 - 1e-9), 1e-6);
    EXPECT_TRUE(value.moving(0.99));
    EXPECT_FALSE(value.moving(1.0));
    EXPECT_EQ(value.value(1.0), 0);

    value.jumpTo(3);
    EXPECT_FALSE(value.moving(1.0));
    EXPECT_EQ(value.value(5), 3);
}
