#include "vorn/gui/wx/core/vorn_gui_wx_animtimer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/signal/vorn_mainthreadqueue.h"

namespace vorn::gui::wx {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(WxAnimTimer, PeriodTable) {
    const struct {
        int fps;
        std::int64_t startUs;
        std::int64_t frameRateUs;
    } cases[] = {{-1, 41000, 41666}, {-24, 41000, 41666}, {24, 41000, 41666},
                 {60, 16000, 16666}, {1000, 1000, 1000},  {3000, 0, 333}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnimTimer::startPeriodUs(c.fps), c.startUs) << c.fps << " fps";
        EXPECT_EQ(AnimTimer::frameRatePeriodUs(c.fps), c.frameRateUs) << c.fps << " fps";
    }
    EXPECT_THROW(AnimTimer::startPeriodUs(0), std::invalid_argument);
    EXPECT_THROW(AnimTimer(0), std::invalid_argument);
}

TEST(WxAnimTimer, StartsWithWholeMillisecondsAndReturnsToTheExactRate) {
    AnimTimer timer(-1);
    EXPECT_EQ(timer.thread().periodUs(), 41000);
    timer.applyFrameRate();
    EXPECT_EQ(timer.thread().periodUs(), 41666);
    EXPECT_EQ(AnimTimer(60).thread().periodUs(), 16000);
}

// A 60-frame timer whose GUI thread stalls 500 ms inside one tick: no tick
// waits in the queue meanwhile, and none comes in a burst afterwards.
TEST(WxAnimTimer, TicksNeverPileUp) {
    std::atomic<bool> watching{true};
    std::size_t mostWaiting = 0;
    std::thread watcher([&] {
        while (watching.load()) {
            mostWaiting = std::max(mostWaiting, MainThreadQueue::instance().pendingCount());
            std::this_thread::sleep_for(1ms);
        }
    });
    std::vector<Clock::time_point> ticks;
    std::optional<Clock::time_point> stallEnd;
    auto timer = AnimTimer::instance60();
    timer->tick.connect([&] {
        ticks.push_back(Clock::now());
        if (ticks.size() == 3) {
            std::this_thread::sleep_for(500ms);
            stallEnd = Clock::now();
        }
    });
    const bool ran = testing::runEventLoopUntil([&] { return stallEnd && Clock::now() - *stallEnd > 200ms; }, 30s);
    watching = false;
    watcher.join();
    ASSERT_TRUE(ran);
    EXPECT_LE(mostWaiting, 1u);
    const auto after = std::upper_bound(ticks.begin(), ticks.end(), *stallEnd);
    ASSERT_NE(after, ticks.end()) << "ticks resume after the stall";
    EXPECT_LT(*after - *stallEnd, 1s);
    const auto burst = std::count_if(after, ticks.end(), [&](Clock::time_point t) { return t - *stallEnd <= 100ms; });
    EXPECT_LE(burst, 100 / 16 + 2);
}

// An event loop that reports an exit request without running.
class ExitingLoop : public wxGUIEventLoop {
public:
    void setExiting(bool exiting) { m_shouldExit = exiting; }

    // Delivers like the running loop until done() holds.
    bool runUntil(const std::function<bool()>& done, Clock::duration timeout = 10s) {
        const auto deadline = Clock::now() + timeout;
        while (!done() && Clock::now() < deadline) {
            DispatchTimeout(10);
            wxTheApp->ProcessPendingEvents();
        }
        return done();
    }
};

TEST(WxAnimTimer, AnExitingLoopSlowsTheTimerAndGetsNoTicks) {
    int ticks = 0;
    auto timer = AnimTimer::instance();
    timer->tick.connect([&ticks] { ++ticks; });
    ExitingLoop loop;
    const wxEventLoopActivator active(&loop);
    loop.setExiting(true);
    ASSERT_TRUE(loop.runUntil([&] { return timer->isThrottled(); }));
    EXPECT_EQ(timer->thread().periodUs(), 100000);
    loop.runUntil([] { return false; }, 300ms);  // at least two slow frames
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(timer->isThrottled());

    loop.setExiting(false);
    ASSERT_TRUE(loop.runUntil([&ticks] { return ticks >= 2; }));
    EXPECT_FALSE(timer->isThrottled());
    EXPECT_EQ(timer->thread().periodUs(), 41666);
}

TEST(WxAnimTimer, SharedTimersLiveWhileHeld) {
    GuardedPtr<AnimTimer> oldTimer;
    GuardedPtr<AnimTimerThread> oldThread;
    {
        const auto timer = AnimTimer::instance();
        const auto again = AnimTimer::instance();
        const auto fast = AnimTimer::instance60();
        EXPECT_EQ(again.get(), timer.get());
        EXPECT_EQ(timer->refCount(), 2);
        EXPECT_NE(fast.get(), timer.get());
        EXPECT_EQ(timer->fps(), -1);
        EXPECT_EQ(fast->fps(), 60);
        oldTimer = timer.get();
        oldThread = &timer->thread();
    }
    // Releasing the last pointer destroyed the timer and joined its thread.
    EXPECT_EQ(oldTimer.get(), nullptr);
    EXPECT_EQ(oldThread.get(), nullptr);

    int ticks = 0;
    const auto renewed = AnimTimer::instance();
    EXPECT_EQ(renewed->refCount(), 1);
    renewed->tick.connect([&ticks] { ++ticks; });
    EXPECT_TRUE(testing::runEventLoopUntil([&ticks] { return ticks >= 2; }));
}

// A widget that lets go of the timer in a tick ends it from inside its own
// tick; nothing touches the timer or its thread afterwards.
TEST(WxAnimTimer, ReleasingTheLastPointerInsideATick) {
    auto holder = AnimTimer::instance60();
    holder->tick.connect([&holder] { holder.reset(); });
    ASSERT_TRUE(testing::runEventLoopUntil([&holder] { return holder == nullptr; }));
    testing::runEventLoopUntil([] { return false; }, 100ms);
    EXPECT_EQ(MainThreadQueue::instance().pendingCount(), 0u);
}

TEST(WxAnimTimer, ShutdownStopsTheSharedThreads) {
    const auto timer = AnimTimer::instance();
    const auto fast = AnimTimer::instance60();
    EXPECT_TRUE(timer->thread().isRunning());
    AnimTimer::shutdownSharedTimers();
    EXPECT_FALSE(timer->thread().isRunning());
    EXPECT_FALSE(fast->thread().isRunning());
    EXPECT_EQ(timer->thread().periodUs(), 0);
}

}  // namespace
}  // namespace vorn::gui::wx
