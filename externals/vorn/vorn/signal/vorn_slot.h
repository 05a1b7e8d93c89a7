#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_rcptr.h"

namespace vorn {

// Carries the number of leading signal arguments a slot passes on.
template <std::size_t N>
struct Arity {};

class BasicSlot;

namespace detail {
// The words a link reads for a slot without receiver and for no slot.
extern const GuardWord liveSlotWord;
extern const GuardWord deadSlotWord;
}  // namespace detail

// How an emission calls a slot, copied into every link to it: a member
// function called on a target, seen through GuardedObject. A member
// connection whose member takes exactly the signal's arguments calls the
// receiver's member itself; any other slot its own call. The member's type
// is erased here and restored by SlotBase.
struct SlotCall {
    GuardedObject* target = nullptr;
    alignas(void*) unsigned char member[sizeof(void(GuardedObject::*)())] = {};
};

// One entry of a signal's slot list: one counted reference to its slot (null
// once reset), the next entry, and the word that says whether the slot is to
// be called: its receiver's guard word, or a fixed word for no receiver and
// for no slot, so that an emission tests each link with one load.
struct SlotLink {
    BasicSlot* slot = nullptr;
    SlotLink* next = nullptr;
    const GuardWord* liveWord = &detail::deadSlotWord;
    SlotCall call;
    bool own = false;  // the link kept in the slot's own allocation

    bool isLive() const noexcept { return (liveWord->load(std::memory_order_acquire) & guard::aliveBit) != 0; }
};

// The front of a slot's allocation: a link for the first list the slot
// joins, so that connecting allocates nothing but the slot. The memory goes
// when both the slot and that link are done with it.
struct SlotBlock {
    static constexpr std::uint8_t slotHolds = 1;
    static constexpr std::uint8_t linkHolds = 2;

    SlotLink link{nullptr, nullptr, &detail::deadSlotWord, {}, true};
    std::atomic<std::uint8_t> holders{slotHolds};
};

// Memory for a slot of size bytes behind its block, and its release once
// the slot is destroyed.
void* allocateSlotBlock(std::size_t size);
void releaseSlotBlock(void* slot) noexcept;
SlotBlock* slotBlockOf(void* slot) noexcept;

// One connection target. It watches its receiver, so a signal stops calling
// it once the receiver has died; a slot without receiver never dies that way.
// Lists hold it by counted reference; its guard word is made only when a
// connection handle watches it.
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

    // A link holding one more reference to this slot: the slot's own link
    // while no list uses it, else a new one.
    SlotLink* makeLink();
    // Gives back the link's reference (which may delete the slot at once);
    // the link stays where it is, empty.
    static void resetLink(SlotLink& link) noexcept;
    // Gives back the link's reference, then the link.
    static void releaseLink(SlotLink* link) noexcept;

protected:
    // Throws EBadGuardedPtr when the receiver's guard word is full.
    void watchReceiver(GuardedObject* receiver) {
        if (receiver != nullptr) {
            receiver_ = GuardedPtr<GuardedObject>(receiver);
        }
    }
    // Slots placed behind a block offer its link to the first list.
    void setBlock(SlotBlock* block) noexcept { block_ = block; }
    // SlotBase fills it in with the types restored.
    SlotCall& slotCall() noexcept { return call_; }

private:
    GuardedPtr<GuardedObject> receiver_;
    SlotBlock* block_ = nullptr;
    SlotCall call_;
};

// A slot of a signal with the argument types Args, exactly as the signal
// declares them. Emissions call it as its links say (SlotCall); by default
// that is its virtual call.
template <class... Args>
class SlotBase : public BasicSlot {
public:
    using Member = void (GuardedObject::*)(Args...);

    SlotBase() noexcept { setCall(this, static_cast<Member>(&SlotBase::call)); }
    virtual void call(Args... args) = 0;

    // Calls the slot of link; everything is read before the call, which may
    // free link.
    static void invoke(const SlotLink& link, Args... args) {
        Member member;
        std::memcpy(&member, link.call.member, sizeof member);
        (link.call.target->*member)(args...);
    }

protected:
    // member must be one of target's (dynamic) class.
    void setCall(GuardedObject* target, Member member) noexcept {
        static_assert(sizeof member == sizeof SlotCall::member);
        slotCall().target = target;
        std::memcpy(slotCall().member, &member, sizeof member);
    }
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

// Whether the closure F can be called straight through GuardedObject with
// the signal's arguments: a member returning nothing, taking exactly Args,
// declared in a class with one non-virtual GuardedObject base.
template <class F, class... Args>
inline constexpr bool isDirectMember = false;

template <class Receiver, class Declaring, class... Args>
inline constexpr bool isDirectMember<MemberClosure<Receiver, void (Declaring::*)(Args...)>, Args...> =
    requires(Receiver* receiver, void (Declaring::*member)(Args...)) {
    static_cast<GuardedObject*>(static_cast<Declaring*>(receiver));
    static_cast<void (GuardedObject::*)(Args...)>(member);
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

// A slot over the callable F that passes the first N signal arguments. It
// lives behind its slot block.
template <class F, std::size_t N, class... Args>
class SlotImpl final : public SlotBase<Args...> {
    static_assert(N <= sizeof...(Args), "a slot cannot take more arguments than its signal has");
    static_assert(alignof(F) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "a slot block keeps the default alignment only");

public:
    // Builds a slot watching receiver (null: no receiver) and takes its first
    // reference; a failure frees the half-built slot and propagates.
    static RCPtr<SlotBase<Args...>> create(const F& callable, GuardedObject* receiver) {
        RCPtr<SlotBase<Args...>> slot(new SlotImpl(callable));
        static_cast<SlotImpl*>(slot.get())->watchReceiver(receiver);
        return slot;
    }

    static void* operator new(std::size_t size) { return allocateSlotBlock(size); }
    static void operator delete(void* slot) noexcept { releaseSlotBlock(slot); }

    void call(Args... args) override { run(std::forward<Args>(args)...); }

private:
    // The block sits in front of the allocation that operator new made.
    // Emissions call the member straight, or run without a virtual lookup.
    explicit SlotImpl(const F& callable) : callable_(callable) {
        this->setBlock(slotBlockOf(this));
        bool direct = false;
        if constexpr (detail::isDirectMember<F, Args...>) {
            direct = trySetDirectCall(callable_);
        }
        if (!direct) {
            this->setCall(this, static_cast<typename SlotBase<Args...>::Member>(&SlotImpl::run));
        }
    }

    // Only for a receiver that begins with its guarded base: with the base
    // further in, the converted member's call names an object that is not a
    // GuardedObject, which the undefined-behaviour sanitizer refuses.
    template <class Receiver, class Declaring>
    bool trySetDirectCall(const detail::MemberClosure<Receiver, void (Declaring::*)(Args...)>& closure) noexcept {
        Declaring* const receiver = closure.receiver;
        GuardedObject* const target = receiver;
        if (static_cast<void*>(target) != static_cast<void*>(receiver)) {
            return false;
        }
        this->setCall(target, static_cast<typename SlotBase<Args...>::Member>(closure.member));
        return true;
    }

    void run(Args... args) {
        std::tuple<Args&...> refs(args...);
        if constexpr (std::is_trivially_copyable_v<F> && sizeof(F) <= 4 * sizeof(void*)) {
            // The callee may disconnect and so delete this slot: call a copy.
            F callable = callable_;
            detail::invokePrefix(callable, refs, std::make_index_sequence<N>());
        } else {
            // Too big to copy cheaply: keep the slot itself alive instead.
            RCPtr<SlotBase<Args...>> keep(this);
            detail::invokePrefix(callable_, refs, std::make_index_sequence<N>());
        }
    }

    F callable_;
};

}  // namespace vorn
