#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "vorn/signal/vorn_guardedobject.h"

namespace vorn {

// A queue of callables whose list nodes are recycled: a steady stream of
// pushes allocates nothing once the free list holds enough nodes.
class AsyncQueue {
public:
    using Call = std::function<void()>;
    using List = std::list<Call>;

    void push(Call call);
    // Moves the first pending call into target; false when nothing is pending.
    bool takeFirst(List& target);
    // Returns spent nodes for reuse.
    void recycle(List& spent);
    // recycle and takeFirst under one lock.
    bool recycleAndTakeFirst(List& spent);
    // Drops every pending call unrun.
    void cancelPending();
    bool hasPending() const;

    std::mutex& mutex() const { return mutex_; }
    std::condition_variable& condition() { return condition_; }
    // The caller holds mutex().
    bool hasPendingLocked() const { return !pending_.empty(); }
    bool takeFirstLocked(List& target);
    // The caller holds mutex() and has emptied the callables.
    void recycleLocked(List& spent) { free_.splice(free_.end(), spent); }

private:
    mutable std::mutex mutex_;
    std::condition_variable condition_;
    List pending_;
    List free_;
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
// service weakly: a delivery that finds it gone does nothing.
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

    AsyncQueue jobs_;
    AsyncQueue results_;
    std::atomic<std::int32_t> running_{1};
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
