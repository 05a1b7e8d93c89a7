#include "host/tickclock.h"

#include <chrono>

namespace quorrel {

TickClock::Source TickClock::systemSource() {
    return [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    };
}

TickClock::TickClock(Source source) : source_(std::move(source)) {
    count_ = source_();
    previous_ = count_;
}

std::uint64_t TickClock::read() {
    const std::uint32_t now = source_();
    count_ += static_cast<std::uint32_t>(now - static_cast<std::uint32_t>(count_));
    return count_;
}

void TickClock::restart() {
    previous_ = read();
}

std::uint64_t TickClock::elapsed() {
    const std::uint64_t now = read();
    const std::uint64_t result = now - previous_;
    previous_ = now;
    return result;
}

}  // namespace quorrel
