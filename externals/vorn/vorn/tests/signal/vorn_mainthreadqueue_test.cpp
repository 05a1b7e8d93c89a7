#include "vorn/signal/vorn_mainthreadqueue.h"

#include <gtest/gtest.h>

#include <memory>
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
