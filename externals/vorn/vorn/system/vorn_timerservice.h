#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn {

// A one-off timer. The callback runs once on the GUI thread when due. It
// lives while the service or a caller holds a counted pointer to it.
class TimerSingleShot : public RefCountedGuardedObject {
public:
    explicit TimerSingleShot(std::int64_t due) : due_(due) {}
    std::int64_t due() const { return due_; }

    std::function<void()> timeout;

private:
    std::int64_t due_;
};

// The one system timer behind the service: armed for the earliest due time
// only; on expiry it calls the service's tick on the GUI thread.
class TimerBackend {
public:
    virtual ~TimerBackend() = default;
    virtual void startOnce(std::int64_t delayMs) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

// Single-shot timers for the GUI thread, all served by one system timer.
// Used from the GUI thread only.
class TimerService {
public:
    using TickCount = std::function<std::uint32_t()>;
    using BackendFactory = std::function<std::unique_ptr<TimerBackend>(TimerService&)>;

    // The process-wide service: the monotonic millisecond counter and a
    // timer thread that posts each tick to the GUI thread queue until the
    // toolkit installs its own timer.
    static TimerService& instance();
    // The timer thread the process-wide service starts with.
    static std::unique_ptr<TimerBackend> makeThreadBackend(TimerService& service);

    TimerService(TickCount tickCount, const BackendFactory& makeBackend);
    ~TimerService();

    // Advances the clock: the 32-bit counter extended without a jump at its wrap.
    std::int64_t now();
    RefCountedGuardedPtr<TimerSingleShot> singleShotAt(std::int64_t due);
    RefCountedGuardedPtr<TimerSingleShot> singleShot(std::int64_t delayMs) { return singleShotAt(now() + delayMs); }

    // The system timer's event: fires the due shots by due time, shots due
    // at the same time in creation order.
    void tick();

    // Replaces the system timer, stopping and destroying the old one, and
    // arms the new one for the earliest pending shot.
    void setBackend(const BackendFactory& makeBackend);

    std::size_t pendingCount() const { return entries_.size(); }
    std::int64_t nextDue() const { return nextDue_; }

private:
    // Drops dead entries and arms the timer for the earliest remaining one.
    void armForEarliest(std::int64_t current);

    TickCount tickCount_;
    std::unique_ptr<TimerBackend> backend_;
    std::vector<RefCountedGuardedPtr<TimerSingleShot>> entries_;
    std::int64_t nextDue_ = 0;
    std::uint64_t clock_ = 0;
};

}  // namespace vorn
