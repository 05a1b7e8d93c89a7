// The library's inner model: sessions own their items (never freed before the
// session ends, so handles stay valid), items own their groups and values.
#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "platform/tavolin5/tv5_values.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tv5 {
enum class ItemState : uint8_t { Attached, Detached, Deleted };
}  // namespace tv5

struct TV5_GroupRec {
    TV5_ItemRec* parent = nullptr;
    uint16_t tid = 0;
    std::vector<TV5_ItemRec*> items;
};

namespace tv5 {
// The child groups of an item, made with its first child. Groups are never
// freed before the session ends, so their handles stay valid.
struct Children {
    std::vector<TV5_GroupRec*> order;                  // the non-empty groups, in order
    std::vector<std::unique_ptr<TV5_GroupRec>> owned;  // every group, emptied ones too
};
}  // namespace tv5

struct TV5_ItemRec {
    TV5_SessionRec* session = nullptr;
    TV5_ItemRec* parent = nullptr;
    TV5_GroupRec* group = nullptr;  // the group holding it while attached
    std::unique_ptr<tv5::Children> children;
    tv5::ValueList values;  // ascending VID
    void* client = nullptr;
    uint32_t index = 0;  // its index in its group
    uint16_t tid = 0;
    tv5::ItemState state = tv5::ItemState::Attached;
};

namespace tv5 {
// Items of a session in chunks that never move, growing from small to large,
// with the value blocks of the items a read of a store makes.
class ItemPool {
public:
    // Room for count more items, so that making them cannot fail.
    void reserve(size_t count);
    TV5_ItemRec& emplace_back();
    BlockArena& blocks() { return blocks_; }

private:
    BlockArena blocks_;  // outlives the items, whose blocks it may hold
    std::vector<std::unique_ptr<TV5_ItemRec[]>> chunks_;
    size_t used_ = 0;
    size_t capacity_ = 0;
};
}  // namespace tv5

struct TV5_StreamRec {
    TV5_SessionRec* session = nullptr;
};

struct TV5_SessionRec {
    std::atomic<int32_t> references{0};
    std::vector<std::unique_ptr<tv5::ItemPool>> pools;
    TV5_ItemRec* root = nullptr;
    // The last failure; streams of other threads report theirs here too.
    std::mutex errorMutex;
    int32_t lastError = TV5_OK;
    std::string lastErrorText;
    bool undoEnabled = true;
    std::optional<TV5_UNDO_HOOK> hook;
    std::map<int32_t, TV5_ItemRec*> bookmarks;
    int32_t nextBookmark = 0;
    std::vector<std::unique_ptr<TV5_StreamRec>> streams;
    std::shared_ptr<tv5::DiskFile> disk;  // the file values may still lie in
    uint64_t generation = 0;              // grows with every change; invalidates the caches
    // The image measured by the last TV5_saveSize, taken by the TV5_save that follows.
    std::shared_ptr<const void> measuredImage;
    uint64_t measuredGeneration = UINT64_MAX;
    struct ReferenceCache {
        uint64_t generation = UINT64_MAX;
        std::unordered_map<uint32_t, std::unordered_map<std::string, TV5_ItemRec*>> byTidVid;
    } referenceCache;
};

namespace tv5 {

using Item = TV5_ItemRec;
using Group = TV5_GroupRec;
using Session = TV5_SessionRec;

// Item storage.
ItemPool& newPool(Session& session);
Item& newItem(ItemPool& pool, Session& session, uint16_t tid);
Item& newRoot(Session& session);

// Tree structure.
bool isDetached(const Item& item);
// The non-empty child groups, in order.
inline const std::vector<Group*> noGroups;
inline const std::vector<Group*>& groupsOf(const Item& item) {
    return item.children ? item.children->order : noGroups;
}
Group* findGroup(const Item& item, uint16_t tid);
Group& groupFor(Item& item, uint16_t tid);
// The group of the TID with room for count more items: attaching them cannot fail.
Group& roomFor(Item& parent, uint16_t tid, size_t count);
void attach(Item& item, Item& parent);  // last of its TID
void attach(Item& item, Group& group);  // last of the group
void unlink(Item& item);
void moveInGroup(Item& item, uint32_t newIndex);
// Deletes without allocating, so that it cannot fail halfway.
void deleteSubtree(Item& item);
// A deep copy made in session (not attached yet): TV5_OK, or the failure of
// reading a value on disk.
int32_t copySubtree(const Item& source, Session& session, Item*& copy);

// Preorder walk of the attached items below (and with) item; the visitor answers
// false to stop. Children of a visited item are walked in group order.
template <class Visit>
bool walk(Item& item, Visit&& visit) {
    struct Frame {
        Item* item;
        size_t group;
        size_t index;
    };
    if (!visit(item))
        return false;
    std::vector<Frame> stack{{&item, 0, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const auto& groups = groupsOf(*top.item);
        if (top.group >= groups.size()) {
            stack.pop_back();
            continue;
        }
        Group* group = groups[top.group];
        if (top.index >= group->items.size()) {
            ++top.group;
            top.index = 0;
            continue;
        }
        Item* child = group->items[top.index++];
        if (!visit(*child))
            return false;
        stack.push_back({child, 0, 0});
    }
    return true;
}

void touch(Session& session);

}  // namespace tv5
