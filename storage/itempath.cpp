#include "storage/itempath.h"

#include <xxhash.h>

namespace tavolin5 {

void itemPath(TV5_ITEM item, ItemPath& path) {
    path.clear();
    for (TV5_ITEM at = item; at; at = TV5_getParent(at)) {
        int32_t index = 0;
        const TV5_TID tid = TV5_getTid(at, &index);
        if (tid == 0) {
            break;
        }
        path.insert(path.begin(), ItemPathStep{tid, static_cast<uint32_t>(index)});
    }
}

TV5_ITEM resolveItemPath(TV5_SESSION session, const ItemPath& path) {
    TV5_ITEM item = TV5_getRoot(session);
    for (const ItemPathStep& step : path) {
        if (!item || step.index >= TV5_getItemCount(item, step.tid)) {
            return nullptr;
        }
        item = TV5_getItem(item, step.tid, step.index);
    }
    return item;
}

uint32_t itemPathHash(const ItemPath& path) {
    uint32_t hash = 0;
    for (const ItemPathStep& step : path) {
        const uint8_t tid[2] = {static_cast<uint8_t>(step.tid), static_cast<uint8_t>(step.tid >> 8)};
        const uint8_t index[4] = {static_cast<uint8_t>(step.index), static_cast<uint8_t>(step.index >> 8),
                                  static_cast<uint8_t>(step.index >> 16), static_cast<uint8_t>(step.index >> 24)};
        hash = XXH32(tid, sizeof tid, hash);
        hash = XXH32(index, sizeof index, hash);
    }
    return hash;
}

bool itemTreesEqual(TV5_ITEM first, TV5_ITEM second) {
    std::vector<uint16_t> tids(TV5_getTypeList(first, nullptr, 0));
    TV5_getTypeList(first, tids.data(), static_cast<uint32_t>(tids.size()));
    for (uint16_t tid : tids) {
        if (TV5_getItemCount(first, tid) != TV5_getItemCount(second, tid)) {
            return false;
        }
    }
    for (uint16_t tid : tids) {
        for (uint32_t i = TV5_getItemCount(first, tid); i-- > 0;) {
            TV5_ITEM left = TV5_getItem(first, tid, i);
            TV5_ITEM right = TV5_getItem(second, tid, i);
            if (!TV5_areValuesEqual(left, right) || !itemTreesEqual(left, right)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace tavolin5
