#include "vorn/json/vorn_jsontreebuilder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace vorn {

namespace {

// A fingerprint of a key: equal keys have equal hashes, so keys whose hashes
// all differ are all different.
std::uint64_t keyHash(std::string_view key) {
    std::uint64_t hash = 0x9E3779B97F4A7C15u * (key.size() + 1);
    const char* p = key.data();
    std::size_t left = key.size();
    for (; left >= 8; left -= 8, p += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
        hash ^= hash >> 32;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, left);
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53u;
    return hash ^ (hash >> 29);
}

}  // namespace

bool JsonTreeBuilder::begin(bool object, std::int32_t position) {
    if (frames_.empty()) {
        if (rootTaken_) {
            return false;
        }
        rootTaken_ = true;
    } else if (frames_.back().object) {
        if (!keyPending_) {
            return false;
        }
        keyPending_ = false;
    }
    frames_.push_back(Frame{object ? members_.size() : items_.size(), position, object});
    return true;
}

bool JsonTreeBuilder::key(std::string_view name) {
    if (frames_.empty() || !frames_.back().object || keyPending_) {
        return false;
    }
    members_.push_back(JsonMember{JsonKey(name, &arena_), JsonValue()});
    keyHashes_.push_back(keyHash(name));
    keyPending_ = true;
    return true;
}

bool JsonTreeBuilder::end() {
    if (frames_.empty()) {
        return false;
    }
    close();
    return true;
}

void JsonTreeBuilder::close() {
    const Frame frame = frames_.back();
    frames_.pop_back();
    keyPending_ = false;
    JsonValue container = frame.object ? JsonValue(takeMembers(frame.start)) : JsonValue(takeItems(frame.start));
    container.setPosition(frame.position);
    if (frames_.empty()) {
        root_ = std::move(container);
    } else if (frames_.back().object) {
        members_.back().value = std::move(container);
    } else {
        items_.push_back(std::move(container));
    }
}

JsonArray JsonTreeBuilder::takeItems(std::size_t start) {
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(start);
    JsonArray items = JsonArray::takeFrom(first, items_.end(), &arena_);
    items_.erase(first, items_.end());
    return items;
}

// Whether two keys from start on may be equal; false only when all differ.
bool JsonTreeBuilder::mayRepeat(std::size_t start) {
    const auto first = keyHashes_.begin() + static_cast<std::ptrdiff_t>(start);
    const auto count = static_cast<std::size_t>(keyHashes_.end() - first);
    if (count < 2) {
        return false;
    }
    if (count <= 16) {
        // One bit per key: no bit taken twice, no two hashes alike.
        std::uint64_t seen = 0;
        bool shared = false;
        for (auto hash = first; hash != keyHashes_.end(); ++hash) {
            const std::uint64_t bit = std::uint64_t{1} << (*hash >> 58);
            shared |= (seen & bit) != 0;
            seen |= bit;
        }
        if (!shared) {
            return false;
        }
    }
    sorted_.assign(first, keyHashes_.end());
    std::sort(sorted_.begin(), sorted_.end());
    return std::adjacent_find(sorted_.begin(), sorted_.end()) != sorted_.end();
}

JsonObject JsonTreeBuilder::takeMembers(std::size_t start) {
    const auto first = members_.begin() + static_cast<std::ptrdiff_t>(start);
    JsonObject::Members members;
    if (!mayRepeat(start)) {
        members = JsonObject::Members::takeFrom(first, members_.end(), &arena_);
    } else {
        // The first member of a key takes the value of its last one.
        std::unordered_map<std::string_view, std::size_t> places;
        for (auto member = first; member != members_.end(); ++member) {
            const auto [place, added] = places.emplace(member->key.view(), members.size());
            if (added) {
                members.push_back(JsonMember{JsonKey(member->key.view(), &arena_), std::move(member->value)});
            } else {
                members[place->second].value = std::move(member->value);
            }
        }
    }
    members_.erase(first, members_.end());
    keyHashes_.resize(start);
    return JsonObject(std::move(members));
}

void JsonTreeBuilder::finish(JsonValue& root) {
    while (!frames_.empty()) {
        close();
    }
    root = std::move(root_);
    rootTaken_ = false;
}

}  // namespace vorn
