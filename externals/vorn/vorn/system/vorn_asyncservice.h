#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "vorn/signal/vorn_guardedobject.h"

namespace vorn {

// A first-in first-out queue of callables in a ring of slots that only
// grows: once it has held the largest backlog, pushing allocates nothing, and
// neighbouring calls share cache lines. One lock guards it.
class AsyncQueue {
public:
    using Call = std::function<void()>;

    // Queues call and wakes one waiting consumer.
    void push(Call call);
    // Moves every pending call, in order, to the end of target under one
    // lock; false when none was pending.
    bool takeAll(std::vector<Call>& target);
    // Drops every pending call unrun.
    void cancelPending();
    bool hasPending() const;

    std::mutex& mutex() const { return mutex_; }
    std::condition_variable& condition() { return condition_; }
    // The caller holds mutex().
    bool hasPendingLocked() const { return count_ != 0; }
    // Moves the first pending call into target; false when none is pending.
    bool takeFirstLocked(Call& target);

private:
    // The caller holds mutex(); i counts from the first pending call.
    Call& slot(std::size_t i) { return slots_[(head_ + i) & (slots_.size() - 1)]; }
    void grow();

    mutable std::mutex mutex_;
    std::condition_variable condition_;
    std::vector<Call> slots_;  // empty, or a power of two of them
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

class AsyncService;

// Receives result notifications in place of the GUI thread, on the worker
// that queued the first result.
class AsyncServiceListener {
public:
    virtual ~AsyncServiceListener() = default;
    virtual void asyncResultsAvailable(AsyncService* service) = 0;
};

// A pool of workers that runs jobs and hands results back to the owning
// thread. A burst of results costs one notification, which holds the
// service weakly: a delivery that finds it gone does nothing. A delivery
// takes the queued results in one batch and runs until none is left; only a
// result queued after that asks for a new delivery.
class AsyncService : public GuardedObject {
public:
    // workerCount 0: one worker per hardware thread; at least one in any case.
    explicit AsyncService(AsyncServiceListener* listener = nullptr, unsigned workerCount = 0);
    ~AsyncService() override;
    AsyncService(const AsyncService&) = delete;
    AsyncService& operator=(const AsyncService&) = delete;

    void post(AsyncQueue::Call job);
    void postResult(AsyncQueue::Call handler);
    // Runs work on a worker, then handler(result) on the owning thread.
    template <class Work, class Handler>
    void asyncPostHandler(Work work, Handler handler);

    void notifyResult();
    // Runs the queued results on the calling thread.
    void deliverResults();
    bool isIdle() const;
    void cancelPending();
    std::size_t workerCount() const { return workers_.size(); }

    // The worker count for a request, given what the system reports.
    static unsigned workersFor(unsigned requested, unsigned hardwareThreads);

private:
    void workerLoop();
    // Replaces the batch by the queued results; false when there were none.
    bool takeResults();

    AsyncQueue jobs_;
    AsyncQueue results_;
    // Owning thread only: the results taken in one go, run from next_ on (a
    // nested delivery goes on with them). A cache line of their own keeps
    // the workers' counters from bouncing with them.
    alignas(64) std::vector<AsyncQueue::Call> batch_;
    std::size_t next_ = 0;
    alignas(64) std::atomic<std::int32_t> running_{1};
    std::atomic<std::int32_t> busy_{0};
    std::atomic<std::uint8_t> notificationPending_{0};
    std::vector<std::thread> workers_;
    AsyncServiceListener* listener_;
};

template <class Work, class Handler>
void AsyncService::asyncPostHandler(Work work, Handler handler) {
    post([this, work = std::move(work), handler = std::move(handler)]() mutable {
        postResult([handler = std::move(handler), result = work()]() mutable { handler(std::move(result)); });
    });
}

}  // namespace vorn
