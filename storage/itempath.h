#pragma once

#include "platform/tavolin5/tavolin5.h"

#include <cstdint>
#include <vector>

namespace tavolin5 {

// The steps from a store's root to an item: (TID, index among that TID's children).
struct ItemPathStep {
    uint16_t tid;
    uint32_t index;
    bool operator==(const ItemPathStep&) const = default;
};
using ItemPath = std::vector<ItemPathStep>;

void itemPath(TV5_ITEM item, ItemPath& path);
// The item at the path below the session's root; null when a step is missing.
TV5_ITEM resolveItemPath(TV5_SESSION session, const ItemPath& path);
uint32_t itemPathHash(const ItemPath& path);

// Deep comparison of the children of two items (not their own values), over the
// child types of the first.
bool itemTreesEqual(TV5_ITEM first, TV5_ITEM second);

}  // namespace tavolin5
