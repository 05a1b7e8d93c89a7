#include "vorn/system/vorn_asyncservice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <latch>
#include <numeric>
#include <random>
#include <vector>

#include "vorn/signal/vorn_mainthreadqueue.h"

using namespace vorn;
using namespace std::chrono_literals;

namespace {

class AsyncServiceTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::instance().processPending(); }
    void TearDown() override { MainThreadQueue::instance().processPending(); }
};

}  // namespace

TEST_F(AsyncServiceTest, WorkerCountTable) {
    struct Case {
        unsigned requested, hardware, expected;
    };
    for (const Case& c : {Case{0, 8, 8}, Case{0, 0, 1}, Case{3, 8, 3}, Case{1, 0, 1}}) {
        EXPECT_EQ(AsyncService::workersFor(c.requested, c.hardware), c.expected);
    }
    AsyncService service(nullptr, 2);
    EXPECT_EQ(service.workerCount(), 2u);
}

TEST_F(AsyncServiceTest, ThousandResultsOneNotificationInOrder) {
    AsyncService service(nullptr, 1);
    std::vector<int> delivered;
    std::latch done(1);
    service.post([&] {
        for (int i = 0; i < 1000; ++i) {
            service.postResult([&delivered, i] { delivered.push_back(i); });
        }
        done.count_down();
    });
    done.wait();
    EXPECT_EQ(MainThreadQueue::instance().pendingCount(), 1u);
    EXPECT_EQ(MainThreadQueue::instance().processPending(), 1u);
    ASSERT_EQ(delivered.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(delivered[static_cast<std::size_t>(i)], i);
    }
    // The next result makes a new notification.
    service.postResult([] {});
    EXPECT_EQ(MainThreadQueue::instance().pendingCount(), 1u);
}

TEST_F(AsyncServiceTest, DeliveryAfterDestructionRunsNothing) {
    bool ran = false;
    {
        AsyncService service(nullptr, 1);
        service.postResult([&] { ran = true; });
    }
    EXPECT_EQ(MainThreadQueue::instance().processPending(), 1u);
    EXPECT_FALSE(ran);
}

TEST_F(AsyncServiceTest, ResultHandlerMayDestroyTheService) {
    auto service = std::make_unique<AsyncService>(nullptr, 1);
    int calls = 0;
    service->postResult([&] {
        ++calls;
        service.reset();
    });
    service->postResult([&] { ++calls; });
    MainThreadQueue::instance().processPending();
    EXPECT_EQ(calls, 1);
}

TEST_F(AsyncServiceTest, CancelPendingKeepsTheRunningJob) {
    AsyncService service(nullptr, 1);
    std::latch started(1);
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    service.post([&] {
        started.count_down();
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
        ++ran;
    });
    started.wait();
    for (int i = 0; i < 5; ++i) {
        service.post([&] { ran += 100; });
    }
    EXPECT_FALSE(service.isIdle());
    service.cancelPending();
    release = true;
    while (!service.isIdle()) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(ran, 1);
}

TEST_F(AsyncServiceTest, HandlerGetsTheWorkResultThroughTheListener) {
    struct Listener : AsyncServiceListener {
        std::atomic<int> notifications{0};
        void asyncResultsAvailable(AsyncService*) override { ++notifications; }
    } listener;
    AsyncService service(&listener, 2);
    int result = 0;
    service.asyncPostHandler([] { return 6 * 7; }, [&](int value) { result = value; });
    while (listener.notifications == 0) {
        std::this_thread::sleep_for(1ms);
    }
    service.deliverResults();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(MainThreadQueue::instance().pendingCount(), 0u);
}

// Random bursts from several workers and from the owning thread, delivered
// while more arrive, some handlers delivering again from inside: each
// producer's results arrive once each, in the order it queued them.
TEST_F(AsyncServiceTest, RandomBurstsDeliverEveryResultOnceInOrder) {
    auto& queue = MainThreadQueue::instance();
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        AsyncService service(nullptr, 1 + seed % 4);
        const std::size_t jobs = 50 + random() % 200;
        std::vector<int> counts(jobs + 1);  // the last producer is this thread
        std::vector<std::vector<bool>> nested(jobs + 1);
        for (std::size_t j = 0; j <= jobs; ++j) {
            counts[j] = static_cast<int>(random() % 5);
            for (int k = 0; k < counts[j]; ++k) {
                nested[j].push_back(random() % 8 == 0);
            }
        }
        std::vector<std::vector<int>> seen(jobs + 1);
        std::size_t delivered = 0;
        const auto postResults = [&](std::size_t j) {
            for (int k = 0; k < counts[j]; ++k) {
                service.postResult([&, j, k] {
                    seen[j].push_back(k);
                    ++delivered;
                    if (nested[j][static_cast<std::size_t>(k)]) {
                        service.deliverResults();
                    }
                });
            }
        };
        for (std::size_t j = 0; j < jobs; ++j) {
            service.post([&postResults, j] { postResults(j); });
            if (random() % 16 == 0) {
                queue.processPending();
            }
        }
        postResults(jobs);
        const std::size_t expected = static_cast<std::size_t>(std::accumulate(counts.begin(), counts.end(), 0));
        ASSERT_TRUE(queue.processUntil([&] { return delivered == expected; }, 20s));
        for (std::size_t j = 0; j <= jobs; ++j) {
            std::vector<int> inOrder(static_cast<std::size_t>(counts[j]));
            std::iota(inOrder.begin(), inOrder.end(), 0);
            ASSERT_EQ(seen[j], inOrder) << "producer " << j;
        }
        while (!service.isIdle()) {
            std::this_thread::sleep_for(1ms);
        }
        queue.processPending();
        EXPECT_EQ(delivered, expected);
    }
}
