#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "vorn/json/vorn_jsonnumber.h"

namespace vorn {

class JsonValue;
struct JsonMember;
struct JsonChunk;

// The heap blocks of payloads (long texts, the elements of arrays and
// objects) start with the chunk they lie in, null for one of their own.
struct JsonBlock {
    JsonChunk* chunk;
};

// Big chunks of memory that readers take the payload blocks of a tree from,
// one bump each instead of one allocation each. The chunks of one tree hold
// nothing else and are linked. A chunk is freed with the last block in it,
// from whichever thread, so a part kept after the rest of its tree is freed
// keeps its chunk; a tree that nobody changed since it was read is freed
// chunk by chunk, without visiting its values (see JsonValue).
class JsonArena {
public:
    JsonArena() = default;
    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;
    ~JsonArena() { endTree(); }

    // The tree is complete: its chunks are left to its blocks, and the next
    // block starts another tree.
    void endTree() noexcept;

    // A block of the size, its header set.
    JsonBlock* allocate(std::size_t bytes) {
        bytes = (bytes + alignment - 1) & ~(alignment - 1);
        if (static_cast<std::size_t>(end_ - next_) < bytes) {
            turnChunk(bytes);
        }
        ++handedOut_;
        auto* block = reinterpret_cast<JsonBlock*>(next_);
        next_ += bytes;
        block->chunk = chunk_;
        return block;
    }

    // Of every block, so that values and members lie aligned in them.
    static constexpr std::size_t alignment = 8;

private:
    // Moves on to a chunk with room for the bytes.
    void turnChunk(std::size_t bytes);

    static constexpr std::size_t firstSize = 4096;

    JsonChunk* chunk_ = nullptr;  // the last of the tree's chunks
    std::size_t handedOut_ = 0;   // blocks of the chunk
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextSize_ = firstSize;
};

// A block of the size from the arena, or of its own without one; release
// gives it back.
JsonBlock* allocateOwnJsonBlock(std::size_t bytes);
inline JsonBlock* allocateJsonBlock(std::size_t bytes, JsonArena* arena) {
    return arena != nullptr ? arena->allocate(bytes) : allocateOwnJsonBlock(bytes);
}
void releaseJsonBlock(JsonBlock* block) noexcept;

// The elements of a JSON array or object in one heap block that also holds
// their count and capacity, so the sequence is one pointer wide and a value
// holds it inline. Grows by half again, at least to the size needed; a
// failed allocation leaves it as it was.
template <class T>
class JsonSequence {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    JsonSequence() noexcept = default;
    JsonSequence(std::initializer_list<T> items);
    JsonSequence(const JsonSequence& other);
    JsonSequence& operator=(const JsonSequence& other);
    JsonSequence(JsonSequence&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    JsonSequence& operator=(JsonSequence&& other) noexcept;
    ~JsonSequence() { release(); }

    // Takes the count elements at first as they lie in memory into a
    // sequence of exactly that size, its block from the arena when there is
    // one. The caller then forgets them without destroying them: values,
    // keys and sequences hold no pointer into themselves, so their bytes may
    // move.
    static JsonSequence relocate(T* first, std::size_t count, JsonArena* arena = nullptr);

    std::size_t size() const { return block_ != nullptr ? block_->size : 0; }
    bool empty() const { return size() == 0; }
    T* begin() { return items(); }
    T* end() { return items() + size(); }
    const T* begin() const { return items(); }
    const T* end() const { return items() + size(); }
    T& operator[](std::size_t index) { return items()[index]; }
    const T& operator[](std::size_t index) const { return items()[index]; }
    T& back() { return items()[size() - 1]; }
    const T& back() const { return items()[size() - 1]; }

    void reserve(std::size_t capacity);
    void push_back(const T& item) { emplace_back(item); }
    void push_back(T&& item) { emplace_back(std::move(item)); }
    template <class... Args>
    T& emplace_back(Args&&... args);

    friend bool operator==(const JsonSequence& a, const JsonSequence& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) {
                return false;
            }
        }
        return true;
    }

private:
    friend class JsonValue;

    struct Block : JsonBlock {
        std::size_t size;
        std::size_t capacity;
    };

    // Gives up the block without destroying the elements, whose own blocks
    // the caller frees.
    JsonBlock* abandon() noexcept { return std::exchange(block_, nullptr); }

    T* items() const {
        return block_ != nullptr ? reinterpret_cast<T*>(reinterpret_cast<char*>(block_) + sizeof(Block)) : nullptr;
    }
    static Block* allocate(std::size_t capacity, JsonArena* arena = nullptr);
    // Moves the elements into a block of the capacity, which replaces this one.
    void regrow(std::size_t capacity);
    void release() noexcept;

    Block* block_ = nullptr;
};

using JsonArray = JsonSequence<JsonValue>;

// The key of an object member: UTF-8 bytes, NUL characters included; up to
// fifteen stand inline, a longer key has a block of its own or of a
// reader's arena. It reads as a std::string_view and converts to a
// std::string.
class JsonKey {
public:
    JsonKey() noexcept { bytes_[tagByte] = 0; }
    explicit JsonKey(std::string_view text, JsonArena* arena = nullptr) {
        if (text.size() < tagByte) {
            std::memcpy(bytes_, text.data(), text.size());
            bytes_[tagByte] = static_cast<char>(text.size());
        } else {
            hold(text, arena);
        }
    }
    explicit JsonKey(const char* text) : JsonKey(std::string_view(text)) {}
    JsonKey(const JsonKey& other) : JsonKey(other.view()) {}
    JsonKey& operator=(const JsonKey& other);
    // Moves copy the sixteen bytes; the source is left empty.
    JsonKey(JsonKey&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.bytes_[tagByte] = 0;
    }
    JsonKey& operator=(JsonKey&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.bytes_[tagByte] = 0;
        }
        return *this;
    }
    ~JsonKey() { release(); }

    std::string_view view() const {
        return held() ? std::string_view(reinterpret_cast<const char*>(held_.block + 1), held_.length)
                      : std::string_view(bytes_, static_cast<std::size_t>(bytes_[tagByte]));
    }
    operator std::string_view() const { return view(); }          // NOLINT: a key reads as its text
    operator std::string() const { return std::string(view()); }  // NOLINT

    friend bool operator==(const JsonKey& a, const JsonKey& b) { return a.view() == b.view(); }
    friend bool operator==(const JsonKey& a, std::string_view b) { return a.view() == b; }

private:
    friend class JsonValue;

    static constexpr std::size_t tagByte = 15;  // the inline length, or inBlock
    static constexpr char inBlock = static_cast<char>(0xFF);

    bool held() const { return bytes_[tagByte] == inBlock; }
    void hold(std::string_view text, JsonArena* arena);
    void release() noexcept {
        if (held()) {
            releaseJsonBlock(held_.block);
        }
    }

    // A longer key: its block and length; the tag byte lies beyond them.
    struct Held {
        JsonBlock* block;
        std::uint32_t length;
    };

    union {
        char bytes_[16];
        Held held_;
    };
};

// The members of a JSON object in insertion order; keys are UTF-8 bytes and
// may repeat (lookups find the first).
class JsonObject {
public:
    using Members = JsonSequence<JsonMember>;

    JsonObject() = default;
    // Takes the members as they are, repeated keys included.
    explicit JsonObject(Members members) : members_(std::move(members)) {}

    JsonValue& append(std::string_view key, JsonValue value);

    const JsonValue* find(std::string_view key) const;
    JsonValue* find(std::string_view key);

    // Defined below, where JsonMember is complete.
    std::size_t size() const;
    bool empty() const;
    Members::const_iterator begin() const;
    Members::const_iterator end() const;
    Members::iterator begin();
    Members::iterator end();
    const JsonMember& operator[](std::size_t index) const;

    // Same members in the same order; another order is unequal.
    friend bool operator==(const JsonObject& a, const JsonObject& b);

private:
    friend class JsonValue;

    Members members_;
};

// One JSON value: a type tag and its payload, plus the source position of
// the token it was read from (kept by copies). A value is 16 bytes: numbers
// and texts of up to eight bytes stand inline, longer texts, arrays and
// objects in one heap block each, and a move copies the payload's handle.
//
// The root of a tree that a reader built in its own chunks is sealed: it is
// freed chunk by chunk, without visiting its values. Every change to the
// tree goes through the root's non-const array() or object(), which break
// the seal, so that the tree is then freed value by value and a part moved
// out keeps its chunk.
class JsonValue {
public:
    enum class Type : std::int32_t { None = 0, Null = 1, Bool = 2, Number = 3, String = 4, Array = 5, Object = 6 };

    JsonValue() noexcept : type_(static_cast<std::uint8_t>(Type::None)) {}
    // An empty value of the type; a tag outside 0..6 throws JsonUnhandledType.
    explicit JsonValue(Type type);
    explicit JsonValue(bool value) noexcept : type_(static_cast<std::uint8_t>(Type::Bool)) { payload_.flag = value; }
    explicit JsonValue(double value) noexcept : JsonValue(JsonNumber::Kind::Double) { payload_.real = value; }
    explicit JsonValue(std::int64_t value) noexcept : JsonValue(JsonNumber::Kind::Int64) {
        payload_.signedInteger = value;
    }
    explicit JsonValue(std::uint64_t value) noexcept : JsonValue(JsonNumber::Kind::UInt64) {
        payload_.unsignedInteger = value;
    }
    explicit JsonValue(JsonNumber value) noexcept;
    // The bytes as they are, NUL characters included.
    explicit JsonValue(std::string_view text);
    explicit JsonValue(const char* text) : JsonValue(std::string_view(text)) {}
    // A long text's block comes from the arena.
    JsonValue(std::string_view text, JsonArena& arena);
    explicit JsonValue(JsonArray items) noexcept;
    explicit JsonValue(JsonObject members) noexcept;

    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue& other);
    // The source is left empty (type None).
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    Type type() const { return static_cast<Type>(type_); }
    bool isNull() const { return type() == Type::Null; }

    // Typed reads; another type throws JsonInvalidType.
    bool asBool() const;
    JsonNumber number() const;
    std::string_view string() const;
    const JsonArray& array() const;
    JsonArray& array();
    const JsonObject& object() const;
    JsonObject& object();

    // Replace the value by an empty one of the type and return its payload.
    JsonArray& makeArray();
    JsonObject& makeObject();
    void setNull();
    // Frees the payload; the value becomes type None.
    void clear();

    // The first member of an object with that key; null when absent or when
    // the value is no object.
    const JsonValue* find(std::string_view key) const;

    // Reads the value as yes/no: a bool as it is, a number that is exactly 0
    // or 1 (else narrow_cast_error), a text through stringToBool. None, null,
    // arrays and objects give false and leave out untouched.
    bool toBool(bool& out) const;

    // "" for None, "null", "true"/"false", the number's text, the string
    // itself, "array" or "object".
    std::string toText() const;

    std::int32_t position() const { return position_; }
    void setPosition(std::int32_t position) { position_ = position; }

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    // A text longer than fits inline: its length, then its bytes.
    struct TextBlock : JsonBlock {
        std::size_t length;
    };
    static constexpr std::size_t inlineText = 8;
    static constexpr std::uint8_t textInBlock = 0xFF;

    union Payload {
        Payload() noexcept : bits(0) {}
        ~Payload() {}

        std::uint64_t bits;
        bool flag;
        double real;
        std::int64_t signedInteger;
        std::uint64_t unsignedInteger;
        char text[inlineText];
        TextBlock* block;
        JsonArray items;
        JsonObject members;
    };

    // Whether the payload owns memory: a long text, an array or an object.
    bool holds() const {
        return type_ >= static_cast<std::uint8_t>(Type::Array) ||
               (type_ == static_cast<std::uint8_t>(Type::String) && detail_ == textInBlock);
    }
    // A number of the kind, its payload still to be set.
    explicit JsonValue(JsonNumber::Kind kind) noexcept
        : type_(static_cast<std::uint8_t>(Type::Number)), detail_(static_cast<std::uint8_t>(kind)) {}
    void setText(std::string_view text, JsonArena* arena);
    void require(Type type) const;
    // Takes the payload of other, whose tags this value has taken, and
    // leaves other empty.
    void takePayload(JsonValue& other) noexcept;
    void copyPayload(const JsonValue& other);
    void destroy() noexcept {
        if (holds()) {
            destroyHeld();
        }
    }
    void destroyHeld() noexcept;
    class BlockReleaser;
    // Hands the blocks of the payload and of everything in it to the
    // releaser, without destructors; the payload is left dangling.
    void releaseHeld(BlockReleaser& releaser) noexcept;

    friend class JsonTreeBuilder;
    static constexpr std::uint8_t sealedTree = 1;
    bool sealed() const { return type_ >= static_cast<std::uint8_t>(Type::Array) && detail_ == sealedTree; }
    // Seals the tree when every block of it lies in the chunks of one arena
    // tree, which hold nothing else.
    void seal() noexcept;
    void breakSeal() noexcept { detail_ = 0; }
    JsonChunk* rootChunk() const noexcept;

    Payload payload_;
    std::int32_t position_ = 0;
    std::uint8_t type_;
    // The number's kind, the length of an inline text, or sealedTree.
    std::uint8_t detail_ = 0;
};

struct JsonMember {
    JsonKey key;
    JsonValue value;

    friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

inline std::size_t JsonObject::size() const {
    return members_.size();
}

inline bool JsonObject::empty() const {
    return members_.empty();
}

inline JsonObject::Members::const_iterator JsonObject::begin() const {
    return members_.begin();
}

inline JsonObject::Members::const_iterator JsonObject::end() const {
    return members_.end();
}

inline JsonObject::Members::iterator JsonObject::begin() {
    return members_.begin();
}

inline JsonObject::Members::iterator JsonObject::end() {
    return members_.end();
}

inline const JsonMember& JsonObject::operator[](std::size_t index) const {
    return members_[index];
}

inline void JsonValue::takePayload(JsonValue& other) noexcept {
    switch (type()) {
        case Type::Array:
            new (&payload_.items) JsonArray(std::move(other.payload_.items));
            break;
        case Type::Object:
            new (&payload_.members) JsonObject(std::move(other.payload_.members));
            break;
        default:
            // Numbers, flags, inline texts and the handle of a text block.
            payload_.bits = other.payload_.bits;
            break;
    }
    // Both tags at once: the source's destructor reads them together, and a
    // read of two bytes waits for a store of one.
    other.type_ = static_cast<std::uint8_t>(Type::None);
    other.detail_ = 0;
}

inline JsonValue::JsonValue(JsonValue&& other) noexcept
    : position_(other.position_), type_(other.type_), detail_(other.detail_) {
    takePayload(other);
}

inline JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this != &other) {
        // The source may live inside this value's payload: take it out first.
        JsonValue taken(std::move(other));
        destroy();
        position_ = taken.position_;
        type_ = taken.type_;
        detail_ = taken.detail_;
        takePayload(taken);
    }
    return *this;
}

inline JsonValue::~JsonValue() {
    destroy();
}

template <class T>
typename JsonSequence<T>::Block* JsonSequence<T>::allocate(std::size_t capacity, JsonArena* arena) {
    auto* block = static_cast<Block*>(allocateJsonBlock(sizeof(Block) + capacity * sizeof(T), arena));
    block->size = 0;
    block->capacity = capacity;
    return block;
}

template <class T>
void JsonSequence<T>::regrow(std::size_t capacity) {
    Block* grown = allocate(capacity);
    T* target = reinterpret_cast<T*>(reinterpret_cast<char*>(grown) + sizeof(Block));
    for (T& item : *this) {
        new (target++) T(std::move(item));
    }
    grown->size = size();
    release();
    block_ = grown;
}

template <class T>
void JsonSequence<T>::release() noexcept {
    if (block_ != nullptr) {
        for (T& item : *this) {
            item.~T();
        }
        releaseJsonBlock(block_);
        block_ = nullptr;
    }
}

// Both delegate to the default constructor, so that a copy that throws
// midway frees what it made.
template <class T>
JsonSequence<T>::JsonSequence(std::initializer_list<T> items) : JsonSequence() {
    reserve(items.size());
    for (const T& item : items) {
        emplace_back(item);
    }
}

template <class T>
JsonSequence<T>::JsonSequence(const JsonSequence& other) : JsonSequence() {
    reserve(other.size());
    for (const T& item : other) {
        emplace_back(item);
    }
}

template <class T>
JsonSequence<T>& JsonSequence<T>::operator=(const JsonSequence& other) {
    if (this != &other) {
        *this = JsonSequence(other);
    }
    return *this;
}

template <class T>
JsonSequence<T>& JsonSequence<T>::operator=(JsonSequence&& other) noexcept {
    if (this != &other) {
        // The source may live inside an element of this sequence.
        Block* taken = std::exchange(other.block_, nullptr);
        release();
        block_ = taken;
    }
    return *this;
}

template <class T>
JsonSequence<T> JsonSequence<T>::relocate(T* first, std::size_t count, JsonArena* arena) {
    JsonSequence sequence;
    if (count != 0) {
        sequence.block_ = allocate(count, arena);
        std::memcpy(static_cast<void*>(sequence.items()), static_cast<const void*>(first), count * sizeof(T));
        sequence.block_->size = count;
    }
    return sequence;
}

template <class T>
void JsonSequence<T>::reserve(std::size_t capacity) {
    if (capacity > (block_ != nullptr ? block_->capacity : 0)) {
        regrow(capacity);
    }
}

template <class T>
template <class... Args>
T& JsonSequence<T>::emplace_back(Args&&... args) {
    const std::size_t count = size();
    if (block_ == nullptr || count == block_->capacity) {
        // The new element is made before the elements move: args may refer to one.
        T item(std::forward<Args>(args)...);
        regrow(count + std::max<std::size_t>(count / 2, 1));
        new (items() + count) T(std::move(item));
    } else {
        new (items() + count) T(std::forward<Args>(args)...);
    }
    ++block_->size;
    return items()[count];
}

}  // namespace vorn
