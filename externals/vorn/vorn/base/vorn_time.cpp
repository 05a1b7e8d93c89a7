#include "vorn/base/vorn_time.h"

namespace vorn {

namespace {
std::int64_t magnitude(std::int32_t part) {
    return part < 0 ? -static_cast<std::int64_t>(part) : part;
}
}  // namespace

std::int64_t Time::fromHms(std::int32_t hours, std::int32_t minutes, std::int32_t seconds, std::int32_t microseconds) {
    const std::int64_t total =
        (magnitude(hours) * 3600 + magnitude(minutes) * 60 + magnitude(seconds)) * 1000000 + magnitude(microseconds);
    const bool negative = hours < 0 || minutes < 0 || seconds < 0 || microseconds < 0;
    return negative ? -total : total;
}

}  // namespace vorn
