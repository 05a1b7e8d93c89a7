#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

#include "vorn/signal/vorn_guardedptr.h"

namespace vorn {

// Calls posted to the GUI thread from any thread. The GUI application
// drains the queue from its event loop, woken through the wake-up hook;
// programs and tests without an event loop drain it themselves. A call
// posted with a receiver runs only while the receiver lives.
class MainThreadQueue {
public:
    using Call = std::function<void()>;

    static MainThreadQueue& instance();

    void post(Call call);
    // Called (on the posting thread) after each post; the GUI loop wakes on it.
    void setWakeUp(std::function<void()> wakeUp);

    // Runs the calls queued so far, in order, on the calling thread; calls
    // they post wait for the next round. Returns how many ran.
    std::size_t processPending();
    // Waits up to timeout for a call, then processes what is pending.
    std::size_t processFor(std::chrono::milliseconds timeout);
    // Processes until done() holds or timeout passes; returns done().
    bool processUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Call> calls_;
    std::function<void()> wakeUp_;
};

inline void postToMainThread(MainThreadQueue::Call call) {
    MainThreadQueue::instance().post(std::move(call));
}

// Posts call(*receiver) for the GUI thread, holding the receiver weakly:
// when it has died by the time the call comes up, nothing happens. The
// receiver must live while the pointer is made (copies may be made later).
template <class T, class Call>
void postToMainThread(GuardedPtr<T> receiver, Call call) {
    postToMainThread([receiver = std::move(receiver), call = std::move(call)]() mutable {
        if (T* target = receiver.get()) {
            std::invoke(call, *target);
        }
    });
}

}  // namespace vorn
