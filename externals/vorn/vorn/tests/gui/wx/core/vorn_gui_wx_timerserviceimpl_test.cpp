#include "vorn/gui/wx/core/vorn_gui_wx_timerserviceimpl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/system/vorn_timerservice.h"

namespace vorn::gui::wx {
namespace {

using namespace std::chrono_literals;

TEST(WxTimerServiceImpl, EmptyCallbackThrows) {
    TimerServiceImpl impl{std::function<void()>()};
    wxTimerEvent event(impl.timer());
    EXPECT_THROW(impl.ProcessEvent(event), std::bad_function_call);
}

TEST(WxTimerServiceImpl, ExpiryCallsBack) {
    int calls = 0;
    TimerServiceImpl impl([&calls] { ++calls; });
    impl.timer().StartOnce(1);
    EXPECT_TRUE(testing::runEventLoopUntil([&calls] { return calls == 1; }));
    EXPECT_FALSE(impl.timer().IsRunning());
}

// The service on the toolkit's timer, with the GUI thread busy past every
// due time: each shot fires once, on the GUI thread, by due time and then
// creation.
TEST(WxTimerServiceImpl, LateShotsFireInOrderOnTheGuiThread) {
    installToolkitTimerBackend();
    TimerService& service = TimerService::instance();
    std::vector<const char*> order;
    std::vector<std::thread::id> threads;
    const struct {
        std::int64_t delay;
        const char* name;
    } shots[] = {{30, "30"}, {10, "10 first"}, {20, "20"}, {10, "10 second"}};
    std::vector<RefCountedGuardedPtr<TimerSingleShot>> held;
    for (const auto& shot : shots) {
        held.push_back(service.singleShot(shot.delay));
        held.back()->timeout = [&, name = shot.name] {
            order.push_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    }
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(testing::runEventLoopUntil([&order] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<const char*>{"10 first", "10 second", "20", "30"}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(4, std::this_thread::get_id()));

    // The fired timer counts as stopped, so a new shot arms it again.
    bool again = false;
    service.singleShot(5)->timeout = [&again] { again = true; };
    EXPECT_TRUE(testing::runEventLoopUntil([&again] { return again; }));
    testing::runEventLoopUntil([] { return false; }, 50ms);
    EXPECT_EQ(order.size(), 4u) << "each shot fires once";
    restoreThreadTimerBackend();
}

// Shots pending when the application swaps the timer fire from the new one.
TEST(WxTimerServiceImpl, PendingShotsSurviveTheSwapBothWays) {
    TimerService& service = TimerService::instance();
    int fired = 0;
    service.singleShot(20)->timeout = [&fired] { ++fired; };
    installToolkitTimerBackend();
    EXPECT_TRUE(testing::runEventLoopUntil([&fired] { return fired == 1; }));
    service.singleShot(20)->timeout = [&fired] { ++fired; };
    restoreThreadTimerBackend();
    EXPECT_TRUE(testing::runEventLoopUntil([&fired] { return fired == 2; }));
}

}  // namespace
}  // namespace vorn::gui::wx
