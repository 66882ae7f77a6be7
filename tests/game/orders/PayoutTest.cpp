/*
 * Checks the payout arithmetic without a scene: the share of the price paid for a match
 * percentage, the pass mark, the star thresholds and the count-up of the shown value. The first
 * two tests go through tables of percentages; the last drives CountUp frame by frame on a
 * simulated clock through SecondsToReach.
 */
#include <gtest/gtest.h>

#include "game/orders/CountUp.h"
#include "game/orders/Payout.h"

TEST(Payout, ScalesThePriceByTheMatchInFloat) {
    struct Case {
        int price, percent, pays;
        bool passes;
    };
    // The fraction is cut off: 150 at 73 percent is 109.5 and pays 109. The pass mark lies at 20,
    // but Count itself still gives 38 for 200 at 19.
    const Case cases[] = {
        {150, 73, 109, true}, {150, 100, 150, true}, {120, 20, 24, true}, {3, 20, 0, true}, {200, 19, 38, false},
        {200, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(payout::Count(c.price, c.percent), c.pays) << c.price << " at " << c.percent;
        EXPECT_EQ(payout::Passes(c.percent), c.passes) << c.percent;
    }
}

TEST(Payout, StarsLightEveryTwentyPercent) {
    const std::pair<int, int> litOfFive[] = {{0, 1}, {19, 1}, {20, 2}, {40, 3}, {60, 4}, {79, 4}, {80, 5}, {100, 5}};
    for (const auto& [percent, lit] : litOfFive) {
        int count = 0;
        for (int k = 0; k < 5; ++k) count += payout::StarLit(k, percent);
        EXPECT_EQ(count, lit) << percent;
    }
    EXPECT_TRUE(payout::StarLit(5, 100));  // a sixth star lights at 100 %
}

namespace {
// Runs the count-up at 60 frames per second until the shown value reaches `target`; returns seconds.
double SecondsToReach(float target) {
    CountUp up;
    float value = 0.0f;
    double now = 0.0;
    for (long frame = 1; frame < 2000; ++frame) {
        now += 1.0f / 60.0f;
        up.Join(value, target, now, frame, 0.05f);
        up.Resume(value, target, now, frame, 0.05f);
        EXPECT_LE(static_cast<int>(value), static_cast<int>(target));
        if (value >= target && up.Active() == 0) return now;
    }
    // -1 lies outside both callers' tolerances, so a count-up unfinished after about 33 simulated
    // seconds fails the test.
    return -1.0;
}
}  // namespace

TEST(Payout, CountUpAcceleratesAndEndsExactlyAtThePayout) {
    EXPECT_NEAR(SecondsToReach(100.0f), 1.25, 0.15);
    EXPECT_NEAR(SecondsToReach(10.0f), 0.4, 0.1);
    CountUp up;
    float value = 0.0f;
    up.Join(value, 0.0f, 0.0, 1, 0.05f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(up.Active(), 0u);
}
