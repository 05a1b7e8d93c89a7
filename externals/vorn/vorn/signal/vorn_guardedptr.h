#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "vorn/signal/vorn_guardedobject.h"

namespace vorn {

// A weak pointer to a GuardedObject: reads as the object while it lives and
// as null afterwards; safe to release at any later time, on any thread.
template <class T>
class GuardedPtr {
    template <class>
    friend class GuardedPtr;

public:
    GuardedPtr() noexcept = default;

    // Trusts the caller that object lives. Throws EBadGuardedPtr when the
    // object's word already counts the most pointers it can.
    GuardedPtr(T* object) {  // NOLINT: implicit like a raw pointer
        if (object != nullptr) {
            GuardWord* word = static_cast<GuardedObject*>(object)->guardWord();
            guard::count(word);
            guard_ = word;
            target_ = object;
        }
    }

    // A pointer that always reads as object, watching nothing (a slot with
    // no receiver, for instance).
    static GuardedPtr unwatched(T* object) noexcept {
        GuardedPtr result;
        result.guard_ = guard::unwatchedMark();
        result.target_ = object;
        return result;
    }

    // A copy counts the word even when the target died, and reads null then.
    GuardedPtr(const GuardedPtr& other) { take(other); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    GuardedPtr(const GuardedPtr<U>& other) {
        take(other);
    }

    GuardedPtr(GuardedPtr&& other) noexcept
        : guard_(std::exchange(other.guard_, nullptr)), target_(std::exchange(other.target_, nullptr)) {}

    ~GuardedPtr() { guard::release(guard_); }

    // On a full word the destination is left empty.
    GuardedPtr& operator=(const GuardedPtr& other) {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }

    GuardedPtr& operator=(GuardedPtr&& other) noexcept {
        if (this != &other) {
            guard::release(guard_);
            guard_ = std::exchange(other.guard_, nullptr);
            target_ = std::exchange(other.target_, nullptr);
        }
        return *this;
    }

    // Pointing at the object already read changes no count; a throw leaves
    // the pointer as it was.
    GuardedPtr& operator=(T* object) {
        if (get() != object) {
            *this = GuardedPtr(object);
        }
        return *this;
    }

    void reset() noexcept {
        guard::release(guard_);
        guard_ = nullptr;
        target_ = nullptr;
    }

    T* get() const noexcept { return guard::isLive(guard_) ? target_ : nullptr; }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }

    // The counted word, or null/the unwatched mark (for inspection).
    const GuardWord* guardWord() const noexcept { return guard_; }

    friend bool operator==(const GuardedPtr& a, const GuardedPtr& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const GuardedPtr& a, const T* b) noexcept { return a.get() == b; }
    friend bool operator==(const GuardedPtr& a, std::nullptr_t) noexcept { return a.get() == nullptr; }

private:
    // Keeps the target only if it lived when counted: a dead target's address
    // is not carried on, nor converted (a virtual base is read from the object).
    template <class U>
    void take(const GuardedPtr<U>& other) {
        const bool live = guard::count(other.guard_);
        guard_ = other.guard_;
// g++ 12 cannot see that live is false once the target was deleted.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
        target_ = live ? static_cast<T*>(other.target_) : nullptr;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }

    GuardWord* guard_ = nullptr;
    T* target_ = nullptr;
};

// Watching costs one 4-byte word per object and two machine words per pointer.
static_assert(sizeof(GuardWord) == 4 && GuardWord::is_always_lock_free);
static_assert(sizeof(GuardedPtr<GuardedObject>) == 2 * sizeof(void*));

// A GuardedPtr that also owns one reference on its target while the target
// lives; it survives the target being destroyed by other means.
template <class T>
class RefCountedGuardedPtr {
public:
    RefCountedGuardedPtr() noexcept = default;

    // The object lives (as GuardedPtr trusts), so the pointer reads as it.
    RefCountedGuardedPtr(T* object) : ptr_(object) {  // NOLINT: implicit like a raw pointer
        if (object != nullptr) {
            static_cast<RefCountedGuardedObject*>(object)->addRef();
        }
    }

    // A copy of a pointer whose target died is empty.
    RefCountedGuardedPtr(const RefCountedGuardedPtr& other) : RefCountedGuardedPtr(other.get()) {}

    RefCountedGuardedPtr(RefCountedGuardedPtr&& other) noexcept : ptr_(std::move(other.ptr_)) {}

    ~RefCountedGuardedPtr() { releaseTarget(); }

    RefCountedGuardedPtr& operator=(const RefCountedGuardedPtr& other) {
        if (this != &other) {
            *this = RefCountedGuardedPtr(other);
        }
        return *this;
    }

    // The old target's reference goes back only after this pointer holds
    // its new value, so the old target's destructor already sees it.
    RefCountedGuardedPtr& operator=(RefCountedGuardedPtr&& other) noexcept {
        if (this != &other) {
            T* old = ptr_.get();
            ptr_ = std::move(other.ptr_);
            if (old != nullptr) {
                static_cast<RefCountedGuardedObject*>(old)->releaseRef();
            }
        }
        return *this;
    }

    void reset() noexcept { releaseTarget(); }

    T* get() const noexcept { return ptr_.get(); }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    const GuardWord* guardWord() const noexcept { return ptr_.guardWord(); }

    friend bool operator==(const RefCountedGuardedPtr& a, const T* b) noexcept { return a.get() == b; }
    friend bool operator==(const RefCountedGuardedPtr& a, std::nullptr_t) noexcept { return a.get() == nullptr; }

private:
    // Gives back the reference (deleting the target at zero, which marks
    // the word dead), then this pointer's unit of the word; leaves it empty.
    void releaseTarget() noexcept {
        if (T* target = ptr_.get()) {
            static_cast<RefCountedGuardedObject*>(target)->releaseRef();
        }
        ptr_.reset();
    }

    GuardedPtr<T> ptr_;
};

}  // namespace vorn
