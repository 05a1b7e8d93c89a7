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
        ~ManualBackend() override { ++test.backendsDestroyed; }
        TimerServiceTest& test;
        bool running = false;
    };

    std::unique_ptr<TimerBackend> makeBackend() {
        auto made = std::make_unique<ManualBackend>(*this);
        backend = made.get();
        return made;
    }

    void fire() {
        static_cast<ManualBackend*>(backend)->running = false;
        service.tick();
    }

    std::uint32_t counter = 1000;
    std::vector<std::int64_t> armedDelays;
    int backendsDestroyed = 0;
    TimerBackend* backend = nullptr;
    TimerService service{[this] { return counter; }, [this](TimerService&) { return makeBackend(); }};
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

TEST_F(TimerServiceTest, LateTickFiresByDueTimeThenCreation) {
    std::vector<const char*> order;
    const struct {
        std::int64_t delay;
        const char* name;
    } shots[] = {{30, "30"}, {10, "10 first"}, {20, "20"}, {10, "10 second"}};
    std::vector<RefCountedGuardedPtr<TimerSingleShot>> held;
    for (const auto& shot : shots) {
        held.push_back(service.singleShot(shot.delay));
        held.back()->timeout = [&order, name = shot.name] { order.push_back(name); };
    }
    counter += 50;  // the GUI thread was busy past every due time
    fire();
    EXPECT_EQ(order, (std::vector<const char*>{"10 first", "10 second", "20", "30"}));
    EXPECT_EQ(service.pendingCount(), 0u);
}

TEST_F(TimerServiceTest, DestroyedShotsNeverFire) {
    std::vector<int> order;
    auto gone = service.singleShot(10);
    gone->timeout = [&] { order.push_back(0); };
    delete gone.get();  // destroyed by its owner although counted pointers remain

    auto first = service.singleShot(20);
    auto victim = service.singleShot(20);  // due in the same tick, destroyed by the first
    auto pendingVictim = service.singleShot(60);
    auto survivor = service.singleShot(90);
    first->timeout = [&] {
        order.push_back(1);
        delete victim.get();
        delete pendingVictim.get();
    };
    victim->timeout = [&] { order.push_back(2); };
    pendingVictim->timeout = [&] { order.push_back(3); };
    survivor->timeout = [&] { order.push_back(4); };

    counter += 20;
    fire();
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(service.pendingCount(), 1u);
    EXPECT_EQ(service.nextDue(), survivor->due());
    EXPECT_EQ(armedDelays.back(), 70);
    counter += 70;
    fire();
    EXPECT_EQ(order, (std::vector<int>{1, 4}));
}

TEST_F(TimerServiceTest, NewBackendIsArmedForTheEarliestShot) {
    service.setBackend([this](TimerService&) { return makeBackend(); });
    EXPECT_EQ(backendsDestroyed, 1);
    EXPECT_TRUE(armedDelays.empty()) << "nothing pending, nothing to arm";
    EXPECT_FALSE(backend->isRunning());

    auto later = service.singleShot(100);
    auto sooner = service.singleShot(40);
    counter += 15;
    armedDelays.clear();
    const TimerBackend* old = backend;
    service.setBackend([this](TimerService&) { return makeBackend(); });
    EXPECT_NE(backend, old);
    EXPECT_EQ(backendsDestroyed, 2);
    EXPECT_EQ(armedDelays, std::vector<std::int64_t>{25});
    EXPECT_EQ(service.nextDue(), sooner->due());
}

TEST(TimerServiceInstance, FiresThroughTheGuiThreadQueue) {
    bool fired = false;
    TimerService::instance().singleShot(5)->timeout = [&] { fired = true; };
    EXPECT_TRUE(MainThreadQueue::instance().processUntil([&] { return fired; }, std::chrono::seconds(5)));
}
