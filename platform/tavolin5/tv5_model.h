// The library's inner model: sessions own their items (never freed before the
// session ends, so handles stay valid), items own their groups and values.
#pragma once

#include "platform/tavolin5/tavolin5.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tv5 {

// A store file kept open for the values left in it.
struct DiskFile {
    explicit DiskFile(int descriptor) : fd(descriptor) {}
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;
    bool read(uint64_t offset, void* buffer, uint64_t size) const;
    int fd;
};

enum class ItemState : uint8_t { Attached, Detached, Deleted };

}  // namespace tv5

namespace tv5 {
// Where a value left in its store file lies.
struct DiskPlace {
    std::shared_ptr<DiskFile> file;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t crc = 0;
};
}  // namespace tv5

struct TV5_ValueRec {
    uint16_t vid = 0;
    std::string bytes;                     // the value, when in memory
    std::unique_ptr<tv5::DiskPlace> disk;  // else where it lies

    bool onDisk() const { return disk != nullptr; }
    uint64_t size() const { return disk ? disk->size : bytes.size(); }
};

struct TV5_GroupRec {
    TV5_ItemRec* parent = nullptr;
    uint16_t tid = 0;
    std::vector<TV5_ItemRec*> items;
};

struct TV5_ItemRec {
    TV5_SessionRec* session = nullptr;
    TV5_ItemRec* parent = nullptr;
    TV5_GroupRec* group = nullptr;  // the group holding it while attached
    uint32_t index = 0;             // its index there
    uint16_t tid = 0;
    tv5::ItemState state = tv5::ItemState::Attached;
    std::vector<TV5_ValueRec> values;   // ascending VID
    std::vector<TV5_GroupRec*> groups;  // the non-empty groups, in order
    std::vector<std::unique_ptr<TV5_GroupRec>> ownedGroups;
    void* client = nullptr;
};

namespace tv5 {
// Items of a session in chunks that never move, growing from small to large.
class ItemPool {
public:
    TV5_ItemRec& emplace_back();

private:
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
using Value = TV5_ValueRec;
using Session = TV5_SessionRec;

// Item storage.
ItemPool& newPool(Session& session);
Item& newItem(ItemPool& pool, Session& session, uint16_t tid);
Item& newRoot(Session& session);

// Tree structure.
bool isDetached(const Item& item);
Group* findGroup(const Item& item, uint16_t tid);
Group& groupFor(Item& item, uint16_t tid);
void attach(Item& item, Item& parent);  // last of its TID
void attach(Item& item, Group& group);  // last of the group
void unlink(Item& item);
void moveInGroup(Item& item, uint32_t newIndex);
void deleteSubtree(Item& item);
bool isAncestorOrSelf(const Item& ancestor, const Item& item);
// A deep copy made in session (not attached yet); false when a value on disk cannot be read.
Item* copySubtree(const Item& source, Session& session, std::string& error);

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
        if (top.group >= top.item->groups.size()) {
            stack.pop_back();
            continue;
        }
        Group* group = top.item->groups[top.group];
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

// Values.
Value* findValue(Item& item, uint16_t vid);
const Value* findValue(const Item& item, uint16_t vid);
Value& valueFor(Item& item, uint16_t vid);
bool removeValue(Item& item, uint16_t vid);
// The bytes of a value, read from disk when needed (the CRC checked).
bool loadBytes(const Value& value, std::string& out);
// Brings a value into memory.
bool moveToRam(Value& value);
// Part of a value; answers the bytes copied.
uint32_t readPart(const Value& value, uint64_t offset, void* buffer, uint32_t size);

void touch(Session& session);

}  // namespace tv5
