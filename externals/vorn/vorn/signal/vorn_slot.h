#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "vorn/signal/vorn_guardedptr.h"

namespace vorn {

// Carries the number of leading signal arguments a slot passes on.
template <std::size_t N>
struct Arity {};

// One connection target. It watches its receiver, so a signal stops calling
// it once the receiver has died; a slot without receiver never dies that way.
class BasicSlot : public RefCountedGuardedObject {
public:
    BasicSlot() noexcept : receiver_(GuardedPtr<GuardedObject>::unwatched(nullptr)) {}
    BasicSlot(const BasicSlot&) = delete;
    BasicSlot& operator=(const BasicSlot&) = delete;
    ~BasicSlot() override { receiver_.reset(); }

    // False once the watched receiver has died.
    bool isReceiverLive() const noexcept { return guard::isLive(receiver_.guardWord()); }
    // The receiver; null when it died or when the slot has none.
    GuardedObject* receiver() const noexcept { return receiver_.get(); }

protected:
    // Throws EBadGuardedPtr when the receiver's guard word is full.
    void watchReceiver(GuardedObject* receiver) {
        if (receiver != nullptr) {
            receiver_ = GuardedPtr<GuardedObject>(receiver);
        }
    }

private:
    GuardedPtr<GuardedObject> receiver_;
};

// A slot of a signal with the argument types Args, exactly as the signal
// declares them.
template <class... Args>
class SlotBase : public BasicSlot {
public:
    virtual void call(Args... args) = 0;
};

template <class... Args>
using Slot = SlotBase<Args...>;

namespace detail {

template <class F, class Tuple, std::size_t... I>
void invokePrefix(F& f, Tuple& args, std::index_sequence<I...>) {
    std::invoke(f, std::get<I>(args)...);
}

// The callable of a member connection: receiver and member function.
template <class Receiver, class Member>
struct MemberClosure {
    Receiver* receiver;
    Member member;

    template <class... A>
    void operator()(A&&... args) const {
        std::invoke(member, receiver, std::forward<A>(args)...);
    }
};

// The largest count of leading Args the callable F accepts.
template <class F, class Tuple, std::size_t N>
constexpr bool invocablePrefix() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>&...>;
    }
    (std::make_index_sequence<N>());
}

template <class F, class Tuple, std::size_t K>
constexpr std::size_t largestPrefix() {
    if constexpr (invocablePrefix<F, Tuple, K>()) {
        return K;
    } else {
        static_assert(K > 0, "the callable accepts no leading part of the signal's arguments");
        return largestPrefix<F, Tuple, K - 1>();
    }
}

template <class F, class... Args>
constexpr std::size_t callableArity() {
    return largestPrefix<F, std::tuple<Args...>, sizeof...(Args)>();
}

}  // namespace detail

// A slot over the callable F that passes the first N signal arguments.
template <class F, std::size_t N, class... Args>
class SlotImpl final : public SlotBase<Args...> {
    static_assert(N <= sizeof...(Args), "a slot cannot take more arguments than its signal has");

public:
    // Builds a slot watching receiver (null: no receiver) and takes its first
    // reference; a failure frees the half-built slot and propagates.
    static RefCountedGuardedPtr<SlotBase<Args...>> create(const F& callable, GuardedObject* receiver) {
        auto* slot = new SlotImpl(callable);
        try {
            slot->watchReceiver(receiver);
            return RefCountedGuardedPtr<SlotBase<Args...>>(slot);
        } catch (...) {
            delete slot;
            throw;
        }
    }

    void call(Args... args) override {
        std::tuple<Args&...> refs(args...);
        if constexpr (std::is_trivially_copyable_v<F> && sizeof(F) <= 4 * sizeof(void*)) {
            // The callee may disconnect and so delete this slot: call a copy.
            F callable = callable_;
            detail::invokePrefix(callable, refs, std::make_index_sequence<N>());
        } else {
            // Too big to copy cheaply: keep the slot itself alive instead.
            RefCountedGuardedPtr<SlotBase<Args...>> keep(this);
            detail::invokePrefix(callable_, refs, std::make_index_sequence<N>());
        }
    }

private:
    explicit SlotImpl(const F& callable) : callable_(callable) {}

    F callable_;
};

}  // namespace vorn
