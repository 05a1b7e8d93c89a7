#pragma once

#include <cstdint>

namespace vorn {

// Where the clocks read time: a wrapping millisecond tick counter, the wall
// clock's local time of day, and a high-resolution counter. Tests inject
// their own to drive wraps and backward steps.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual std::uint32_t tickCount() = 0;
    // Milliseconds since local midnight by the wall clock.
    virtual std::uint32_t localMillisecondsSinceMidnight() = 0;
    virtual std::int64_t counter() = 0;
    virtual std::int64_t counterFrequency() = 0;

    // CLOCK_MONOTONIC for the counters, CLOCK_REALTIME in the local zone
    // for the time of day.
    static ClockSource& system();
};

// Milliseconds since local midnight at the last synchronisation, advanced by
// the tick counter; a wrapped counter resynchronises.
class LocalClock {
public:
    explicit LocalClock(ClockSource& source = ClockSource::system()) : source_(&source) {}

    std::uint32_t sync();
    std::uint32_t now();
    std::uint32_t lastReading() const noexcept { return now_; }
    // Milliseconds between the last synchronisation and the last reading.
    std::uint32_t elapsed() const noexcept { return currentTick_ - syncTick_; }

private:
    ClockSource* source_;
    std::uint32_t now_ = 0;
    std::uint32_t base_ = 0;
    std::uint32_t lastTick_ = 0;
    std::uint32_t currentTick_ = 0;
    std::uint32_t syncTick_ = 0;
};

// Microseconds since local midnight from the high-resolution counter, with
// a LocalClock as fallback when the counter runs below 1 MHz. Backward
// steps of the counter below one second are hidden; larger ones make the
// next update resynchronise from the wall clock. Readings run past 24 hours
// instead of wrapping at midnight.
class PreciseClock {
public:
    explicit PreciseClock(ClockSource& source = ClockSource::system());

    void sync();
    void update();
    // The time stamp of the last update in microseconds since midnight.
    std::uint64_t timestamp() const noexcept;
    // Microseconds from the last synchronisation to the last update.
    std::uint64_t interval() const noexcept;
    bool isFallback() const noexcept { return fallback_; }

private:
    std::uint64_t rawReading();

    ClockSource* source_;
    std::uint64_t now_ = 0;
    std::uint64_t base_ = 0;
    std::uint64_t lastRaw_ = 0;
    std::uint64_t lastMonotonic_ = 0;
    std::uint64_t currentRaw_ = 0;
    std::uint64_t syncRaw_ = 0;
    std::int64_t frequency_ = 0;
    std::int64_t countsPerMicrosecond_ = 0;
    bool fallback_ = false;
    LocalClock local_;
};

}  // namespace vorn
