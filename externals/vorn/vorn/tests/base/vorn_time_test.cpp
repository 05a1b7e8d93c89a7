#include <gtest/gtest.h>

#include <limits>

#include "vorn/base/vorn_time.h"

TEST(Time, FromHms) {
    struct Case {
        std::int32_t h, m, s, us;
        std::int64_t expected;
    };
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {1, 2, 3, 4, 3'723'000'004},
        {0, -1, 30, 0, -90'000'000},
        {-1, 0, 0, 5, -3'600'000'005},
        {0, 0, 0, -7, -7},
        {lowest, lowest, lowest, lowest,
         -((2'147'483'648LL * 3600 + 2'147'483'648LL * 60 + 2'147'483'648LL) * 1'000'000 + 2'147'483'648LL)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vorn::Time::fromHms(c.h, c.m, c.s, c.us), c.expected) << c.h << ' ' << c.m << ' ' << c.s;
    }
}
