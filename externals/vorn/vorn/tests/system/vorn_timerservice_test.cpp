#include "vorn/system/vorn_timerservice.h"

#include <gtest/gtest.h>

#include <vector>

#include "vorn/signal/vorn_mainthreadqueue.h"

using namespace vorn;

namespace {

// A system timer the test drives by hand, and a settable counter.
class TimerServiceTest : public ::testing::Test {
protected:
    struct ManualBackend : TimerBackend {
        explicit ManualBackend(TimerServiceTest& test) : test(test) {}
        void startOnce(std::int64_t delay) override {
            test.armedDelays.push_back(delay);
            running = true;
        }
        void stop() override { running = false; }
        bool isRunning() const override { return running; }
        TimerServiceTest& test;
        bool running = false;
    };

    void fire() {
        static_cast<ManualBackend*>(backend)->running = false;
        service.tick();
    }

    std::uint32_t counter = 1000;
    std::vector<std::int64_t> armedDelays;
    TimerBackend* backend = nullptr;
    TimerService service{[this] { return counter; },
                         [this](TimerService&) {
                             auto made = std::make_unique<ManualBackend>(*this);
                             backend = made.get();
                             return made;
                         }};
};

}  // namespace

TEST_F(TimerServiceTest, ClockCrossesTheCounterWrap) {
    counter = 0xFFFFFFF0u;
    const std::int64_t before = service.now();
    counter = 0x10;
    EXPECT_EQ(service.now() - before, 32);
}

TEST_F(TimerServiceTest, EarliestDueArmsTheTimer) {
    auto later = service.singleShot(500);
    auto sooner = service.singleShot(100);
    auto latest = service.singleShot(800);
    EXPECT_EQ(armedDelays, (std::vector<std::int64_t>{500, 100}));
    std::vector<int> order;
    later->timeout = [&] { order.push_back(500); };
    sooner->timeout = [&] { order.push_back(100); };
    latest->timeout = [&] { order.push_back(800); };
    counter += 100;
    fire();
    EXPECT_EQ(order, std::vector<int>{100});
    EXPECT_EQ(armedDelays.back(), 400);
    counter += 700;
    fire();
    EXPECT_EQ(order, (std::vector<int>{100, 500, 800}));
    EXPECT_EQ(service.pendingCount(), 0u);
}

TEST_F(TimerServiceTest, SameDueFiresInCreationOrderAndSlotsMayAddTimers) {
    std::vector<int> order;
    auto first = service.singleShot(0);
    auto second = service.singleShot(0);
    first->timeout = [&] {
        order.push_back(1);
        service.singleShot(50)->timeout = [&] { order.push_back(3); };
    };
    second->timeout = [&] { order.push_back(2); };
    fire();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(service.pendingCount(), 1u);
    EXPECT_EQ(armedDelays.back(), 50);
    counter += 50;
    fire();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(TimerServiceInstance, FiresThroughTheGuiThreadQueue) {
    bool fired = false;
    TimerService::instance().singleShot(5)->timeout = [&] { fired = true; };
    EXPECT_TRUE(MainThreadQueue::instance().processUntil([&] { return fired; }, std::chrono::seconds(5)));
}
