#pragma once

#include <cstdint>
#include <functional>

namespace quorrel {

// The firmware's time base: a 64-bit millisecond count built from a 32-bit
// millisecond timer, rising across the timer's wrap.
class TickClock {
public:
    using Source = std::function<std::uint32_t()>;
    static constexpr std::uint64_t maxTicksPerEvent = 20;

    // The system's millisecond timer.
    static Source systemSource();

    explicit TickClock(Source source);

    std::uint64_t read();
    // Marks now as the previous reading.
    void restart();
    // Milliseconds since the previous reading, which becomes now.
    std::uint64_t elapsed();
    // Ticks owed for elapsed milliseconds: at most maxTicksPerEvent, the rest is dropped.
    static std::uint64_t ticksFor(std::uint64_t elapsed) {
        return elapsed < maxTicksPerEvent ? elapsed : maxTicksPerEvent;
    }

private:
    Source source_;
    std::uint64_t count_ = 0;
    std::uint64_t previous_ = 0;
};

}  // namespace quorrel
