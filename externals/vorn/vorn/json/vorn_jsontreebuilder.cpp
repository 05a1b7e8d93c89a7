#include "vorn/json/vorn_jsontreebuilder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace vorn {

namespace {

template <class Word>
std::uint64_t load(const char* p) {
    Word word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The bytes after the last whole word, in loads of fixed size: copied byte by
// byte into a word, they would be read back before the processor can.
std::uint64_t tailWord(std::string_view key) {
    const std::size_t left = key.size() % 8;
    const char* const end = key.data() + key.size();
    if (left == 0) {
        return 0;
    }
    if (key.size() >= 8) {
        return load<std::uint64_t>(end - 8);  // overlapping the last whole word
    }
    if (left >= 4) {
        return load<std::uint32_t>(key.data()) | load<std::uint32_t>(end - 4) << 32;
    }
    return load<std::uint8_t>(key.data()) << 16 | load<std::uint8_t>(key.data() + left / 2) << 8 |
           load<std::uint8_t>(end - 1);
}

// A fingerprint of a key: equal keys have equal hashes, so keys whose hashes
// all differ are all different.
std::uint64_t keyHash(std::string_view key) {
    std::uint64_t hash = 0x9E3779B97F4A7C15u * (key.size() + 1);
    const char* p = key.data();
    for (std::size_t left = key.size(); left >= 8; left -= 8, p += 8) {
        hash = (hash ^ load<std::uint64_t>(p)) * 0xFF51AFD7ED558CCDu;
        hash ^= hash >> 32;
    }
    hash = (hash ^ tailWord(key)) * 0xC4CEB9FE1A85EC53u;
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
    members_.push([&] { return JsonMember{JsonKey(name, &arena_), JsonValue()}; });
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
        items_.emplace_back(std::move(container));
    }
}

JsonArray JsonTreeBuilder::takeItems(std::size_t start) {
    JsonArray items = JsonArray::relocate(items_.at(start), items_.size() - start, &arena_);
    items_.forgetTo(start);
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
    std::size_t end = members_.size();
    if (mayRepeat(start)) {
        // The first member of a key takes the value of its last one; the
        // members close up behind it.
        std::unordered_map<std::string_view, std::size_t> places;
        end = start;
        for (std::size_t i = start; i < members_.size(); ++i) {
            JsonMember& member = *members_.at(i);
            const auto place = places.find(member.key.view());
            if (place != places.end()) {
                members_.at(place->second)->value = std::move(member.value);
                continue;
            }
            if (end != i) {
                *members_.at(end) = std::move(member);
            }
            places.emplace(members_.at(end)->key.view(), end);
            ++end;
        }
        members_.popTo(end);
    }
    JsonObject::Members members = JsonObject::Members::relocate(members_.at(start), end - start, &arena_);
    members_.forgetTo(start);
    keyHashes_.resize(start);
    return JsonObject(std::move(members));
}

void JsonTreeBuilder::finish(JsonValue& root) {
    while (!frames_.empty()) {
        close();
    }
    arena_.endTree();
    root = std::move(root_);
    if (!foreign_) {
        root.seal();
    }
    rootTaken_ = false;
    foreign_ = false;
}

void JsonTreeBuilder::discard() {
    frames_.clear();
    items_.popTo(0);
    members_.popTo(0);
    keyHashes_.clear();
    root_.clear();
    arena_.endTree();
    rootTaken_ = false;
    keyPending_ = false;
    foreign_ = false;
}

JsonTreeBuilder& threadTreeBuilder() {
    thread_local JsonTreeBuilder builder;
    return builder;
}

}  // namespace vorn
