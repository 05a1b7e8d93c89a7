#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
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
    // Drops what was read; the builder is empty again after.
    void discard();

private:
    // A stack whose top items can leave as bytes into a container's block
    // (see JsonSequence::relocate), after which it forgets them.
    template <class T>
    class Stack {
    public:
        Stack() = default;
        Stack(const Stack&) = delete;
        Stack& operator=(const Stack&) = delete;
        ~Stack() {
            popTo(0);
            std::free(items_);
        }

        std::size_t size() const { return size_; }
        T* at(std::size_t index) { return items_ + index; }
        T& back() { return items_[size_ - 1]; }
        // The item make returns, made in its place; make may not refer to
        // an item of the stack.
        template <class Make>
        T& push(Make&& make) {
            T* item = new (room()) T(std::forward<Make>(make)());
            ++size_;
            return *item;
        }
        template <class... Args>
        T& emplace_back(Args&&... args) {
            return push([&] { return T(std::forward<Args>(args)...); });
        }
        // Destroys the items from count on.
        void popTo(std::size_t count) noexcept;
        // Forgets the items from count on, which were relocated.
        void forgetTo(std::size_t count) noexcept { size_ = count; }

    private:
        // Where the next item goes.
        T* room();

        T* items_ = nullptr;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };

    struct Frame {
        std::size_t start;  // of its items or members on the stacks
        std::int32_t position;
        bool object;
    };

    bool begin(bool object, std::int32_t position);
    void close();
    JsonArray takeItems(std::size_t start);
    JsonObject takeMembers(std::size_t start);
    bool mayRepeat(std::size_t start);

    std::vector<Frame> frames_;
    Stack<JsonValue> items_;
    Stack<JsonMember> members_;
    std::vector<std::uint64_t> keyHashes_;  // one for each of members_
    std::vector<std::uint64_t> sorted_;     // scratch of mayRepeat
    JsonArena arena_;
    JsonValue root_;
    bool rootTaken_ = false;
    bool keyPending_ = false;  // the last member waits for its value
    bool foreign_ = false;     // a value with a block of its own was put
};

// The calling thread's builder, empty, whose stacks and arena keep their
// memory from one whole-text read to the next; read(builder) runs with it,
// and the builder is left empty whatever read does.
JsonTreeBuilder& threadTreeBuilder();

template <class Read>
decltype(auto) withThreadTreeBuilder(Read&& read) {
    struct Discard {
        JsonTreeBuilder& tree;
        ~Discard() { tree.discard(); }
    } discard{threadTreeBuilder()};
    return std::forward<Read>(read)(discard.tree);
}

template <class T>
T* JsonTreeBuilder::Stack<T>::room() {
    if (size_ == capacity_) {
        const std::size_t capacity = std::max<std::size_t>(2 * capacity_, 64);
        // Items are moved as bytes, as relocate does.
        void* grown = std::realloc(static_cast<void*>(items_), capacity * sizeof(T));
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        items_ = static_cast<T*>(grown);
        capacity_ = capacity;
    }
    return items_ + size_;
}

template <class T>
void JsonTreeBuilder::Stack<T>::popTo(std::size_t count) noexcept {
    for (std::size_t i = count; i < size_; ++i) {
        items_[i].~T();
    }
    size_ = std::min(size_, count);
}

// Long texts take their blocks from the tree's arena.
template <class T>
bool JsonTreeBuilder::put(T&& scalar, std::int32_t position) {
    if constexpr (std::is_same_v<std::decay_t<T>, JsonValue>) {
        foreign_ = foreign_ || scalar.holds();
    }
    const auto make = [&] {
        if constexpr (std::is_same_v<std::decay_t<T>, std::string_view>) {
            return JsonValue(scalar, arena_);
        } else {
            return JsonValue(std::forward<T>(scalar));
        }
    };
    if (!frames_.empty() && !frames_.back().object) {
        items_.push(make).setPosition(position);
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
    // The place holds no value yet (type None, nothing to free): the value
    // is made in it.
    (new (place) JsonValue(make()))->setPosition(position);
    return true;
}

}  // namespace vorn
