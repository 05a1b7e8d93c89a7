#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_slot.h"

namespace vorn {

class BasicSignal;

// One running emission of a signal, on the emitter's stack. A signal that
// dies during its emissions clears every frame, so the emissions end without
// touching it again.
struct SignalEmitFrame {
    SignalEmitFrame* outer;
    BasicSignal* signal;
};

// What every connection answers: the signal and the slot (null when the slot
// was already dead). It owns nothing.
struct SignalConnectionTemporary {
    BasicSignal* signal = nullptr;
    BasicSlot* slot = nullptr;
};

// The untyped part of a signal: emission frames and the block count.
class BasicSignal : public GuardedObject {
public:
    BasicSignal() noexcept = default;
    // A copy starts idle, unblocked and unwatched.
    BasicSignal(const BasicSignal&) noexcept : GuardedObject() {}
    BasicSignal& operator=(const BasicSignal&) = delete;
    ~BasicSignal() override;

    virtual void disconnectSlot(const BasicSlot* slot) = 0;
    virtual bool isConnected(const BasicSlot* slot) const = 0;

    bool isEmitting() const noexcept { return currentFrame_ != nullptr; }
    std::int32_t blockCount() const noexcept { return blockCount_; }
    void block() noexcept { ++blockCount_; }
    void unblock() noexcept { --blockCount_; }

protected:
    // Pushes a frame for one emission and pops it again unless the signal
    // died; the signal's destructor clears the frame, which is how a running
    // emission learns that its signal is gone.
    class EmitScope {
    public:
// The frame lives on the emitter's stack by design; the destructor (or the
// signal's own) unlinks it before the stack unwinds.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit EmitScope(BasicSignal* signal) noexcept : frame_{signal->currentFrame_, signal} {
            signal->currentFrame_ = &frame_;
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        EmitScope(const EmitScope&) = delete;
        EmitScope& operator=(const EmitScope&) = delete;
        ~EmitScope() {
            if (frame_.signal != nullptr) {
                frame_.signal->currentFrame_ = frame_.outer;
            }
        }
        bool isOutermost() const noexcept {
            return frame_.outer == nullptr;
        }
        // False once a slot destroyed the signal, and with it every link.
        bool signalLives() const noexcept {
            return frame_.signal != nullptr;
        }

    private:
        SignalEmitFrame frame_;
    };

private:
    SignalEmitFrame* currentFrame_ = nullptr;
    std::int32_t blockCount_ = 0;
};

// The slot list of a signal whose slots are SlotT, in connection order.
template <class SlotT>
class BasicSignalTemplate : public BasicSignal {
public:
    BasicSignalTemplate() noexcept = default;
    // Shares the source's slots: every link is copied, an empty one as an
    // empty link.
    BasicSignalTemplate(const BasicSignalTemplate& other) : BasicSignal(other) {
        SlotLink** tail = &head_;
        for (const SlotLink* link = other.head_; link != nullptr; link = link->next) {
            *tail = makeLink(link->slot);
            tail = &(*tail)->next;
        }
    }
    ~BasicSignalTemplate() override {
        // Unlink before releasing: a slot's destructor may look at this signal.
        while (SlotLink* link = head_) {
            head_ = link->next;
            BasicSlot::releaseLink(link);
        }
    }

    // Appends the slot at the tail; a null slot leaves an empty link.
    SignalConnectionTemporary connect(const RCPtr<SlotT>& slot) {
        SlotLink** tail = &head_;
        while (*tail != nullptr) {
            tail = &(*tail)->next;
        }
        *tail = makeLink(slot.get());
        return {this, slot.get()};
    }

    // Removes the slots of receiver (null: those without a live receiver);
    // during an emission they are only reset.
    void disconnect(const GuardedObject* receiver) {
        if (isEmitting()) {
            resetMatching([receiver](const SlotT& slot) { return slot.receiver() == receiver; });
        } else {
            eraseSlotsOf(receiver);
        }
    }

    void disconnectSlot(const BasicSlot* slot) override {
        if (isEmitting()) {
            resetMatching([slot](const SlotT& s) { return &s == slot; });
        } else {
            eraseSlot(slot);
        }
    }

    bool isConnected(const BasicSlot* slot) const override {
        for (const SlotLink* link = head_; link != nullptr; link = link->next) {
            if (slot != nullptr && link->slot == slot) {
                return true;
            }
        }
        return false;
    }

    // Idle removals; both also purge every stale link.
    void eraseSlotsOf(const GuardedObject* receiver) {
        eraseIf([receiver](const SlotT& slot) { return slot.receiver() == receiver; });
    }
    void eraseSlot(const BasicSlot* slot) {
        eraseIf([slot](const SlotT& s) { return &s == slot; });
    }

    // Whether an emission would call any slot now.
    bool hasLiveSlots() const noexcept {
        for (const SlotLink* link = head_; link != nullptr; link = link->next) {
            if (!isStale(*link)) {
                return true;
            }
        }
        return false;
    }
    std::size_t nodeCount() const noexcept {
        std::size_t n = 0;
        for (const SlotLink* link = head_; link != nullptr; link = link->next) {
            ++n;
        }
        return n;
    }

protected:
    // Calls invoke(link) for every live link in order; a slot connected
    // during the call of the last one waits for the next emission. Stale
    // links are unlinked by the outermost emission only, so while the signal
    // lives no other code frees a link and the next one stays in a register.
    // A slot may destroy the signal, which ends the walk without touching it
    // again.
    template <class Invoke>
    void emitWith(Invoke&& invoke) {
        if (blockCount() > 0) {
            return;
        }
        EmitScope scope(this);
        const bool outermost = scope.isOutermost();
        SlotLink* previous = nullptr;
        for (SlotLink* link = head_; link != nullptr;) {
            SlotLink* const next = link->next;
            if (!isStale(*link)) [[likely]] {
                previous = link;
                invoke(*link);
                if (!scope.signalLives()) [[unlikely]] {
                    return;
                }
            } else if (outermost) {
                (previous != nullptr ? previous->next : head_) = next;
                BasicSlot::releaseLink(link);
            }
            link = next;
        }
    }

private:
    // The links of a list hold SlotT only.
    static SlotT* slotOf(const SlotLink& link) noexcept { return static_cast<SlotT*>(link.slot); }

    static bool isStale(const SlotLink& link) noexcept { return !link.isLive(); }

    // A link to slot, or an empty one for no slot.
    static SlotLink* makeLink(BasicSlot* slot) { return slot != nullptr ? slot->makeLink() : new SlotLink(); }

    template <class Match>
    void resetMatching(Match match) {
        for (SlotLink* link = head_; link != nullptr; link = link->next) {
            if (link->slot != nullptr && match(*slotOf(*link))) {
                BasicSlot::resetLink(*link);
            }
        }
    }

    template <class Match>
    void eraseIf(Match match) {
        SlotLink** at = &head_;
        while (SlotLink* link = *at) {
            if (isStale(*link) || match(*slotOf(*link))) {
                *at = link->next;
                BasicSlot::releaseLink(link);
            } else {
                at = &link->next;
            }
        }
    }

    SlotLink* head_ = nullptr;
};

// The shared implementation of a signal with the argument types Args.
template <class... Args>
class SignalImpl : public BasicSignalTemplate<Slot<Args...>> {
public:
    SignalImpl() = default;
    SignalImpl(const SignalImpl&) = default;

    // Calls every live slot in connection order; by-value arguments are
    // copied for each slot.
    void emit(Args... args) {
        this->emitWith([&](const SlotLink& link) { Slot<Args...>::invoke(link, args...); });
    }
};

template <class... Args>
class Signal;

// The connecting face of a signal.
template <class SignalT>
class SlotConnector0;

template <class... Args>
class SlotConnector0<Signal<Args...>> {
public:
    // Connects receiver's member, passing the first N signal arguments.
    template <std::size_t N, class Declaring, class Receiver, class Result, class... Params>
    SignalConnectionTemporary connectN(Receiver* receiver, Result (Declaring::*member)(Params...), Arity<N>) {
        static_assert(sizeof...(Params) == N, "the member must take exactly N arguments");
        return connectCallable<N>(detail::MemberClosure<Receiver, Result (Declaring::*)(Params...)>{receiver, member},
                                  receiver);
    }

    // Connects receiver's member; N is the member's number of parameters.
    template <class Declaring, class Receiver, class Result, class... Params>
    SignalConnectionTemporary connect(Receiver* receiver, Result (Declaring::*member)(Params...)) {
        return connectN(receiver, member, Arity<sizeof...(Params)>());
    }

    // Connects a callable for as long as receiver lives (null: until
    // disconnected); it takes as many leading arguments as it accepts.
    template <class F>
    SignalConnectionTemporary connect(F callable, GuardedObject* receiver = nullptr) {
        constexpr std::size_t n = detail::callableArity<F, Args...>();
        return connectCallable<n>(std::move(callable), receiver);
    }

private:
    template <std::size_t N, class F>
    SignalConnectionTemporary connectCallable(const F& callable, GuardedObject* receiver) {
        return static_cast<Signal<Args...>*>(this)->impl()->connect(
            SlotImpl<F, N, Args...>::create(callable, receiver));
    }
};

// The signal member a class declares: a handle to its shared implementation,
// made in one allocation. Copies share the implementation.
template <class... Args>
class Signal : public SlotConnector0<Signal<Args...>> {
public:
    using Impl = SignalImpl<Args...>;

    Signal() : impl_(std::make_shared<Impl>()) {}

    void emit(Args... args) const { impl_->emit(args...); }
    void disconnect(const GuardedObject* receiver) const { impl_->disconnect(receiver); }
    void disconnectSlot(const BasicSlot* slot) const { impl_->disconnectSlot(slot); }
    bool isConnected(const BasicSlot* slot) const { return impl_->isConnected(slot); }

    Impl* impl() const noexcept { return impl_.get(); }
    const std::shared_ptr<Impl>& shared() const noexcept { return impl_; }
    std::weak_ptr<Impl> weak() const noexcept { return impl_; }
    // Replaces the implementation by a copy that shares its connections.
    void detachCopy() { impl_ = std::make_shared<Impl>(*impl_); }

private:
    std::shared_ptr<Impl> impl_;
};

// A connection that can be undone later; releasing it does not disconnect.
class SlotConnection {
public:
    SlotConnection() = default;
    SlotConnection(const SignalConnectionTemporary& c) : signal_(c.signal), slot_(c.slot) {}  // NOLINT
    SlotConnection& operator=(const SignalConnectionTemporary& c) { return *this = SlotConnection(c); }

    // Disconnects while both the signal and the slot still live.
    void disconnect() {
        BasicSignal* signal = signal_.get();
        BasicSlot* slot = slot_.get();
        if (signal != nullptr && slot != nullptr) {
            signal->disconnectSlot(slot);
        }
    }
    bool isConnected() const {
        BasicSignal* signal = signal_.get();
        return signal != nullptr && signal->isConnected(slot_.get());
    }

private:
    GuardedPtr<BasicSignal> signal_;
    GuardedPtr<BasicSlot> slot_;
};

// Stands for a signal without keeping it alive: calling it emits the signal
// on the calling thread while the signal still exists.
template <class SignalT, class... Args>
class SignalProxy {
public:
    explicit SignalProxy(const SignalT& signal) : impl_(signal.weak()) {}

    void operator()(Args... args) const {
        if (auto impl = impl_.lock()) {
            impl->emit(args...);
        }
    }

private:
    std::weak_ptr<typename SignalT::Impl> impl_;
};

template <class... Args>
SignalProxy<Signal<Args...>, Args...> makeSignalProxy(const Signal<Args...>& signal) {
    return SignalProxy<Signal<Args...>, Args...>(signal);
}

}  // namespace vorn
