#include <gtest/gtest.h>

#include "vorn/base/vorn_preciseclock.h"

namespace {

// A clock source whose readings the test sets.
struct FakeSource : vorn::ClockSource {
    std::uint32_t ticks = 1000;
    std::uint32_t wallMs = 36'000'000;  // 10:00
    std::int64_t count = 5'000'000;
    std::int64_t frequency = 10'000'000;  // 10 counts per microsecond

    std::uint32_t tickCount() override { return ticks; }
    std::uint32_t localMillisecondsSinceMidnight() override { return wallMs; }
    std::int64_t counter() override { return count; }
    std::int64_t counterFrequency() override { return frequency; }
};

TEST(LocalClock, AdvancesWithTicksAndResyncsOnWrap) {
    FakeSource source;
    vorn::LocalClock clock(source);
    EXPECT_EQ(clock.sync(), 36'000'000u);
    source.ticks += 250;
    source.wallMs += 900;  // wall clock adjusted: ignored until a resync
    EXPECT_EQ(clock.now(), 36'000'250u);

    source.ticks = 5;  // the counter wrapped
    source.wallMs = 36'001'000;
    EXPECT_EQ(clock.now(), 36'001'000u);
    source.ticks = 105;
    EXPECT_EQ(clock.now(), 36'001'100u);
}

TEST(LocalClock, RunsPastMidnight) {
    FakeSource source;
    source.wallMs = 86'399'000;
    vorn::LocalClock clock(source);
    clock.sync();
    source.ticks += 2000;
    EXPECT_EQ(clock.now(), 86'401'000u);
}

TEST(PreciseClock, MicrosecondsFromTheCounter) {
    FakeSource source;
    vorn::PreciseClock clock(source);
    EXPECT_FALSE(clock.isFallback());
    EXPECT_EQ(clock.timestamp(), 36'000'000'000u);
    source.count += 12'345;  // 1234.5 µs
    clock.update();
    EXPECT_EQ(clock.timestamp(), 36'000'001'234u);
    EXPECT_EQ(clock.interval(), 1234u);
}

TEST(PreciseClock, SmallBackwardStepIsHidden) {
    FakeSource source;
    vorn::PreciseClock clock(source);
    source.count += 20'000'000;  // +2 s
    clock.update();
    const std::uint64_t before = clock.timestamp();
    source.count -= 5'000'000;  // back 0.5 s
    source.wallMs += 7'777;     // would show if the clock resynchronised
    clock.update();
    EXPECT_EQ(clock.timestamp(), before);
    source.count += 6'000'000;
    clock.update();
    EXPECT_EQ(clock.timestamp(), before + 100'000);
}

TEST(PreciseClock, LargeBackwardStepResynchronises) {
    FakeSource source;
    vorn::PreciseClock clock(source);
    source.count += 50'000'000;  // +5 s
    clock.update();
    source.count -= 30'000'000;  // back 3 s
    source.wallMs = 40'000'000;
    clock.update();
    EXPECT_EQ(clock.timestamp(), 40'000'000'000u);
    EXPECT_EQ(clock.interval(), 0u);
}

TEST(PreciseClock, SlowCounterFallsBackToMilliseconds) {
    FakeSource source;
    source.frequency = 999'999;
    vorn::PreciseClock clock(source);
    EXPECT_TRUE(clock.isFallback());
    EXPECT_EQ(clock.timestamp(), 36'000'000'000u);
    source.ticks += 3;
    source.count += 123;
    clock.update();
    EXPECT_EQ(clock.timestamp(), 36'000'003'000u);
    EXPECT_EQ(clock.timestamp() % 1000, 0u);
    EXPECT_EQ(clock.interval(), 3000u);
}

TEST(PreciseClock, SystemSourceMovesForward) {
    vorn::PreciseClock clock;
    const std::uint64_t first = clock.timestamp();
    clock.update();
    EXPECT_GE(clock.timestamp(), first);
    EXPECT_FALSE(clock.isFallback());
}

}  // namespace
