#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "vorn/json/vorn_jsonvalue.h"

namespace vorn {

// Builds a JsonValue tree from a reader's structure steps. The items of open
// containers wait on one stack until their container ends, which takes them
// in one allocation of the right size. A key that repeats in an object keeps
// the place of its first member and takes the last value, as most JSON
// readers do. Each step answers false when it does not fit (a key outside an
// object, a value after the document's value).
class JsonTreeBuilder {
public:
    bool beginObject(std::int32_t position = 0) { return begin(true, position); }
    bool beginArray(std::int32_t position = 0) { return begin(false, position); }
    bool end();
    bool key(std::string_view name);
    // Places the value made of scalar (anything a JsonValue is made of, a
    // JsonValue too), with its position.
    template <class T>
    bool put(T&& scalar, std::int32_t position = 0);

    // Whether the document's value has been read whole.
    bool complete() const { return rootTaken_ && frames_.empty(); }

    // Hands the document to root: all of it, or what was read before the
    // reader stopped, with the open containers closed (a key that got no
    // value keeps a value of type None). The builder is empty again after.
    void finish(JsonValue& root);

private:
    struct Frame {
        std::size_t start;  // of its items or members on the stacks
        std::int32_t position;
        bool object;
    };

    bool begin(bool object, std::int32_t position);
    template <class T>
    JsonValue& made(JsonValue& place, T&& scalar);
    void close();
    JsonArray takeItems(std::size_t start);
    JsonObject takeMembers(std::size_t start);
    bool mayRepeat(std::size_t start);

    std::vector<Frame> frames_;
    std::vector<JsonValue> items_;
    std::vector<JsonMember> members_;
    std::vector<std::uint64_t> keyHashes_;  // one for each of members_
    std::vector<std::uint64_t> sorted_;     // scratch of mayRepeat
    JsonArena arena_;
    JsonValue root_;
    bool rootTaken_ = false;
    bool keyPending_ = false;  // the last member waits for its value
};

template <class T>
bool JsonTreeBuilder::put(T&& scalar, std::int32_t position) {
    if (!frames_.empty() && !frames_.back().object) {
        if constexpr (std::is_same_v<std::decay_t<T>, std::string_view>) {
            items_.emplace_back(scalar, arena_).setPosition(position);
        } else {
            items_.emplace_back(std::forward<T>(scalar)).setPosition(position);
        }
        return true;
    }
    JsonValue* place = nullptr;
    if (frames_.empty()) {
        place = rootTaken_ ? nullptr : &root_;
        rootTaken_ = true;
    } else if (keyPending_) {
        place = &members_.back().value;
        keyPending_ = false;
    }
    if (place == nullptr) {
        return false;
    }
    made(*place, std::forward<T>(scalar)).setPosition(position);
    return true;
}

// Long texts take their blocks from the tree's arena.
template <class T>
JsonValue& JsonTreeBuilder::made(JsonValue& place, T&& scalar) {
    if constexpr (std::is_same_v<std::decay_t<T>, std::string_view>) {
        place = JsonValue(scalar, arena_);
    } else {
        place = JsonValue(std::forward<T>(scalar));
    }
    return place;
}

}  // namespace vorn
