#include "vorn/gui/wx/core/vorn_gui_wx_animtimerthread.h"

#include <wx/app.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

AnimTimerThread::AnimTimerThread() {
    tick_.connect([this] { onMainThreadTick(); }, this);
}

AnimTimerThread::~AnimTimerThread() {
    stop();
}

void AnimTimerThread::setPeriod(std::int64_t microseconds) {
    {
        const std::lock_guard lock(mutex_);
        requestedPeriod_ = -(microseconds * 10);
    }
    setEvent();
}

void AnimTimerThread::setCallback(std::function<void()> callback) {
    callback_ = std::move(callback);
    setEvent();
}

std::int64_t AnimTimerThread::periodUs() const {
    const std::lock_guard lock(mutex_);
    return -requestedPeriod_ / 10;
}

std::int64_t AnimTimerThread::sleepMs(std::int64_t requestedPeriod) {
    return std::max<std::int64_t>(1, std::llabs(requestedPeriod) / 10000);
}

void AnimTimerThread::setEvent() {
    {
        const std::lock_guard lock(mutex_);
        event_ = true;
    }
    eventSet_.notify_all();
}

void AnimTimerThread::run() {
    std::unique_lock lock(mutex_);
    while (isRunning()) {
        event_ = false;
        lock.unlock();
        App::postToMainThread(tick_.shared());
        lock.lock();
        eventSet_.wait_for(lock, std::chrono::milliseconds(kHandshakeTimeoutMs), [this] { return event_; });
        // Sleeps the period as it is now (the tick may have changed it); only
        // a stop request ends the sleep early.
        eventSet_.wait_for(lock, std::chrono::milliseconds(sleepMs(requestedPeriod_)), [this] { return !isRunning(); });
    }
}

void AnimTimerThread::onMainThreadTick() {
    const GuardedPtr<AnimTimerThread> self(this);
    // A copy, since the callback may destroy this thread.
    if (const std::function<void()> callback = callback_) {
        callback();
    }
    // The callback or an event may end this thread's owner: stop touching it then.
    for (int handled = 0; self && handled < kMaxDispatchPerTick && wxTheApp != nullptr && wxTheApp->Pending();
         ++handled) {
        wxTheApp->Dispatch();
    }
    if (self) {
        setEvent();
    }
}

}  // namespace vorn::gui::wx
