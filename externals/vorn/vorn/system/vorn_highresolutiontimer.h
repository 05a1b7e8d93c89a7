#pragma once

#include <cstdint>

namespace vorn {

// A one-shot timer a worker thread sleeps on for a precise time (a
// monotonic timerfd). The object owns its descriptor; -1 when it has none.
class HighResolutionTimer {
public:
    HighResolutionTimer();
    ~HighResolutionTimer();
    HighResolutionTimer(const HighResolutionTimer&) = delete;
    HighResolutionTimer& operator=(const HighResolutionTimer&) = delete;

    // Harmless when already closed.
    void close();
    // Sets the timer to fire once after interval (in 100-nanosecond units;
    // zero or less fires at once). False when it cannot be set.
    bool arm(std::int64_t interval);
    // Blocks until the timer fires; false when there is no timer.
    bool wait();

private:
    int handle_ = -1;
};

}  // namespace vorn
