#include "vorn/system/vorn_highresolutiontimer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace vorn {

namespace {

constexpr std::int64_t unitsPerSecond = 10000000;
constexpr std::int64_t nanosecondsPerUnit = 100;

}  // namespace

HighResolutionTimer::HighResolutionTimer() : handle_(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC)) {}

HighResolutionTimer::~HighResolutionTimer() {
    close();
}

void HighResolutionTimer::close() {
    if (handle_ >= 0) {
        ::close(handle_);
        handle_ = -1;
    }
}

bool HighResolutionTimer::arm(std::int64_t interval) {
    itimerspec due{};
    if (interval > 0) {
        due.it_value.tv_sec =
            static_cast<time_t>(std::min<std::int64_t>(interval / unitsPerSecond, std::numeric_limits<time_t>::max()));
        due.it_value.tv_nsec = static_cast<long>(interval % unitsPerSecond * nanosecondsPerUnit);
    } else {
        // A zero due time would disarm the timer and leave wait() blocked.
        due.it_value.tv_nsec = 1;
    }
    return handle_ >= 0 && ::timerfd_settime(handle_, 0, &due, nullptr) == 0;
}

bool HighResolutionTimer::wait() {
    std::uint64_t expirations = 0;
    while (handle_ >= 0) {
        if (::read(handle_, &expirations, sizeof expirations) == static_cast<ssize_t>(sizeof expirations)) {
            return true;
        }
        if (errno != EINTR) {
            break;
        }
    }
    return false;
}

}  // namespace vorn
