#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vorn/signal/vorn_signal.h"

// Random scripts of connections, removals, deaths and nested emissions, run
// on a real signal and on a plain model of the slot list (a vector walked by
// index, as the list is walked by node): both must call the same slots in the
// same order, free the same slots at the same moments and keep the same
// number of nodes.

namespace {

using Log = std::vector<std::string>;

// A log entry: kind and number, and the value a call received. Appending
// keeps g++ 12 from a false -Wrestrict on literal + string at -O3.
std::string entry(const char* kind, int number) {
    std::string text(kind);
    text += std::to_string(number);
    return text;
}

std::string entry(const char* kind, int number, int value) {
    std::string text = entry(kind, number);
    text += ':';
    text += std::to_string(value);
    return text;
}

constexpr int receiverCount = 4;
constexpr int maxDepth = 3;

enum class Kind : std::uint8_t {
    Nothing,
    DisconnectSelf,
    DisconnectSlot,
    DisconnectReceiver,
    KillReceiver,
    Connect,
    Emit,
    DestroySignal,
};

struct Action {
    Kind kind;
    std::uint32_t pick;  // chooses the slot, receiver or connection kind
};

// How a slot is connected: a callable (with or without receiver), a member
// taking the signal's argument, or a member taking none.
enum class SlotKind : std::uint8_t { Callable, Member, MemberNoArgs };

struct Script {
    std::mt19937 random;

    explicit Script(std::uint32_t seed) : random(seed) {}
    std::uint32_t next() { return static_cast<std::uint32_t>(random()); }
    Action action(bool inside) {
        // Destroying the signal is rare, so that scripts run on after most steps.
        const std::uint32_t roll = next() % 1000;
        Kind kind = roll < 200   ? Kind::Nothing
                    : roll < 280 ? Kind::DisconnectSelf
                    : roll < 380 ? Kind::DisconnectSlot
                    : roll < 460 ? Kind::DisconnectReceiver
                    : roll < 520 ? Kind::KillReceiver
                    : roll < 770 ? Kind::Connect
                    : roll < 995 ? Kind::Emit
                                 : Kind::DestroySignal;
        if (!inside && kind == Kind::DisconnectSelf) {
            kind = Kind::DisconnectSlot;
        }
        return {kind, next()};
    }
    std::deque<Action> actions() {
        std::deque<Action> list;
        for (int i = 0; i < 3; ++i) {
            list.push_back(action(true));
        }
        return list;
    }
};

// Both worlds answer these, in the same terms.
struct World {
    virtual ~World() = default;
    virtual bool signalAlive() const = 0;
    virtual int slotCount() const = 0;
    virtual bool receiverAlive(int r) const = 0;
    virtual void connect(SlotKind kind, int receiver, std::deque<Action> actions) = 0;
    virtual void disconnectSlot(int slot) = 0;
    virtual void disconnectReceiver(int receiver) = 0;  // -1: null
    virtual void killReceiver(int receiver) = 0;
    virtual void emit(int value) = 0;
    virtual void destroySignal() = 0;
    virtual std::size_t nodeCount() const = 0;

    Log log;
    int depth = 0;

    // Runs one action; self is the slot running it (-1 at top level).
    void perform(const Action& a, int self, int value, Script& script) {
        switch (a.kind) {
            case Kind::Nothing:
                break;
            case Kind::DisconnectSelf:
                // A member slot has no own connection to name.
                if (self >= 0) {
                    disconnectSlot(self);
                }
                break;
            case Kind::DisconnectSlot:
                if (slotCount() > 0) {
                    disconnectSlot(static_cast<int>(a.pick % static_cast<std::uint32_t>(slotCount())));
                }
                break;
            case Kind::DisconnectReceiver: {
                const int r = static_cast<int>(a.pick % (receiverCount + 1)) - 1;
                if (r < 0 || receiverAlive(r)) {
                    disconnectReceiver(r);
                }
                break;
            }
            case Kind::KillReceiver:
                killReceiver(static_cast<int>(a.pick % receiverCount));
                break;
            case Kind::Connect: {
                const int r = static_cast<int>(a.pick % (receiverCount + 1)) - 1;
                const auto kind = static_cast<SlotKind>((a.pick / 8) % 3);
                if (r < 0 || receiverAlive(r)) {
                    connect(r < 0 ? SlotKind::Callable : kind, r, script.actions());
                }
                break;
            }
            case Kind::Emit:
                if (depth < maxDepth) {
                    emit(value * 10 + 1);
                }
                break;
            case Kind::DestroySignal:
                destroySignal();
                break;
        }
    }
};

// --- the real signal ------------------------------------------------------

struct RealWorld;

// Logs when the slot's callable is destroyed.
struct FreeMark {
    FreeMark(Log& log, int id) : log(log), id(id) {}
    FreeMark(const FreeMark&) = delete;
    FreeMark& operator=(const FreeMark&) = delete;
    ~FreeMark() { log.push_back(entry("free", id)); }
    Log& log;
    int id;
};

struct RealReceiver : vorn::GuardedObject {
    RealWorld* world = nullptr;
    int index = 0;
    std::deque<Action> actions;
    void onSignal(int value);
    void onNothing();
};

struct RealWorld : World {
    Script* script = nullptr;
    std::unique_ptr<vorn::Signal<int>> signal = std::make_unique<vorn::Signal<int>>();
    std::vector<std::unique_ptr<RealReceiver>> receivers;
    std::vector<vorn::SlotConnection> connections;
    std::vector<std::deque<Action>> slotActions;

    RealWorld() {
        for (int r = 0; r < receiverCount; ++r) {
            receivers.push_back(std::make_unique<RealReceiver>());
            receivers.back()->world = this;
            receivers.back()->index = r;
        }
    }
    bool signalAlive() const override { return signal != nullptr; }
    int slotCount() const override { return static_cast<int>(connections.size()); }
    bool receiverAlive(int r) const override { return receivers[static_cast<std::size_t>(r)] != nullptr; }

    void connect(SlotKind kind, int receiver, std::deque<Action> actions) override {
        const int id = slotCount();
        RealReceiver* target = receiver < 0 ? nullptr : receivers[static_cast<std::size_t>(receiver)].get();
        slotActions.push_back(std::move(actions));
        switch (kind) {
            case SlotKind::Callable: {
                auto mark = std::make_shared<FreeMark>(log, id);
                connections.emplace_back(signal->connect(
                    [this, id, mark](int value) {
                        log.push_back(entry("s", id, value));
                        runNext(slotActions[static_cast<std::size_t>(id)], id, value);
                    },
                    target));
                break;
            }
            case SlotKind::Member:
                connections.emplace_back(signal->connect(target, &RealReceiver::onSignal));
                break;
            case SlotKind::MemberNoArgs:
                connections.emplace_back(signal->connectN(target, &RealReceiver::onNothing, vorn::Arity<0>()));
                break;
        }
    }
    void disconnectSlot(int slot) override { connections[static_cast<std::size_t>(slot)].disconnect(); }
    void disconnectReceiver(int receiver) override {
        signal->disconnect(receiver < 0 ? nullptr : receivers[static_cast<std::size_t>(receiver)].get());
    }
    void killReceiver(int receiver) override { receivers[static_cast<std::size_t>(receiver)].reset(); }
    void emit(int value) override {
        ++depth;
        signal->emit(value);
        --depth;
    }
    void destroySignal() override { signal.reset(); }
    std::size_t nodeCount() const override { return signal->impl()->nodeCount(); }

    void runNext(std::deque<Action>& actions, int self, int value) {
        if (!actions.empty() && signal != nullptr) {
            const Action a = actions.front();
            actions.pop_front();
            perform(a, self, value, *script);
        }
    }
};

void RealReceiver::onSignal(int value) {
    world->log.push_back(entry("r", index, value));
    world->runNext(actions, -1, value);
}

void RealReceiver::onNothing() {
    world->log.push_back(entry("r", index));
    world->runNext(actions, -1, 0);
}

// --- the model ------------------------------------------------------------

struct ModelWorld : World {
    struct Slot {
        SlotKind kind;
        int receiver;  // -1: none
        int refs;      // nodes holding the slot, and a running call of a callable
        std::deque<Action> actions;
    };

    Script* script = nullptr;
    bool alive = true;
    std::vector<Slot> slots;
    std::vector<int> nodes;  // slot per node, -1 once reset
    std::vector<bool> receiversAlive = std::vector<bool>(receiverCount, true);
    std::vector<std::deque<Action>> receiverActions = std::vector<std::deque<Action>>(receiverCount);
    int emissions = 0;

    bool signalAlive() const override { return alive; }
    int slotCount() const override { return static_cast<int>(slots.size()); }
    bool receiverAlive(int r) const override { return receiversAlive[static_cast<std::size_t>(r)]; }

    Slot& slot(int s) { return slots[static_cast<std::size_t>(s)]; }
    // The receiver a slot reads as: none once it died.
    int liveReceiver(int s) {
        const int r = slot(s).receiver;
        return r >= 0 && receiverAlive(r) ? r : -1;
    }
    bool stale(int node) {
        const int s = nodes[static_cast<std::size_t>(node)];
        return s < 0 || (slot(s).receiver >= 0 && !receiverAlive(slot(s).receiver));
    }
    void release(int s) {
        if (s >= 0 && --slot(s).refs == 0 && slot(s).kind == SlotKind::Callable) {
            log.push_back(entry("free", s));
        }
    }
    template <class Match>
    void removeMatching(Match match) {
        if (emissions > 0) {
            for (int& s : nodes) {
                if (s >= 0 && match(s)) {
                    release(std::exchange(s, -1));
                }
            }
            return;
        }
        for (std::size_t i = 0; i < nodes.size();) {
            const int s = nodes[i];
            if (stale(static_cast<int>(i)) || match(s)) {
                nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
                release(s);
            } else {
                ++i;
            }
        }
    }

    void connect(SlotKind kind, int receiver, std::deque<Action> actions) override {
        slots.push_back({kind, receiver, 1, std::move(actions)});
        nodes.push_back(slotCount() - 1);
    }
    void disconnectSlot(int s) override {
        if (alive && slot(s).refs > 0) {
            removeMatching([s](int other) { return other == s; });
        }
    }
    void disconnectReceiver(int receiver) override {
        removeMatching([this, receiver](int s) { return liveReceiver(s) == receiver; });
    }
    void killReceiver(int receiver) override { receiversAlive[static_cast<std::size_t>(receiver)] = false; }
    void destroySignal() override {
        alive = false;
        const std::vector<int> held = std::move(nodes);
        nodes.clear();
        for (int s : held) {
            release(s);
        }
    }
    std::size_t nodeCount() const override { return nodes.size(); }

    // The list is walked by position: only the outermost emission erases, at
    // its own position, and connections are appended, so positions hold; the
    // successor is the one that existed before the call.
    void emit(int value) override {
        ++depth;
        const bool outermost = emissions == 0;
        ++emissions;
        std::size_t i = 0;
        while (alive && i < nodes.size()) {
            if (!stale(static_cast<int>(i))) {
                const bool hadNext = i + 1 < nodes.size();
                call(nodes[i], value);
                if (!hadNext) {
                    break;
                }
                ++i;
            } else if (outermost) {
                const int s = nodes[i];
                nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
                release(s);
            } else {
                ++i;
            }
        }
        --emissions;
        --depth;
    }

    void call(int s, int value) {
        Slot& sl = slot(s);
        std::deque<Action>* actions = &sl.actions;
        switch (sl.kind) {
            case SlotKind::Callable:
                log.push_back(entry("s", s, value));
                ++sl.refs;  // a callable with state keeps its slot while it runs
                break;
            case SlotKind::Member:
                log.push_back(entry("r", sl.receiver, value));
                actions = &receiverActions[static_cast<std::size_t>(sl.receiver)];
                break;
            case SlotKind::MemberNoArgs:
                log.push_back(entry("r", sl.receiver));
                actions = &receiverActions[static_cast<std::size_t>(sl.receiver)];
                value = 0;
                break;
        }
        const bool callable = sl.kind == SlotKind::Callable;
        if (!actions->empty() && alive) {
            const Action a = actions->front();
            actions->pop_front();
            perform(a, callable ? s : -1, value, *script);
        }
        if (callable) {
            release(s);
        }
    }
};

struct Runner {
    Script realScript;
    Script modelScript;
    RealWorld real;
    ModelWorld model;

    explicit Runner(std::uint32_t seed) : realScript(seed), modelScript(seed) {
        real.script = &realScript;
        model.script = &modelScript;
        for (int r = 0; r < receiverCount; ++r) {
            real.receivers[static_cast<std::size_t>(r)]->actions = realScript.actions();
            model.receiverActions[static_cast<std::size_t>(r)] = modelScript.actions();
        }
    }
};

}  // namespace

// Member slots run their receiver's actions.
TEST(SignalRandom, EmissionsMatchTheListModel) {
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        Runner run(seed);
        for (int step = 0; step < 40 && run.real.signalAlive(); ++step) {
            run.real.perform(run.realScript.action(false), -1, step, run.realScript);
            run.model.perform(run.modelScript.action(false), -1, step, run.modelScript);
            ASSERT_EQ(run.real.log, run.model.log) << "step " << step;
            ASSERT_EQ(run.real.signalAlive(), run.model.signalAlive());
            if (run.real.signalAlive()) {
                ASSERT_EQ(run.real.nodeCount(), run.model.nodeCount()) << "step " << step;
            }
        }
    }
}
