#include "vorn/gui/wx/core/vorn_gui_wx_animtimerthread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/signal/vorn_mainthreadqueue.h"

namespace vorn::gui::wx {
namespace {

using namespace std::chrono_literals;

TEST(WxAnimTimerThread, SleepIsWholeMillisecondsAndAtLeastOne) {
    const struct {
        std::int64_t microseconds;
        std::int64_t sleepMs;
    } cases[] = {{0, 1}, {999, 1}, {1000, 1}, {1999, 1}, {10000, 10}, {16666, 16}, {41666, 41}, {100000, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnimTimerThread::sleepMs(-(c.microseconds * 10)), c.sleepMs) << c.microseconds << " us";
    }
}

TEST(WxAnimTimerThread, PeriodIsKeptInMicroseconds) {
    AnimTimerThread thread;
    thread.setPeriodMs(10);
    EXPECT_EQ(thread.periodUs(), 10000);
    thread.setPeriod(41666);
    EXPECT_EQ(thread.periodUs(), 41666);
}

TEST(WxAnimTimerThread, TicksCallBackOnTheGuiThread) {
    int calls = 0;
    AnimTimerThread thread;
    thread.setPeriodMs(10);
    thread.setCallback([&calls] { ++calls; });
    thread.start();
    EXPECT_TRUE(testing::runEventLoopUntil([&calls] { return calls >= 3; }));
}

TEST(WxAnimTimerThread, DestroyedWhileATickIsPostedDoesNothing) {
    int calls = 0;
    auto thread = std::make_unique<AnimTimerThread>();
    thread->setPeriod(1000);
    thread->setCallback([&calls] { ++calls; });
    thread->start();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (MainThreadQueue::instance().pendingCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(MainThreadQueue::instance().pendingCount(), 1u);
    thread.reset();
    EXPECT_TRUE(testing::runEventLoopUntil([] { return MainThreadQueue::instance().pendingCount() == 0; }));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vorn::gui::wx
