#pragma once

#include <atomic>
#include <cstdint>

namespace vorn {

// The guard word shared by a guarded object and every pointer watching it:
// bit 31 says the object lives, bits 0-30 count the watching pointers.
using GuardWord = std::atomic<std::uint32_t>;

namespace guard {

inline constexpr std::uint32_t aliveBit = 0x80000000u;
inline constexpr std::uint32_t countMask = 0x7FFFFFFFu;

// A guard address with all bits set: the target is not watched and always
// reads as itself; no word is counted, created or freed for it.
inline GuardWord* unwatchedMark() noexcept {
    return reinterpret_cast<GuardWord*>(~std::uintptr_t{0});
}

inline bool isCountable(const GuardWord* word) noexcept {
    return word != nullptr && word != unwatchedMark();
}

[[noreturn]] void throwCountFull();

// Counts one more pointer on word and tells whether its object lived then
// (as isLive); throws EBadGuardedPtr when the count is full.
inline bool count(GuardWord* word) {
    if (!isCountable(word)) {
        return word != nullptr;
    }
    if ((word->load(std::memory_order_relaxed) & countMask) == countMask) {
        throwCountFull();
    }
    return (word->fetch_add(1, std::memory_order_relaxed) & aliveBit) != 0;
}

// Gives back one pointer's unit; frees the word and nulls it when the object
// died and this was the last pointer.
inline void release(GuardWord*& word) noexcept {
    if (isCountable(word) && word->fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete word;
        word = nullptr;
    }
}

inline bool isLive(const GuardWord* word) noexcept {
    return word == unwatchedMark() || (word != nullptr && (word->load(std::memory_order_acquire) & aliveBit) != 0);
}

}  // namespace guard

// Base of objects that guarded pointers may watch. The guard word is made
// when the first pointer watches the object; the destructor marks it dead,
// so pointers read null afterwards without touching the object.
class GuardedObject {
public:
    GuardedObject() noexcept = default;
    // A copy is a new object: it is watched by nobody yet.
    GuardedObject(const GuardedObject&) noexcept {}
    GuardedObject& operator=(const GuardedObject&) noexcept { return *this; }
    virtual ~GuardedObject();

    // The object's guard word, made on first use (thread-safe).
    GuardWord* guardWord() {
        GuardWord* word = guard_.load(std::memory_order_acquire);
        return word != nullptr ? word : makeGuardWord();
    }
    // The guard word if one exists, else null (for inspection).
    const GuardWord* existingGuardWord() const noexcept { return guard_.load(std::memory_order_acquire); }

private:
    GuardWord* makeGuardWord();

    std::atomic<GuardWord*> guard_{nullptr};
};

// A guarded object that also carries an atomic reference count, held by
// RefCountedGuardedPtr; at zero references the object deletes itself.
class RefCountedGuardedObject : public GuardedObject {
public:
    RefCountedGuardedObject() noexcept = default;
    RefCountedGuardedObject(const RefCountedGuardedObject& other) noexcept : GuardedObject(other) {}
    RefCountedGuardedObject& operator=(const RefCountedGuardedObject&) noexcept { return *this; }

    void addRef() noexcept { refCount_.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference and deletes the object when it was the last one.
    void releaseRef() noexcept {
        if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
        }
    }
    std::int32_t refCount() const noexcept { return refCount_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> refCount_{0};
};

}  // namespace vorn
