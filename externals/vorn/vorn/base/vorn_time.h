#pragma once

#include <cstdint>

namespace vorn {

// Times of day and durations as signed microsecond counts.
struct Time {
    // Hours, minutes, seconds and microseconds as one count. A negative part
    // makes the whole time negative: the magnitudes are summed and negated,
    // so 0 h -1 min 30 s is -90 s. 32-bit parts cannot overflow the count.
    static std::int64_t fromHms(std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                                std::int32_t microseconds);
};

}  // namespace vorn
