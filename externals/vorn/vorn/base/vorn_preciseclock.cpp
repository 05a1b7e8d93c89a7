#include "vorn/base/vorn_preciseclock.h"

#include <ctime>

namespace vorn {
namespace {

constexpr std::uint64_t hiddenBackwardStep = 1'000'000;  // microseconds

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

class SystemClockSource final : public ClockSource {
public:
    std::uint32_t tickCount() override { return static_cast<std::uint32_t>(monotonicNanoseconds() / 1'000'000); }
    std::uint32_t localMillisecondsSinceMidnight() override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::tm local{};
        localtime_r(&now.tv_sec, &local);
        return static_cast<std::uint32_t>(local.tm_hour * 3'600'000 + local.tm_min * 60'000 + local.tm_sec * 1'000 +
                                          now.tv_nsec / 1'000'000);
    }
    std::int64_t counter() override { return monotonicNanoseconds(); }
    std::int64_t counterFrequency() override { return 1'000'000'000; }
};

}  // namespace

ClockSource& ClockSource::system() {
    static SystemClockSource source;
    return source;
}

std::uint32_t LocalClock::sync() {
    base_ = source_->localMillisecondsSinceMidnight();
    syncTick_ = lastTick_ = source_->tickCount();
    return now();
}

std::uint32_t LocalClock::now() {
    currentTick_ = source_->tickCount();
    if (currentTick_ < lastTick_) {
        sync();
        currentTick_ = source_->tickCount();
    }
    now_ = base_ + currentTick_ - syncTick_;
    lastTick_ = currentTick_;
    return now_;
}

PreciseClock::PreciseClock(ClockSource& source) : source_(&source), local_(source) {
    local_.sync();
    local_.now();
    frequency_ = source_->counterFrequency();
    countsPerMicrosecond_ = frequency_ / 1'000'000;
    fallback_ = countsPerMicrosecond_ <= 0;
    if (!fallback_) {
        sync();
        update();
    } else {
        local_.sync();
    }
    update();
}

std::uint64_t PreciseClock::rawReading() {
    if (fallback_) {
        return std::uint64_t{source_->tickCount()} * 1000;
    }
    auto raw = static_cast<std::uint64_t>(source_->counter() / countsPerMicrosecond_);
    if (raw < lastMonotonic_ && lastMonotonic_ - raw < hiddenBackwardStep) {
        raw = lastMonotonic_;
    }
    lastMonotonic_ = raw;
    return raw;
}

void PreciseClock::sync() {
    lastMonotonic_ = 0;
    base_ = std::uint64_t{source_->localMillisecondsSinceMidnight()} * 1000;
    syncRaw_ = lastRaw_ = rawReading();
}

void PreciseClock::update() {
    if (fallback_) {
        local_.now();
        return;
    }
    currentRaw_ = rawReading();
    if (currentRaw_ < lastRaw_) {
        sync();
        currentRaw_ = rawReading();
    }
    lastRaw_ = currentRaw_;
    now_ = base_ + currentRaw_ - syncRaw_;
}

std::uint64_t PreciseClock::timestamp() const noexcept {
    return fallback_ ? std::uint64_t{local_.lastReading()} * 1000 : now_;
}

std::uint64_t PreciseClock::interval() const noexcept {
    return fallback_ ? std::uint64_t{local_.elapsed()} * 1000 : currentRaw_ - syncRaw_;
}

}  // namespace vorn
