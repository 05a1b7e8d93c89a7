#include "vorn/system/vorn_asyncservice.h"

#include <algorithm>

#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_mainthreadqueue.h"

namespace vorn {

void AsyncQueue::push(Call call) {
    {
        std::lock_guard lock(mutex_);
        if (free_.empty()) {
            pending_.push_back(std::move(call));
        } else {
            pending_.splice(pending_.end(), free_, free_.begin());
            pending_.back() = std::move(call);
        }
    }
    condition_.notify_all();
}

bool AsyncQueue::takeFirstLocked(List& target) {
    if (pending_.empty()) {
        return false;
    }
    target.splice(target.end(), pending_, pending_.begin());
    return true;
}

bool AsyncQueue::takeFirst(List& target) {
    std::lock_guard lock(mutex_);
    return takeFirstLocked(target);
}

void AsyncQueue::recycle(List& spent) {
    for (Call& call : spent) {
        call = nullptr;
    }
    std::lock_guard lock(mutex_);
    free_.splice(free_.end(), spent);
}

bool AsyncQueue::recycleAndTakeFirst(List& spent) {
    for (Call& call : spent) {
        call = nullptr;
    }
    std::lock_guard lock(mutex_);
    recycleLocked(spent);
    return takeFirstLocked(spent);
}

void AsyncQueue::cancelPending() {
    List dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.splice(dropped.end(), pending_);
    }
    // The callables are destroyed outside the lock; then the nodes are kept.
    recycle(dropped);
    condition_.notify_all();
}

bool AsyncQueue::hasPending() const {
    std::lock_guard lock(mutex_);
    return !pending_.empty();
}

unsigned AsyncService::workersFor(unsigned requested, unsigned hardwareThreads) {
    return std::max(1u, requested != 0 ? requested : hardwareThreads);
}

AsyncService::AsyncService(AsyncServiceListener* listener, unsigned workerCount) : listener_(listener) {
    const unsigned count = workersFor(workerCount, std::thread::hardware_concurrency());
    workers_.reserve(count);
    try {
        for (unsigned i = 0; i < count; ++i) {
            workers_.emplace_back(&AsyncService::workerLoop, this);
        }
    } catch (...) {
        running_ = 0;
        jobs_.condition().notify_all();
        for (std::thread& worker : workers_) {
            worker.join();
        }
        throw;
    }
}

AsyncService::~AsyncService() {
    {
        // Taking the lock orders the flag against a worker about to wait.
        std::lock_guard lock(jobs_.mutex());
        running_ = 0;
    }
    jobs_.condition().notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void AsyncService::workerLoop() {
    AsyncQueue::List mine;
    while (running_.load()) {
        {
            std::unique_lock lock(jobs_.mutex());
            jobs_.recycleLocked(mine);
            if (!jobs_.hasPendingLocked() && running_.load()) {
                jobs_.condition().wait_for(lock, std::chrono::milliseconds(10000));
            }
            if (!jobs_.takeFirstLocked(mine)) {
                continue;
            }
            ++busy_;
        }
        for (AsyncQueue::Call& job : mine) {
            job();
            job = nullptr;  // captures go before the job counts as done
        }
        --busy_;
    }
}

void AsyncService::post(AsyncQueue::Call job) {
    jobs_.push(std::move(job));
}

void AsyncService::postResult(AsyncQueue::Call handler) {
    results_.push(std::move(handler));
    notifyResult();
}

void AsyncService::notifyResult() {
    if (notificationPending_.exchange(1) != 0) {
        return;
    }
    if (listener_) {
        listener_->asyncResultsAvailable(this);
        return;
    }
    // Workers are joined before the service's guard dies, so it lives here.
    postToMainThread(GuardedPtr<AsyncService>(this), &AsyncService::deliverResults);
}

void AsyncService::deliverResults() {
    notificationPending_ = 0;
    // A result handler may destroy the service.
    const GuardedPtr<AsyncService> alive(this);
    AsyncQueue::List current;
    bool more = results_.takeFirst(current);
    while (more) {
        current.front()();
        if (!alive) {
            return;
        }
        more = results_.recycleAndTakeFirst(current);
    }
}

bool AsyncService::isIdle() const {
    std::lock_guard lock(jobs_.mutex());
    return !jobs_.hasPendingLocked() && busy_.load() == 0;
}

void AsyncService::cancelPending() {
    jobs_.cancelPending();
}

}  // namespace vorn
