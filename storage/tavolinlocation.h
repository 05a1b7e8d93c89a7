#pragma once

#include "storage/itempath.h"

#include <cstdint>
#include <memory>

namespace tavolin5 {

// The path of a store item from the root, as (type id, index) steps; the root's
// path is empty. The undo proxy keeps one object per distinct path, so commands
// compare locations by identity.
struct TavolinLocation {
    ItemPath steps;
};
using TavolinLocationPtr = std::shared_ptr<const TavolinLocation>;

// Children of one type id, first to last index inclusive. For a move, first is
// the old index and last the new one.
struct TavolinItemRange {
    uint16_t tid;
    uint32_t first;
    uint32_t last;
    bool operator==(const TavolinItemRange&) const = default;
};

// Told what a redo or undo of the proxy's commands changed.
class TavolinUndoListener {
public:
    virtual ~TavolinUndoListener() = default;
    virtual void valueChanged(const TavolinLocationPtr& location, uint16_t vid) = 0;
    virtual void itemsRemoved(const TavolinLocationPtr& parent, const TavolinItemRange& range) = 0;
    virtual void itemsInserted(const TavolinLocationPtr& parent, const TavolinItemRange& range) = 0;
    virtual void itemMoved(const TavolinLocationPtr& parent, const TavolinItemRange& range) = 0;
};

}  // namespace tavolin5
