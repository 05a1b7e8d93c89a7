#include "vorn/signal/vorn_mainthreadqueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_guardedptr.h"

using namespace vorn;

namespace {

struct Receiver : GuardedObject {
    std::vector<int>* order = nullptr;
    int id = 0;
    void call() { order->push_back(id); }
};

}  // namespace

// Calls posted from another thread with a receiver run in order on the
// draining thread, and only for receivers still alive then (ASan would
// report a call on the destroyed one).
TEST(MainThreadQueueTest, CallsWithAReceiverRunOnlyWhileItLives) {
    MainThreadQueue& queue = MainThreadQueue::instance();
    queue.processPending();
    std::vector<int> order;
    Receiver kept;
    kept.order = &order;
    kept.id = 1;
    auto gone = std::make_unique<Receiver>();
    gone->order = &order;
    gone->id = 2;
    std::thread([&] {
        postToMainThread(GuardedPtr<Receiver>(&kept), &Receiver::call);
        postToMainThread(GuardedPtr<Receiver>(gone.get()), &Receiver::call);
        postToMainThread(GuardedPtr<Receiver>(&kept), [](Receiver& r) { r.order->push_back(r.id * 10); });
    }).join();
    gone.reset();
    EXPECT_EQ(queue.processPending(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 10}));
}

// A call that runs a nested event loop (a modal dialog) drains the queue
// again: the nested drain must first finish the calls queued before the new
// ones, so the calls of one thread never run out of order.
TEST(MainThreadQueueTest, NestedDispatchKeepsOrder) {
    MainThreadQueue& queue = MainThreadQueue::instance();
    queue.processPending();
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        queue.post([&] { order.push_back(4); });
        queue.processPending();
        order.push_back(10);
    });
    queue.post([&] { order.push_back(2); });
    queue.post([&] { order.push_back(3); });
    EXPECT_EQ(queue.processPending(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 10}));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

// Calls posted by a running call wait for the next round, also when the
// round is continued by a nested drain.
TEST(MainThreadQueueTest, CallsPostedWhileDrainingWaitForTheNextRound) {
    MainThreadQueue& queue = MainThreadQueue::instance();
    queue.processPending();
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        queue.post([&] { order.push_back(3); });
    });
    queue.post([&] { order.push_back(2); });
    EXPECT_EQ(queue.processPending(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.pendingCount(), 1u);
    EXPECT_EQ(queue.processPending(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A throwing call is dropped and its exception passes; the calls behind it
// keep their order and run on the next drain.
TEST(MainThreadQueueTest, AThrowingCallLeavesTheRestQueued) {
    MainThreadQueue& queue = MainThreadQueue::instance();
    queue.processPending();
    std::vector<int> order;
    queue.post([&] { order.push_back(1); });
    queue.post([] { throw std::runtime_error("call failed"); });
    queue.post([&] { order.push_back(2); });
    EXPECT_THROW(queue.processPending(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(queue.pendingCount(), 1u);
    EXPECT_EQ(queue.processPending(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// A posted signal is emitted once per post, and not at all once it is gone.
TEST(MainThreadQueueTest, PostedSignalsAreEmittedWhileTheyLive) {
    MainThreadQueue& queue = MainThreadQueue::instance();
    queue.processPending();
    int kept = 0;
    int dropped = 0;
    Signal<> keptSignal;
    auto goneSignal = std::make_unique<Signal<>>();
    keptSignal.connect([&] { ++kept; });
    goneSignal->connect([&] { ++dropped; });
    queue.post(keptSignal.weak());
    queue.post(goneSignal->weak());
    queue.post(keptSignal.weak());
    goneSignal.reset();
    EXPECT_EQ(queue.processPending(), 3u);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(dropped, 0);
}

// The hook wakes a sleeping consumer: once per empty-to-non-empty change,
// and more posts before the drain need none.
TEST(MainThreadQueueTest, WakeUpFiresWhenTheQueueStopsBeingEmpty) {
    MainThreadQueue& queue = MainThreadQueue::instance();
    queue.processPending();
    std::atomic<int> wakeUps{0};
    queue.setWakeUp([&] { ++wakeUps; });
    std::thread([&] {
        for (int i = 0; i < 100; ++i) {
            queue.post([] {});
        }
    }).join();
    EXPECT_EQ(wakeUps.load(), 1);
    EXPECT_EQ(queue.processPending(), 100u);
    queue.post([] {});
    EXPECT_EQ(wakeUps.load(), 2);
    queue.setWakeUp(nullptr);
    queue.processPending();
}
