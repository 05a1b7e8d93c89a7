#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_mainthreadqueue.h"

namespace vorn::gui::wx {
namespace {

constexpr int kThreads = 8;
constexpr int kPosts = 10000;

// What the GUI thread saw of the posts of each thread. A thread's even posts
// are calls carrying their number, its odd ones emissions of its signal, so
// the next expected number checks both the order and the mix of channels.
struct Delivery {
    std::thread::id gui = std::this_thread::get_id();
    std::array<int, kThreads> next{};
    std::array<bool, kThreads> dead{};
    int received = 0;
    int faults = 0;

    void record(int thread, int number) {
        if (std::this_thread::get_id() != gui || dead[thread] || number != next[thread]) {
            ++faults;
        }
        next[thread] = number + 1;
        ++received;
    }
};

struct Receiver : GuardedObject {
    Delivery* delivery = nullptr;
    int thread = 0;
};

// Posts from eight threads through both channels reach the GUI thread once
// each, in order per thread, while receivers die at points of the GUI
// thread's choosing and some calls drain the queue from a nested loop. A
// call reaching a dead receiver would also be a use after free.
TEST(WxDelivery, EightThreadsKeepOrderAndNeverReachTheDead) {
    Delivery delivery;
    std::array<std::unique_ptr<Receiver>, kThreads> receivers;
    std::vector<std::shared_ptr<SignalImpl<>>> signals;
    std::vector<GuardedPtr<Receiver>> guards;
    for (int t = 0; t < kThreads; ++t) {
        receivers[t] = std::make_unique<Receiver>();
        receivers[t]->delivery = &delivery;
        receivers[t]->thread = t;
        Signal<> signal;
        signal.connect([&delivery, t] { delivery.record(t, delivery.next[t] | 1); }, receivers[t].get());
        signals.push_back(signal.shared());
        guards.emplace_back(receivers[t].get());
    }
    // The receivers of threads 1, 3 and 5 die in the call with this number,
    // while their threads keep posting.
    const std::array<int, kThreads> deathAt{-1, 2000, -1, 5000, -1, 8000, -1, -1};
    const auto afterCall = [&](int thread, int number) {
        if (number == deathAt[thread]) {
            delivery.dead[thread] = true;
            receivers[thread].reset();
        }
        if (delivery.received % 997 == 0) {
            MainThreadQueue::instance().processPending();
        }
    };

    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; i += 2) {
                postToMainThread(guards[t], [i, &afterCall](Receiver& receiver) {
                    receiver.delivery->record(receiver.thread, i);
                    afterCall(receiver.thread, i);
                });
                App::postToMainThread(signals[t]);
            }
            ++finished;
        });
    }
    const bool drained = testing::runEventLoopUntil(
        [&] { return finished == kThreads && MainThreadQueue::instance().pendingCount() == 0; },
        std::chrono::minutes(5));
    for (std::thread& thread : threads) {
        thread.join();
    }
    ASSERT_TRUE(drained);
    EXPECT_EQ(delivery.faults, 0);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(delivery.next[t], deathAt[t] < 0 ? kPosts : deathAt[t] + 1) << t;
    }
}

}  // namespace
}  // namespace vorn::gui::wx
