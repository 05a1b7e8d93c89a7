#include "platform/tavolin5/tv5_model.h"

#include <algorithm>

namespace tv5 {

void ItemPool::reserve(size_t count) {
    if (capacity_ - used_ >= count)
        return;
    const size_t capacity = std::max(count, std::clamp<size_t>(capacity_ * 2, 16, 4096));
    chunks_.reserve(chunks_.size() + 1);
    chunks_.push_back(std::make_unique<Item[]>(capacity));
    capacity_ = capacity;
    used_ = 0;
}

Item& ItemPool::emplace_back() {
    reserve(1);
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
    if (!item.children)
        return nullptr;
    for (const auto& group : item.children->owned) {
        if (group->tid == tid)
            return group.get();
    }
    return nullptr;
}

Group& groupFor(Item& item, uint16_t tid) {
    if (Group* group = findGroup(item, tid))
        return *group;
    if (!item.children)
        item.children = std::make_unique<Children>();
    auto group = std::make_unique<Group>();
    group->parent = &item;
    group->tid = tid;
    // Room in the order too, so that attaching the first child cannot fail.
    item.children->order.reserve(item.children->owned.size() + 1);
    item.children->owned.push_back(std::move(group));
    return *item.children->owned.back();
}

Group& roomFor(Item& parent, uint16_t tid, size_t count) {
    Group& group = groupFor(parent, tid);
    const size_t needed = group.items.size() + count;
    if (needed > group.items.capacity())
        group.items.reserve(std::max(needed, group.items.capacity() * 2));
    return group;
}

void attach(Item& item, Item& parent) {
    attach(item, groupFor(parent, item.tid));
}

void attach(Item& item, Group& group) {
    if (group.items.empty())
        group.parent->children->order.push_back(&group);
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
        auto& order = group->parent->children->order;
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
    // Depth first from the last child, taking each deleted child off its group.
    Item* at = &item;
    while (true) {
        const auto& order = groupsOf(*at);
        if (!order.empty()) {
            at = order.back()->items.back();
            continue;
        }
        at->values.clear();
        at->state = ItemState::Deleted;
        if (at == &item)
            return;
        Group& group = *at->group;
        group.items.pop_back();
        at->group = nullptr;
        if (group.items.empty()) {
            std::vector<Item*>().swap(group.items);
            group.parent->children->order.pop_back();
        }
        at = group.parent;
    }
}

int32_t copySubtree(const Item& source, Session& session, Item*& copy) {
    ItemPool& pool = session.pools.empty() ? newPool(session) : *session.pools.back();
    Item& top = newItem(pool, session, source.tid);
    top.state = ItemState::Detached;
    std::vector<std::pair<const Item*, Item*>> pending{{&source, &top}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        if (const int32_t status = to->values.copyFrom(from->values); status != TV5_OK) {
            deleteSubtree(top);
            return status;
        }
        for (const Group* group : groupsOf(*from)) {
            for (const Item* child : group->items) {
                Item& made = newItem(pool, session, child->tid);
                attach(made, *to);
                pending.emplace_back(child, &made);
            }
        }
    }
    copy = &top;
    return TV5_OK;
}

void touch(Session& session) {
    ++session.generation;
}

}  // namespace tv5
