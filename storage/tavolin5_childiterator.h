#pragma once

#include "platform/tavolin5/tavolin5.h"

#include <cstdint>

namespace tavolin5 {

// Walks the children of one TID of an item, as many as there were when the
// iterator was made; a missing or detached child ends the walk for good.
class ChildIterator {
public:
    ChildIterator(TV5_ITEM parent, TV5_TID tid);

    // The next child, or null at the end.
    TV5_ITEM next();
    // A copy started over and advanced once: its current child is the first.
    ChildIterator begin() const;
    TV5_ITEM current() const { return current_; }
    // Deletes the child returned last; the next step returns the one after it.
    void erase();

private:
    TV5_ITEM parent_;
    TV5_ITEM current_ = nullptr;
    TV5_TID tid_;
    uint32_t count_;  // 32 bits: a group may hold more than 65535 children
    int32_t index_ = -1;
};

}  // namespace tavolin5
