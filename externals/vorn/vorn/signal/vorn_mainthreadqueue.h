#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn {

// Calls posted to the GUI thread from any thread. The GUI application
// drains the queue from its event loop, woken through the wake-up hook;
// programs and tests without an event loop drain it themselves. A call
// posted with a receiver runs only while the receiver lives.
//
// Calls from one thread run in the order posted, even when a call runs a
// nested event loop that drains the queue again: the list being processed
// is kept here, so the nested drain continues it before newer posts. Nodes
// come from a pool, so a steady flow of posts does not allocate.
class MainThreadQueue {
public:
    using Call = std::function<void()>;

    MainThreadQueue();
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    static MainThreadQueue& instance();

    void post(Call call);
    // Emits the signal on the GUI thread unless it is gone by then.
    void post(std::weak_ptr<SignalImpl<>> signal);
    // Called (on the posting thread, without the lock) when a post finds the
    // queue empty; the GUI loop wakes on it. Later posts until the next
    // drain need no wake-up.
    void setWakeUp(std::function<void()> wakeUp);

    // Runs the calls queued so far, in order, on the calling thread; calls
    // they post wait for the next round. A call that throws is dropped and
    // the exception propagates; the rest stay queued. Returns how many ran.
    std::size_t processPending();
    // Waits up to timeout for a call, then processes what is pending.
    std::size_t processFor(std::chrono::milliseconds timeout);
    // Processes until done() holds or timeout passes; returns done().
    bool processUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    std::size_t pendingCount() const;

private:
    struct Node {
        Call call;
        std::weak_ptr<SignalImpl<>> signal;
        Node* next = nullptr;
        std::uint64_t sequence = 0;
    };
    struct List {
        Node* head = nullptr;
        Node* tail = nullptr;
        void pushBack(Node* node);
        Node* popFront();
        void append(List& other);
    };
    class Recycler;

    Node* acquire();
    void release(Node* node);
    void enqueue(Node* node);
    static void deleteAll(List& list);

    mutable std::mutex mutex_;
    std::condition_variable posted_;
    List incoming_;
    List pool_;
    std::size_t poolSize_ = 0;
    std::shared_ptr<const std::function<void()>> wakeUp_;
    std::atomic<std::size_t> pending_{0};

    // Touched by the draining thread only; nested drains continue this list.
    List processing_;
    std::uint64_t lastSequence_ = 0;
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
