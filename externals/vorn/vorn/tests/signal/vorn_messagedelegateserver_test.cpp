#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vorn/base/vorn_tr.h"
#include "vorn/signal/vorn_messagedelegateserver.h"
#include "vorn/signal/vorn_signal.h"
#include "vorn/signal/vorn_signalblocker.h"

namespace {

// The GUI thread's loop as the tests provide it: events queue from any thread
// and run where processPending is called.
class TestEventLoop : public vorn::MessageDelegateEventLoop {
public:
    explicit TestEventLoop(vorn::MessageDelegateServer& server) : server_(server) {}
    void addPendingEvent(vorn::MessageDelegate* delegate) override {
        std::lock_guard guard(lock_);
        events_.push_back(delegate);
        wake_.notify_all();
    }
    // Delivers the events queued so far, and those they queue, in order.
    void processPending() {
        for (;;) {
            vorn::MessageDelegate* delegate = nullptr;
            {
                std::lock_guard guard(lock_);
                if (events_.empty()) {
                    return;
                }
                delegate = events_.front();
                events_.pop_front();
            }
            server_.processEvent(delegate);
        }
    }
    void waitForEvents(std::size_t count) {
        std::unique_lock guard(lock_);
        wake_.wait(guard, [&] { return events_.size() >= count; });
    }

private:
    vorn::MessageDelegateServer& server_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<vorn::MessageDelegate*> events_;
};

struct CountingDelegate : vorn::MessageDelegate {
    CountingDelegate(int& runs, int& deaths) : runs(runs), deaths(deaths) {}
    ~CountingDelegate() override { ++deaths; }
    void run() override { ++runs; }
    std::unique_ptr<vorn::MessageDelegate> clone() const override {
        return std::make_unique<CountingDelegate>(runs, deaths);
    }
    int& runs;
    int& deaths;
};

struct ServerFixture : ::testing::Test {
    vorn::MessageDelegateServer server;
    TestEventLoop loop{server};
    void SetUp() override { server.setEventLoop(&loop); }
};

}  // namespace

TEST_F(ServerFixture, RunsDelegatesOnceInPostingOrderAndDeletesThem) {
    std::vector<int> order;
    int runs = 0, deaths = 0;
    server.post(std::make_unique<vorn::MessageDelegate1<std::function<void(int)>, int>>(
        [&order](int v) { order.push_back(v); }, 1));
    server.post(std::make_unique<CountingDelegate>(runs, deaths));
    server.post(std::make_unique<vorn::MessageDelegate0<std::function<void()>>>([&] {
        order.push_back(2);
        // Posting from a delegate queues for later.
        server.post(std::make_unique<vorn::MessageDelegate0<std::function<void()>>>([&order] { order.push_back(3); }));
    }));
    EXPECT_EQ(server.pendingCount(), 3u);
    loop.processPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(server.pendingCount(), 0u);
}

TEST_F(ServerFixture, PostingAPendingDelegateAgainThrowsAndRunsItOnce) {
    int runs = 0, deaths = 0;
    auto* delegate = new CountingDelegate(runs, deaths);
    server.post(std::unique_ptr<vorn::MessageDelegate>(delegate));
    EXPECT_THROW(server.post(std::unique_ptr<vorn::MessageDelegate>(delegate)),
                 vorn::MessageDelegateServerCorruptedException);
    loop.processPending();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deaths, 1);
}

TEST(MessageDelegateServerCorruptedException, MessageIsTranslated) {
    vorn::setTranslationHook([](const vorn::String& text, void*) { return vorn::String("[") + text + "]"; }, nullptr);
    const vorn::MessageDelegateServerCorruptedException error;
    vorn::setTranslationHook(nullptr, nullptr);
    EXPECT_EQ(error.message(), vorn::String("[Message delegate server has been corrupted]"));
}

TEST_F(ServerFixture, ThrowingDelegateIsDestroyedAnyway) {
    int runs = 0, deaths = 0;
    struct Throwing : CountingDelegate {
        using CountingDelegate::CountingDelegate;
        void run() override { throw std::runtime_error("boom"); }
    };
    server.post(std::make_unique<Throwing>(runs, deaths));
    EXPECT_THROW(loop.processPending(), std::runtime_error);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(server.pendingCount(), 0u);
}

TEST(MessageDelegateServer, PendingDelegatesAreDestroyedWithoutRunning) {
    int runs = 0, deaths = 0;
    {
        vorn::MessageDelegateServer server;
        server.post(std::make_unique<CountingDelegate>(runs, deaths));  // no loop yet
        server.post(std::make_unique<CountingDelegate>(runs, deaths));
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(deaths, 2);
}

TEST(MessageDelegateServer, LoopInstalledLaterReceivesEarlierPosts) {
    vorn::MessageDelegateServer server;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        server.post(std::make_unique<vorn::MessageDelegate1<std::function<void(int)>, int>>(
            [&order](int v) { order.push_back(v); }, i));
    }
    TestEventLoop loop(server);
    server.setEventLoop(&loop);
    loop.processPending();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(MessageDelegate, CloneCopiesCallableAndStoredArguments) {
    std::vector<std::string> seen;
    vorn::MessageDelegate2<std::function<void(const std::string&, int)>, std::string, int> delegate(
        [&seen](const std::string& s, int n) { seen.push_back(s + std::to_string(n)); }, std::string("x"), 4);
    auto copy = delegate.clone();
    delegate.run();
    copy->run();
    EXPECT_EQ(seen, (std::vector<std::string>{"x4", "x4"}));
}

TEST(SignalBlocker, NestedBlockersSilenceUntilTheLastEnds) {
    vorn::Signal<int> signal;
    int calls = 0;
    signal.connect([&calls] { ++calls; });
    {
        vorn::SignalBlocker outer(signal);
        {
            vorn::SignalBlocker inner(signal);
            signal.emit(1);
        }
        signal.emit(1);
    }
    signal.emit(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.impl()->blockCount(), 0);
}

TEST(SignalBlocker, SignalDyingFirstIsHarmless) {
    auto signal = std::make_unique<vorn::Signal<>>();
    vorn::SignalBlocker blocker(*signal);
    signal.reset();
}

// Worker threads re-emit a signal on the GUI thread through proxies.
TEST(MessageDelegateThreads, WorkerPostsReEmitOnGuiThreadWithTheirOwnValues) {
    auto& server = vorn::MessageDelegateServer::instance();
    TestEventLoop loop(server);
    server.setEventLoop(&loop);
    struct Owner {
        vorn::Signal<const std::string&> text;
    };
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> received;
    const auto guiThread = std::this_thread::get_id();
    owner->text.connect([&](const std::string& s) {
        EXPECT_EQ(std::this_thread::get_id(), guiThread);
        received.push_back(s);
    });
    auto proxy = vorn::makeSignalProxy(owner->text);
    constexpr int posts = 50;
    std::thread worker([proxy] {
        std::string value = "v";
        for (int i = 0; i < posts; ++i) {
            value = 'v' + std::to_string(i);
            vorn::postMessage(proxy, value);  // copied now; later changes do not show
        }
        value = "late";
    });
    loop.waitForEvents(posts);
    worker.join();
    loop.processPending();
    ASSERT_EQ(received.size(), static_cast<std::size_t>(posts));
    EXPECT_EQ(received.front(), "v0");
    EXPECT_EQ(received.back(), "v49");

    // Posted after the signal died: nothing is emitted and nothing fails.
    std::thread late([proxy] { vorn::postMessage(proxy, std::string("gone")); });
    late.join();
    owner.reset();
    loop.processPending();
    EXPECT_EQ(received.size(), static_cast<std::size_t>(posts));
    server.setEventLoop(nullptr);
}
