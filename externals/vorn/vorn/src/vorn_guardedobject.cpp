#include "vorn_guardedobject.h"

#include "vorn_exception.h"

namespace vorn {

void guard::count(GuardWord* word) {
    if (!isCountable(word)) {
        return;
    }
    if ((word->load(std::memory_order_relaxed) & countMask) == countMask) {
        throw EBadGuardedPtr();
    }
    word->fetch_add(1, std::memory_order_relaxed);
}

GuardWord* GuardedObject::guardWord() {
    GuardWord* word = guard_.load(std::memory_order_acquire);
    if (word != nullptr) {
        return word;
    }
    auto* fresh = new GuardWord(guard::aliveBit);
    if (guard_.compare_exchange_strong(word, fresh, std::memory_order_acq_rel, std::memory_order_acquire)) {
        return fresh;
    }
    // Another thread installed its word first; word now holds that one.
    delete fresh;
    return word;
}

GuardedObject::~GuardedObject() {
    GuardWord* word = guard_.load(std::memory_order_acquire);
    if (!guard::isCountable(word)) {
        return;
    }
    std::uint32_t value = word->load(std::memory_order_relaxed);
    while (!word->compare_exchange_weak(value, value & ~guard::aliveBit, std::memory_order_acq_rel,
                                        std::memory_order_relaxed)) {
    }
    if ((value & ~guard::aliveBit) == 0) {
        delete word;
    }
}

}  // namespace vorn
