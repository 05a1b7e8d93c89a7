#include "vorn/signal/vorn_guardedobject.h"

#include "vorn/base/vorn_exception.h"

namespace vorn {

void guard::throwCountFull() {
    throw EBadGuardedPtr();
}

GuardWord* GuardedObject::makeGuardWord() {
    GuardWord* word = nullptr;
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
    // One atomic update: the pointers' count comes back with the old value.
    const std::uint32_t value = word->fetch_and(~guard::aliveBit, std::memory_order_acq_rel);
    if ((value & ~guard::aliveBit) == 0) {
        delete word;
    }
}

}  // namespace vorn
