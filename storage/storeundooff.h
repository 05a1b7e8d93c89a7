#pragma once

#include "platform/tavolin5/tavolin5.h"

namespace tavolin5 {

// Switches a store's own undo recording off for the scope and restores the
// state it found at the end.
class StoreUndoOff {
public:
    explicit StoreUndoOff(TV5_SESSION session);
    ~StoreUndoOff();
    StoreUndoOff(const StoreUndoOff&) = delete;
    StoreUndoOff& operator=(const StoreUndoOff&) = delete;

private:
    TV5_SESSION session_;
    bool wasEnabled_;
};

}  // namespace tavolin5
