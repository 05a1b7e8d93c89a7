#include "vorn/system/vorn_highresolutiontimer.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace vorn;
using namespace std::chrono_literals;

TEST(HighResolutionTimer, WaitsForTheArmedInterval) {
    HighResolutionTimer timer;
    struct Case {
        std::int64_t interval;
        std::chrono::nanoseconds atLeast;
    };
    // Zero and less fire at once instead of disarming the timer for good.
    for (const Case& c : {Case{10000, 1ms}, Case{250000, 25ms}, Case{0, 0ms}, Case{-5, 0ms}}) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(timer.arm(c.interval)) << c.interval;
        ASSERT_TRUE(timer.wait()) << c.interval;
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, c.atLeast) << c.interval;
        EXPECT_LT(waited, 5s) << c.interval;
    }
}

TEST(HighResolutionTimer, ClosingTwiceIsHarmlessAndLeavesNoTimer) {
    HighResolutionTimer timer;
    timer.close();
    timer.close();
    EXPECT_FALSE(timer.arm(10000));
    EXPECT_FALSE(timer.wait());
}
