#include "host/tickclock.h"

#include <gtest/gtest.h>

namespace quorrel {

TEST(TickClock, CountsOnAcrossTheTimersWrap) {
    std::uint32_t now = 0xFFFFFFF0u;
    TickClock clock([&] { return now; });
    now = 0x10;  // 0x20 ms later, past the wrap
    EXPECT_EQ(clock.elapsed(), 0x20u);
    EXPECT_EQ(clock.read(), 0x100000010u);
}

TEST(TickClock, ElapsedIsSincePreviousReading) {
    std::uint32_t now = 1000;
    TickClock clock([&] { return now; });
    now = 1005;
    EXPECT_EQ(clock.elapsed(), 5u);
    EXPECT_EQ(clock.elapsed(), 0u);
    now = 1500;
    clock.restart();
    now = 1503;
    EXPECT_EQ(clock.elapsed(), 3u);
}

TEST(TickClock, AtMostTwentyTicksPerEvent) {
    struct Case {
        std::uint64_t elapsed;
        std::uint64_t ticks;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{19, 19}, Case{20, 20}, Case{21, 20}, Case{500, 20}}) {
        EXPECT_EQ(TickClock::ticksFor(c.elapsed), c.ticks) << c.elapsed;
    }
}

}  // namespace quorrel
