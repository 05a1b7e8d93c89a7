#include "vorn/signal/vorn_mainthreadqueue.h"

namespace vorn {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(Call call) {
    std::function<void()> wakeUp;
    bool wasEmpty = false;
    {
        std::lock_guard lock(mutex_);
        wasEmpty = calls_.empty();
        calls_.push_back(std::move(call));
        if (wasEmpty) {
            wakeUp = wakeUp_;
        }
    }
    // Only a queue that was empty can have a consumer waiting or asleep.
    if (wasEmpty) {
        posted_.notify_all();
        if (wakeUp) {
            wakeUp();
        }
    }
}

void MainThreadQueue::setWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(mutex_);
    wakeUp_ = std::move(wakeUp);
}

std::size_t MainThreadQueue::processPending() {
    std::deque<Call> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(calls_);
    }
    for (Call& call : batch) {
        call();
    }
    return batch.size();
}

std::size_t MainThreadQueue::processFor(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(mutex_);
        posted_.wait_for(lock, timeout, [this] { return !calls_.empty(); });
    }
    return processPending();
}

bool MainThreadQueue::processUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        processFor(std::min(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now),
                            std::chrono::milliseconds(20)));
    }
    return true;
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return calls_.size();
}

}  // namespace vorn
