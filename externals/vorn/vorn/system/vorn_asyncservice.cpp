#include "vorn/system/vorn_asyncservice.h"

#include <algorithm>

#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_mainthreadqueue.h"

namespace vorn {

void AsyncQueue::push(Call call) {
    {
        std::lock_guard lock(mutex_);
        if (count_ == slots_.size()) {
            grow();
        }
        slot(count_) = std::move(call);
        ++count_;
    }
    condition_.notify_one();
}

void AsyncQueue::grow() {
    std::vector<Call> larger(std::max<std::size_t>(16, slots_.size() * 2));
    for (std::size_t i = 0; i < count_; ++i) {
        larger[i] = std::move(slot(i));
    }
    slots_.swap(larger);
    head_ = 0;
}

bool AsyncQueue::takeFirstLocked(Call& target) {
    if (count_ == 0) {
        return false;
    }
    Call& first = slot(0);
    target = std::move(first);
    first = nullptr;
    head_ = (head_ + 1) & (slots_.size() - 1);
    --count_;
    return true;
}

bool AsyncQueue::takeAll(std::vector<Call>& target) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < count_; ++i) {
        Call& call = slot(i);
        target.push_back(std::move(call));
        call = nullptr;
    }
    const bool taken = count_ != 0;
    head_ = 0;
    count_ = 0;
    return taken;
}

void AsyncQueue::cancelPending() {
    // The callables are destroyed outside the lock.
    std::vector<Call> dropped;
    takeAll(dropped);
    dropped.clear();
    condition_.notify_all();
}

bool AsyncQueue::hasPending() const {
    std::lock_guard lock(mutex_);
    return count_ != 0;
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
    AsyncQueue::Call job;
    while (running_.load()) {
        {
            std::unique_lock lock(jobs_.mutex());
            if (!jobs_.hasPendingLocked() && running_.load()) {
                jobs_.condition().wait_for(lock, std::chrono::milliseconds(10000));
            }
            if (!jobs_.takeFirstLocked(job)) {
                continue;
            }
            ++busy_;
        }
        job();
        job = nullptr;  // captures go before the job counts as done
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
    // Reading first spares the shared line a write per result of a burst.
    if (notificationPending_.load() != 0 || notificationPending_.exchange(1) != 0) {
        return;
    }
    if (listener_) {
        listener_->asyncResultsAvailable(this);
        return;
    }
    // Workers are joined before the service's guard dies, so it lives here.
    postToMainThread(GuardedPtr<AsyncService>(this), &AsyncService::deliverResults);
}

bool AsyncService::takeResults() {
    batch_.clear();
    next_ = 0;
    if (results_.takeAll(batch_)) {
        return true;
    }
    // A result queued from here on finds no delivery pending and asks for
    // one; one queued just before is seen by the second look.
    notificationPending_ = 0;
    return results_.takeAll(batch_);
}

void AsyncService::deliverResults() {
    const GuardedPtr<AsyncService> alive(this);
    while (next_ < batch_.size() || takeResults()) {
        // Held here, outside the service, which its handler may destroy.
        const AsyncQueue::Call result = std::move(batch_[next_++]);
        result();
        if (!alive) {
            return;
        }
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
