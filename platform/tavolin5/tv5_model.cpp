#include "platform/tavolin5/tv5_model.h"

#include "platform/tavolin5/tv5_crc32.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tv5 {

DiskFile::~DiskFile() {
    ::close(fd);
}

bool DiskFile::read(uint64_t offset, void* buffer, uint64_t size) const {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        const size_t chunk = static_cast<size_t>(std::min<uint64_t>(size, 1u << 30));
        const ssize_t got = ::pread(fd, out, chunk, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += static_cast<uint64_t>(got);
        size -= static_cast<uint64_t>(got);
    }
    return true;
}

Item& ItemPool::emplace_back() {
    if (used_ == capacity_) {
        capacity_ = std::clamp<size_t>(capacity_ * 2, 16, 4096);
        chunks_.push_back(std::make_unique<Item[]>(capacity_));
        used_ = 0;
    }
    return chunks_.back()[used_++];
}

ItemPool& newPool(Session& session) {
    session.pools.push_back(std::make_unique<ItemPool>());
    return *session.pools.back();
}

Item& newItem(ItemPool& pool, Session& session, uint16_t tid) {
    Item& item = pool.emplace_back();
    item.session = &session;
    item.tid = tid;
    return item;
}

Item& newRoot(Session& session) {
    ItemPool& pool = session.pools.empty() ? newPool(session) : *session.pools.back();
    return newItem(pool, session, TV5_TID_ROOT);
}

bool isDetached(const Item& item) {
    for (const Item* at = &item; at; at = at->parent) {
        if (at->state != ItemState::Attached)
            return true;
        if (at->parent && !at->group)
            return true;
    }
    return false;
}

Group* findGroup(const Item& item, uint16_t tid) {
    for (const auto& group : item.ownedGroups) {
        if (group->tid == tid)
            return group.get();
    }
    return nullptr;
}

Group& groupFor(Item& item, uint16_t tid) {
    if (Group* group = findGroup(item, tid))
        return *group;
    auto group = std::make_unique<Group>();
    group->parent = &item;
    group->tid = tid;
    item.ownedGroups.push_back(std::move(group));
    return *item.ownedGroups.back();
}

void attach(Item& item, Item& parent) {
    attach(item, groupFor(parent, item.tid));
}

void attach(Item& item, Group& group) {
    if (group.items.empty())
        group.parent->groups.push_back(&group);
    item.parent = group.parent;
    item.group = &group;
    item.index = static_cast<uint32_t>(group.items.size());
    group.items.push_back(&item);
    item.state = ItemState::Attached;
}

static void renumber(Group& group, size_t from) {
    for (size_t i = from; i < group.items.size(); ++i)
        group.items[i]->index = static_cast<uint32_t>(i);
}

void unlink(Item& item) {
    Group* group = item.group;
    if (!group)
        return;
    group->items.erase(group->items.begin() + item.index);
    renumber(*group, item.index);
    if (group->items.empty()) {
        auto& order = group->parent->groups;
        order.erase(std::find(order.begin(), order.end(), group));
    }
    item.group = nullptr;
    item.index = 0;
}

void moveInGroup(Item& item, uint32_t newIndex) {
    Group& group = *item.group;
    const size_t last = group.items.size() - 1;
    const size_t to = std::min<size_t>(newIndex, last);
    const size_t from = item.index;
    if (to == from)
        return;
    if (to < from)
        std::rotate(group.items.begin() + to, group.items.begin() + from, group.items.begin() + from + 1);
    else
        std::rotate(group.items.begin() + from, group.items.begin() + from + 1, group.items.begin() + to + 1);
    renumber(group, std::min(from, to));
}

void deleteSubtree(Item& item) {
    unlink(item);
    std::vector<Item*> pending{&item};
    while (!pending.empty()) {
        Item* at = pending.back();
        pending.pop_back();
        for (Group* group : at->groups) {
            for (Item* child : group->items) {
                child->group = nullptr;
                pending.push_back(child);
            }
            group->items.clear();
        }
        at->groups.clear();
        at->values.clear();
        at->values.shrink_to_fit();
        at->state = ItemState::Deleted;
    }
}

bool isAncestorOrSelf(const Item& ancestor, const Item& item) {
    for (const Item* at = &item; at; at = at->parent) {
        if (at == &ancestor)
            return true;
    }
    return false;
}

static bool copyValuesInto(const Item& source, Item& target, std::string& error) {
    target.values.reserve(source.values.size());
    for (const Value& value : source.values) {
        Value copy;
        copy.vid = value.vid;
        if (!loadBytes(value, copy.bytes)) {
            error = "A value of the source store could not be read";
            return false;
        }
        target.values.push_back(std::move(copy));
    }
    return true;
}

Item* copySubtree(const Item& source, Session& session, std::string& error) {
    ItemPool& pool = session.pools.empty() ? newPool(session) : *session.pools.back();
    Item& top = newItem(pool, session, source.tid);
    top.state = ItemState::Detached;
    std::vector<std::pair<const Item*, Item*>> pending{{&source, &top}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        if (!copyValuesInto(*from, *to, error)) {
            deleteSubtree(top);
            return nullptr;
        }
        for (const Group* group : from->groups) {
            for (const Item* child : group->items) {
                Item& copy = newItem(pool, session, child->tid);
                attach(copy, *to);
                pending.emplace_back(child, &copy);
            }
        }
    }
    return &top;
}

template <class ItemT>
static auto valuePosition(ItemT& item, uint16_t vid) {
    return std::lower_bound(item.values.begin(), item.values.end(), vid,
                            [](const Value& value, uint16_t id) { return value.vid < id; });
}

Value* findValue(Item& item, uint16_t vid) {
    auto at = valuePosition(item, vid);
    return at != item.values.end() && at->vid == vid ? &*at : nullptr;
}

const Value* findValue(const Item& item, uint16_t vid) {
    auto at = valuePosition(item, vid);
    return at != item.values.end() && at->vid == vid ? &*at : nullptr;
}

Value& valueFor(Item& item, uint16_t vid) {
    auto at = valuePosition(item, vid);
    if (at != item.values.end() && at->vid == vid)
        return *at;
    // Items hold few values: grow by small steps rather than doubling.
    if (item.values.size() == item.values.capacity()) {
        const auto position = at - item.values.begin();
        item.values.reserve(item.values.size() + std::max<size_t>(4, item.values.size() / 2));
        at = item.values.begin() + position;
    }
    Value value;
    value.vid = vid;
    return *item.values.insert(at, std::move(value));
}

bool removeValue(Item& item, uint16_t vid) {
    auto at = valuePosition(item, vid);
    if (at == item.values.end() || at->vid != vid)
        return false;
    item.values.erase(at);
    return true;
}

bool loadBytes(const Value& value, std::string& out) {
    if (!value.onDisk()) {
        out = value.bytes;
        return true;
    }
    const DiskPlace& place = *value.disk;
    if (place.size > SIZE_MAX)
        return false;
    out.resize(static_cast<size_t>(place.size));
    if (!place.file->read(place.offset, out.data(), place.size))
        return false;
    return crc32(out.data(), out.size()) == place.crc;
}

bool moveToRam(Value& value) {
    if (!value.onDisk())
        return true;
    std::string bytes;
    if (!loadBytes(value, bytes))
        return false;
    value.bytes = std::move(bytes);
    value.disk.reset();
    return true;
}

uint32_t readPart(const Value& value, uint64_t offset, void* buffer, uint32_t size) {
    const uint64_t total = value.size();
    if (offset >= total || size == 0)
        return 0;
    const auto count = static_cast<uint32_t>(std::min<uint64_t>(size, total - offset));
    if (!value.onDisk()) {
        std::memcpy(buffer, value.bytes.data() + offset, count);
        return count;
    }
    return value.disk->file->read(value.disk->offset + offset, buffer, count) ? count : 0;
}

void touch(Session& session) {
    ++session.generation;
}

}  // namespace tv5
