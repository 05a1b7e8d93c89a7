#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/signal/vorn_signal.h"

namespace {

using Log = std::vector<std::string>;

// A receiver whose slot logs its name and then runs an optional action.
struct Receiver : vorn::GuardedObject {
    Receiver(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void onSignal(int value) {
        log.push_back(name + std::to_string(value));
        if (action) {
            auto run = action;  // the action may destroy this receiver
            run();
        }
    }
    void onNothing() { log.push_back(name); }
    Log& log;
    std::string name;
    std::function<void()> action;
};

struct Owner {
    vorn::Signal<int> signal;
};

// The torture table: three receivers a, b, c connected in order to one
// signal; each case gives actions to the receivers and says what one
// emission with 1 logs, and how many nodes remain linked afterwards.
struct Scene {
    Log log;
    std::unique_ptr<Owner> owner = std::make_unique<Owner>();
    std::unique_ptr<Receiver> a = std::make_unique<Receiver>(log, "a");
    std::unique_ptr<Receiver> b = std::make_unique<Receiver>(log, "b");
    std::unique_ptr<Receiver> c = std::make_unique<Receiver>(log, "c");
    vorn::SlotConnection bConnection;

    Scene() {
        owner->signal.connect(a.get(), &Receiver::onSignal);
        bConnection = owner->signal.connect(b.get(), &Receiver::onSignal);
        owner->signal.connect(c.get(), &Receiver::onSignal);
    }
    std::size_t nodes() const { return owner->signal.impl()->nodeCount(); }
};

struct EmissionFixture : ::testing::Test, Scene {};

struct TortureCase {
    const char* name;
    std::function<void(Scene&)> arrange;
    Log expected;
    std::size_t nodesAfter;
};

}  // namespace

TEST_F(EmissionFixture, TortureTable) {
    const std::vector<TortureCase> cases{
        {"order of connection", [](Scene&) {}, {"a1", "b1", "c1"}, 3},
        {"receiver dead before emission", [](Scene& f) { f.b.reset(); }, {"a1", "c1"}, 2},
        {"slot kills a later receiver", [](Scene& f) { f.a->action = [&f] { f.b.reset(); }; }, {"a1", "c1"}, 2},
        {"slot kills its own receiver", [](Scene& f) { f.b->action = [&f] { f.b.reset(); }; }, {"a1", "b1", "c1"}, 3},
        {"slot disconnects itself",
         [](Scene& f) { f.b->action = [&f] { f.bConnection.disconnect(); }; },
         {"a1", "b1", "c1"},
         3},
        {"slot disconnects a later slot",
         [](Scene& f) { f.a->action = [&f] { f.owner->signal.disconnect(f.c.get()); }; },
         {"a1", "b1"},
         2},
        {"slot destroys the signal", [](Scene& f) { f.b->action = [&f] { f.owner.reset(); }; }, {"a1", "b1"}, 0},
        {"nested emission",
         [](Scene& f) {
             f.b->action = [&f] {
                 f.b->action = nullptr;
                 f.owner->signal.emit(2);
             };
         },
         {"a1", "b1", "a2", "b2", "c2", "c1"},
         3},
        {"nested emission skips a dead node and leaves it linked",
         [](Scene& f) {
             f.a->action = [&f] {
                 f.a->action = nullptr;
                 f.c.reset();
                 f.owner->signal.emit(2);
                 f.log.push_back("nodes" + std::to_string(f.nodes()));
             };
         },
         {"a1", "a2", "b2", "nodes3", "b1"},
         2},
        {"slot destroys the signal inside a nested emission",
         [](Scene& f) {
             f.a->action = [&f] {
                 f.a->action = [&f] { f.owner.reset(); };
                 f.owner->signal.emit(2);
             };
         },
         {"a1", "a2"},
         0},
        {"connect during emission is reached",
         [](Scene& f) {
             f.a->action = [&f] {
                 f.owner->signal.connect([&f](int v) { f.log.push_back("new" + std::to_string(v)); });
             };
         },
         {"a1", "b1", "c1", "new1"},
         4},
        {"connect from the last slot waits for the next emission",
         [](Scene& f) {
             f.c->action = [&f] {
                 f.owner->signal.connect([&f](int v) { f.log.push_back("new" + std::to_string(v)); });
             };
         },
         {"a1", "b1", "c1"},
         4},
        {"blocked signal",
         [](Scene& f) {
             f.owner->signal.impl()->block();
             f.b.reset();
         },
         {},
         3},
        {"negative block count emits", [](Scene& f) { f.owner->signal.impl()->unblock(); }, {"a1", "b1", "c1"}, 3},
    };
    for (const TortureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene f;
        c.arrange(f);
        if (f.owner) {
            f.owner->signal.emit(1);
        }
        EXPECT_EQ(f.log, c.expected);
        EXPECT_EQ(f.owner ? f.nodes() : 0u, c.nodesAfter);
        if (f.owner) {
            EXPECT_FALSE(f.owner->signal.impl()->isEmitting());
        }
    }
}

TEST_F(EmissionFixture, ThrowingSlotEndsEmissionAndLeavesSignalIdle) {
    b->action = [] { throw std::runtime_error("boom"); };
    EXPECT_THROW(owner->signal.emit(1), std::runtime_error);
    EXPECT_EQ(log, (Log{"a1", "b1"}));
    EXPECT_FALSE(owner->signal.impl()->isEmitting());
    b->action = nullptr;
    owner->signal.emit(2);
    EXPECT_EQ(log.back(), "c2");
}

TEST_F(EmissionFixture, DisconnectByReceiverAndByNull) {
    owner->signal.connect([this] { log.push_back("free"); });
    b.reset();
    EXPECT_EQ(nodes(), 4u);
    owner->signal.disconnect(nullptr);  // dead receivers and receiverless slots
    EXPECT_EQ(nodes(), 2u);
    owner->signal.disconnect(a.get());
    owner->signal.emit(1);
    EXPECT_EQ(log, (Log{"c1"}));
}

TEST_F(EmissionFixture, HeldConnectionIsInertAfterSignalOrSlotIsGone) {
    EXPECT_TRUE(bConnection.isConnected());
    a->action = [this] { bConnection.disconnect(); };
    owner->signal.emit(1);
    EXPECT_FALSE(bConnection.isConnected());
    bConnection.disconnect();
    owner.reset();
    bConnection.disconnect();
    EXPECT_EQ(log, (Log{"a1", "c1"}));
}

TEST(Signal, MemberWithFewerParametersIgnoresTrailingArguments) {
    Log log;
    Receiver r(log, "r");
    vorn::Signal<int, const std::string&> signal;
    signal.connectN(&r, &Receiver::onNothing, vorn::Arity<0>());
    signal.connect(&r, &Receiver::onSignal);
    signal.connect([&log](int v, const std::string& s) { log.push_back(s + std::to_string(v)); });
    signal.emit(7, "s");
    EXPECT_EQ(log, (Log{"r", "r7", "s7"}));
}

TEST(Signal, ByValueArgumentsAreCopiedPerSlot) {
    vorn::Signal<std::string> signal;
    std::vector<std::string> seen;
    signal.connect([&seen](std::string s) {
        seen.push_back(s);
        s = "changed";
    });
    signal.connect([&seen](const std::string& s) { seen.push_back(s); });
    signal.emit("x");
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "x"}));
}

TEST(Signal, DestroyingSignalReleasesEachSlotOnce) {
    using Impl = vorn::SignalImpl<int>;
    int calls = 0;
    auto slot = vorn::SlotImpl<std::function<void(int)>, 1, int>::create([&calls](int) { ++calls; }, nullptr);
    auto first = std::make_unique<Impl>();
    auto second = std::make_unique<Impl>();
    first->connect(slot);
    second->connect(slot);
    EXPECT_EQ(slot->refCount(), 3);
    first.reset();
    EXPECT_EQ(slot->refCount(), 2);
    second->emit(1);
    EXPECT_EQ(calls, 1);
    second.reset();
    EXPECT_EQ(slot->refCount(), 1);
}

TEST(Signal, CopiedImplementationSharesConnections) {
    Log log;
    Receiver r(log, "r");
    Receiver dead(log, "dead");
    vorn::Signal<int> signal;
    signal.connect(&r, &Receiver::onSignal);
    vorn::SignalImpl<int> copy(*signal.impl());
    EXPECT_EQ(copy.nodeCount(), 1u);
    copy.emit(3);
    EXPECT_EQ(log, (Log{"r3"}));
}

TEST(Signal, FullReceiverGuardWordFailsConnectionAndLeavesListUnchanged) {
    Log log;
    Receiver r(log, "r");
    vorn::Signal<int> signal;
    signal.connect(&r, &Receiver::onSignal);
    auto* word = const_cast<vorn::GuardWord*>(r.existingGuardWord());
    const std::uint32_t saved = word->exchange(vorn::guard::aliveBit | vorn::guard::countMask);
    EXPECT_THROW(signal.connect(&r, &Receiver::onSignal), vorn::EBadGuardedPtr);
    word->store(saved);
    EXPECT_EQ(signal.impl()->nodeCount(), 1u);
}

TEST(Signal, ProxyEmitsOnlyWhileSignalLives) {
    auto owner = std::make_unique<Owner>();
    int sum = 0;
    owner->signal.connect([&sum](int v) { sum += v; });
    auto proxy = vorn::makeSignalProxy(owner->signal);
    proxy(2);
    vorn::Signal<int> forwarder;
    forwarder.connect(proxy);  // one signal forwarded into another
    forwarder.emit(3);
    owner.reset();
    proxy(100);
    forwarder.emit(100);
    EXPECT_EQ(sum, 5);
}

TEST(Signal, ProxiedEmissionKeepsImplementationUntilItEnds) {
    auto owner = std::make_unique<Owner>();
    Log log;
    owner->signal.connect([&owner, &log](int) {
        log.push_back("first");
        owner.reset();
    });
    owner->signal.connect([&log](int) { log.push_back("second"); });
    vorn::makeSignalProxy(owner->signal)(1);
    EXPECT_EQ(log, (Log{"first", "second"}));
}

TEST(SignalThreads, ReceiversDyingOnAnotherThreadAreSkipped) {
    constexpr int receivers = 64;
    Log unused;
    std::vector<std::unique_ptr<Receiver>> targets;
    vorn::Signal<int> signal;
    std::atomic<int> calls{0};
    for (int i = 0; i < receivers; ++i) {
        targets.push_back(std::make_unique<Receiver>(unused, "r"));
        signal.connect([&calls](int) { calls.fetch_add(1, std::memory_order_relaxed); }, targets.back().get());
    }
    std::thread killer([&targets] {
        for (auto& t : targets) {
            t.reset();
        }
    });
    for (int i = 0; i < 200; ++i) {
        signal.emit(i);
    }
    killer.join();
    signal.emit(0);
    EXPECT_EQ(signal.impl()->nodeCount(), 0u);
}

TEST(Signal, CallableWithStateMayDisconnectItselfAndReadItsCaptures) {
    vorn::Signal<int> signal;
    std::string seen;
    vorn::SlotConnection connection;
    const std::string text(64, 'x');  // too big for the small closure path
    connection = signal.connect([&connection, &seen, text](int) {
        connection.disconnect();
        seen = text;
    });
    signal.emit(1);
    signal.emit(2);
    EXPECT_EQ(seen, text);
    EXPECT_EQ(signal.impl()->nodeCount(), 0u);  // reset during emission, unlinked by the next
}

namespace {

struct WindowLikeBase {
    virtual ~WindowLikeBase() = default;
    int offset = 0;
};

// Toolkit windows carry the guarded base behind the toolkit's own.
struct GuardedSecondReceiver : WindowLikeBase, vorn::GuardedObject {
    int got = 0;
    void onValue(int v) { got = v + offset; }
};

}  // namespace

TEST(Signal, MemberOfReceiverWithGuardedBaseBehindAnotherIsCalledOnTheReceiver) {
    auto receiver = std::make_unique<GuardedSecondReceiver>();
    receiver->offset = 100;
    vorn::Signal<int> signal;
    signal.connect(receiver.get(), &GuardedSecondReceiver::onValue);
    signal.emit(7);
    EXPECT_EQ(receiver->got, 107);
    receiver.reset();
    signal.emit(8);  // skips the dead receiver and drops its link
    EXPECT_EQ(signal.impl()->nodeCount(), 0u);
}
