#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "vorn/signal/vorn_signal.h"
#include "vorn/system/vorn_thread.h"

namespace vorn::gui::wx {

// Paces animation frames: wakes every period, posts one tick to the GUI
// thread and waits until the GUI thread has handled it before sleeping
// again, so ticks never pile up in the queue while the GUI thread is slow.
class AnimTimerThread : public Thread {
public:
    // How long the worker waits for a tick to be handled before going on.
    static constexpr std::int64_t kHandshakeTimeoutMs = 10000;
    // The GUI thread handles at most this many pending events per tick.
    static constexpr int kMaxDispatchPerTick = 100;

    AnimTimerThread();
    ~AnimTimerThread() override;

    // The period is kept as the negative count of 100 ns units.
    void setPeriod(std::int64_t microseconds);
    void setPeriodMs(std::int64_t milliseconds) { setPeriod(milliseconds * 1000); }
    // Called on the GUI thread at each tick, before the tick is handed back.
    void setCallback(std::function<void()> callback);

    // The period last set, in microseconds.
    std::int64_t periodUs() const;
    // What the worker sleeps for a requested period: whole milliseconds, at least 1.
    static std::int64_t sleepMs(std::int64_t requestedPeriod);

protected:
    void run() override;
    void requestStop() override { setEvent(); }

private:
    void onMainThreadTick();
    void setEvent();

    std::function<void()> callback_;
    Signal<> tick_;
    // The handshake: cleared before a tick is posted, set once it is handled
    // (or the period changes, or the thread is asked to stop).
    mutable std::mutex mutex_;
    std::condition_variable eventSet_;
    bool event_ = true;
    std::int64_t requestedPeriod_ = 0;
};

}  // namespace vorn::gui::wx
