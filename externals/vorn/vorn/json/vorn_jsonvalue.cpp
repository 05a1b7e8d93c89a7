#include "vorn/json/vorn_jsonvalue.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/json/vorn_jsonexception.h"

namespace vorn {

// A chunk counts its blocks in use. While an arena fills the chunks of a
// tree, their counts stand a large hold higher, and the arena counts what it
// hands out; the holds go when the tree is complete, less those blocks. So
// a block freed meanwhile cannot free a chunk of the tree, and handing one
// out needs no atomic step.
struct JsonChunk {
    std::atomic<std::size_t> blocks;
    std::size_t size;               // in bytes, this header included
    JsonChunk* previous = nullptr;  // of the same tree
    std::size_t handedOut = 0;      // once the arena has moved on
};

namespace {

constexpr std::size_t arenaHold = std::size_t{1} << 48;
constexpr std::size_t blockAlignment = JsonArena::alignment;
static_assert(alignof(JsonValue) <= blockAlignment && alignof(JsonMember) <= blockAlignment);
// Below the size from which the C library maps each allocation afresh.
constexpr std::size_t largestChunk = std::size_t{1} << 16;

std::size_t aligned(std::size_t bytes) {
    return (bytes + blockAlignment - 1) & ~(blockAlignment - 1);
}

// Chunks of the largest size and beyond, freed with their trees, wait here
// for the next tree, up to a bound. Reading a big document again then takes
// memory that is already mapped: the C library hands freed chunks back to
// the system, and faulting fresh pages in cost a reader a fifth of its time.
class ChunkPool {
public:
    // Never destroyed: trees may be freed by static destructors.
    static ChunkPool& instance() {
        static auto* const pool = new ChunkPool;
        return *pool;
    }

    // A chunk of at least size bytes but less than twice that, or null.
    JsonChunk* take(std::size_t size) {
        const std::lock_guard lock(mutex_);
        JsonChunk* best = nullptr;
        std::size_t place = 0;
        for (std::size_t i = 0; i < chunks_.size(); ++i) {
            const std::size_t found = chunks_[i]->size;
            if (found >= size && found / 2 < size && (best == nullptr || found < best->size)) {
                best = chunks_[i];
                place = i;
            }
        }
        if (best != nullptr) {
            chunks_[place] = chunks_.back();
            chunks_.pop_back();
            bytes_ -= best->size;
            ASAN_UNPOISON_MEMORY_REGION(best, best->size);
        }
        return best;
    }

    // Keeps the chunk, or frees it when the pool is full or it is small.
    void give(JsonChunk* chunk) noexcept {
        if (chunk->size >= largestChunk) {
            const std::lock_guard lock(mutex_);
            if (bytes_ + chunk->size <= maxBytes && chunks_.size() < chunks_.capacity()) {
                chunks_.push_back(chunk);
                bytes_ += chunk->size;
                // The blocks are gone: a stale pointer into them is caught.
                ASAN_POISON_MEMORY_REGION(chunk + 1, chunk->size - sizeof(JsonChunk));
                return;
            }
        }
        chunk->~JsonChunk();
        ::operator delete(chunk);
    }

private:
    static constexpr std::size_t maxBytes = std::size_t{16} << 20;

    // Room for every chunk the bound admits, so that keeping one never allocates.
    ChunkPool() { chunks_.reserve(maxBytes / largestChunk); }

    std::mutex mutex_;
    std::vector<JsonChunk*> chunks_;
    std::size_t bytes_ = 0;
};

JsonChunk* newChunk(std::size_t size) {
    if (size >= largestChunk) {
        if (JsonChunk* chunk = ChunkPool::instance().take(size)) {
            chunk->blocks.store(arenaHold, std::memory_order_relaxed);
            chunk->handedOut = 0;
            return chunk;
        }
    }
    return new (::operator new(size)) JsonChunk{{arenaHold}, size};
}

void freeChunk(JsonChunk* chunk) noexcept {
    ChunkPool::instance().give(chunk);
}

void dropChunk(JsonChunk* chunk, std::size_t count) noexcept {
    if (chunk != nullptr && chunk->blocks.fetch_sub(count, std::memory_order_acq_rel) == count) {
        freeChunk(chunk);
    }
}

}  // namespace

void JsonArena::endTree() noexcept {
    if (chunk_ == nullptr) {
        return;
    }
    chunk_->handedOut = handedOut_;
    // From the last chunk back; one whose blocks were all freed while the
    // tree was built leaves the chain.
    JsonChunk* later = nullptr;
    for (JsonChunk* chunk = chunk_; chunk != nullptr;) {
        JsonChunk* const previous = chunk->previous;
        const std::size_t hold = arenaHold - chunk->handedOut;
        if (chunk->blocks.fetch_sub(hold, std::memory_order_acq_rel) == hold) {
            freeChunk(chunk);
            (later != nullptr ? later->previous : chunk_) = previous;
        } else {
            later = chunk;
        }
        chunk = previous;
    }
    chunk_ = nullptr;
    handedOut_ = 0;
    next_ = nullptr;
    end_ = nullptr;
    nextSize_ = firstSize;
}

void JsonArena::turnChunk(std::size_t bytes) {
    JsonChunk* const chunk = newChunk(std::max(nextSize_, aligned(sizeof(JsonChunk)) + bytes));
    if (chunk_ != nullptr) {
        chunk_->handedOut = handedOut_;
    }
    chunk->previous = chunk_;
    chunk_ = chunk;
    handedOut_ = 0;
    next_ = reinterpret_cast<char*>(chunk) + aligned(sizeof(JsonChunk));
    end_ = reinterpret_cast<char*>(chunk) + chunk->size;
    nextSize_ = std::min(2 * nextSize_, largestChunk);
}

JsonBlock* allocateOwnJsonBlock(std::size_t bytes) {
    auto* block = static_cast<JsonBlock*>(::operator new(bytes));
    block->chunk = nullptr;
    return block;
}

void releaseJsonBlock(JsonBlock* block) noexcept {
    if (block->chunk == nullptr) {
        ::operator delete(block);
    } else {
        dropChunk(block->chunk, 1);
    }
}

void JsonKey::hold(std::string_view text, JsonArena* arena) {
    held_.block = allocateJsonBlock(sizeof(JsonBlock) + text.size(), arena);
    held_.length = static_cast<std::uint32_t>(text.size());
    std::memcpy(held_.block + 1, text.data(), text.size());
    bytes_[tagByte] = inBlock;
}

JsonKey& JsonKey::operator=(const JsonKey& other) {
    if (this != &other) {
        *this = JsonKey(other);
    }
    return *this;
}

JsonValue& JsonObject::append(std::string_view key, JsonValue value) {
    return members_.emplace_back(JsonMember{JsonKey(key), std::move(value)}).value;
}

const JsonValue* JsonObject::find(std::string_view key) const {
    for (const auto& member : members_) {
        if (member.key == key) {
            return &member.value;
        }
    }
    return nullptr;
}

JsonValue* JsonObject::find(std::string_view key) {
    return const_cast<JsonValue*>(std::as_const(*this).find(key));
}

bool operator==(const JsonObject& a, const JsonObject& b) {
    return a.members_ == b.members_;
}

JsonValue::JsonValue(JsonNumber value) noexcept : JsonValue(value.kind()) {
    switch (value.kind()) {
        case JsonNumber::Kind::Double:
            payload_.real = value.asDouble();
            break;
        case JsonNumber::Kind::Int64:
            payload_.signedInteger = value.asInt64();
            break;
        case JsonNumber::Kind::UInt64:
            payload_.unsignedInteger = value.asUInt64();
            break;
    }
}

void JsonValue::setText(std::string_view text, JsonArena* arena) {
    if (text.size() <= inlineText) {
        std::memcpy(payload_.text, text.data(), text.size());
        detail_ = static_cast<std::uint8_t>(text.size());
        return;
    }
    auto* block = static_cast<TextBlock*>(allocateJsonBlock(sizeof(TextBlock) + text.size(), arena));
    block->length = text.size();
    std::memcpy(block + 1, text.data(), text.size());
    payload_.block = block;
    detail_ = textInBlock;
}

JsonValue::JsonValue(std::string_view text) : type_(static_cast<std::uint8_t>(Type::String)) {
    setText(text, nullptr);
}

JsonValue::JsonValue(std::string_view text, JsonArena& arena) : type_(static_cast<std::uint8_t>(Type::String)) {
    setText(text, &arena);
}

JsonValue::JsonValue(JsonArray items) noexcept : type_(static_cast<std::uint8_t>(Type::Array)) {
    new (&payload_.items) JsonArray(std::move(items));
}

JsonValue::JsonValue(JsonObject members) noexcept : type_(static_cast<std::uint8_t>(Type::Object)) {
    new (&payload_.members) JsonObject(std::move(members));
}

JsonValue::JsonValue(Type type) : type_(static_cast<std::uint8_t>(Type::None)) {
    switch (type) {
        case Type::Array:
            new (&payload_.items) JsonArray();
            break;
        case Type::Object:
            new (&payload_.members) JsonObject();
            break;
        case Type::Bool:
            payload_.flag = false;
            break;
        case Type::Number:
            payload_.real = 0.0;
            break;
        case Type::None:
        case Type::Null:
        case Type::String:  // the empty inline text
            break;
        default:
            throw JsonUnhandledType();
    }
    type_ = static_cast<std::uint8_t>(type);
}

void JsonValue::copyPayload(const JsonValue& other) {
    switch (other.type()) {
        case Type::Array:
            new (&payload_.items) JsonArray(other.payload_.items);
            break;
        case Type::Object:
            new (&payload_.members) JsonObject(other.payload_.members);
            break;
        case Type::String:
            if (other.detail_ == textInBlock) {
                setText(other.string(), nullptr);
                break;
            }
            [[fallthrough]];
        default:
            payload_.bits = other.payload_.bits;
            break;
    }
}

// Frees blocks in runs: the blocks of a tree lie mostly in the same chunk
// one after the other, and each run costs one atomic step.
class JsonValue::BlockReleaser {
public:
    BlockReleaser() = default;
    BlockReleaser(const BlockReleaser&) = delete;
    BlockReleaser& operator=(const BlockReleaser&) = delete;
    ~BlockReleaser() { dropChunk(chunk_, count_); }

    void release(JsonBlock* block) noexcept {
        if (block->chunk == nullptr) {
            ::operator delete(block);
        } else if (block->chunk == chunk_) {
            ++count_;
        } else {
            dropChunk(chunk_, count_);
            chunk_ = block->chunk;
            count_ = 1;
        }
    }

private:
    JsonChunk* chunk_ = nullptr;
    std::size_t count_ = 0;
};

void JsonValue::releaseHeld(BlockReleaser& releaser) noexcept {
    switch (type()) {
        case Type::Array:
            for (JsonValue& item : payload_.items) {
                if (item.holds()) {
                    item.releaseHeld(releaser);
                }
            }
            if (JsonBlock* block = payload_.items.abandon()) {
                releaser.release(block);
            }
            break;
        case Type::Object:
            for (JsonMember& member : payload_.members.members_) {
                if (member.key.held()) {
                    releaser.release(member.key.held_.block);
                }
                if (member.value.holds()) {
                    member.value.releaseHeld(releaser);
                }
            }
            if (JsonBlock* block = payload_.members.members_.abandon()) {
                releaser.release(block);
            }
            break;
        default:
            releaser.release(payload_.block);
            break;
    }
}

// The root block of a tree is the last block it took from the arena, so
// it lies in the tree's last chunk.
JsonChunk* JsonValue::rootChunk() const noexcept {
    const JsonBlock* block =
        type() == Type::Array ? static_cast<const JsonBlock*>(payload_.items.block_) : payload_.members.members_.block_;
    return block != nullptr ? block->chunk : nullptr;
}

void JsonValue::seal() noexcept {
    if (type_ >= static_cast<std::uint8_t>(Type::Array) && rootChunk() != nullptr) {
        detail_ = sealedTree;
    }
}

// A sealed tree frees its chunks, anything else the blocks of its values,
// without a destructor for each value and key.
void JsonValue::destroyHeld() noexcept {
    if (sealed()) {
        for (JsonChunk* chunk = rootChunk(); chunk != nullptr;) {
            JsonChunk* const previous = chunk->previous;
            freeChunk(chunk);
            chunk = previous;
        }
        return;
    }
    BlockReleaser releaser;
    releaseHeld(releaser);
}

JsonValue::JsonValue(const JsonValue& other) : position_(other.position_), type_(other.type_), detail_(other.detail_) {
    if (other.sealed()) {
        breakSeal();  // a copy lies in blocks of its own
    }
    copyPayload(other);
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        *this = JsonValue(other);
    }
    return *this;
}

void JsonValue::require(Type type) const {
    if (this->type() != type) {
        throw JsonInvalidType();
    }
}

bool JsonValue::asBool() const {
    require(Type::Bool);
    return payload_.flag;
}

JsonNumber JsonValue::number() const {
    require(Type::Number);
    switch (static_cast<JsonNumber::Kind>(detail_)) {
        case JsonNumber::Kind::Int64:
            return JsonNumber(payload_.signedInteger);
        case JsonNumber::Kind::UInt64:
            return JsonNumber(payload_.unsignedInteger);
        default:
            return JsonNumber(payload_.real);
    }
}

std::string_view JsonValue::string() const {
    require(Type::String);
    if (detail_ == textInBlock) {
        return std::string_view(reinterpret_cast<const char*>(payload_.block + 1), payload_.block->length);
    }
    return std::string_view(payload_.text, detail_);
}

const JsonArray& JsonValue::array() const {
    require(Type::Array);
    return payload_.items;
}

JsonArray& JsonValue::array() {
    require(Type::Array);
    breakSeal();
    return payload_.items;
}

const JsonObject& JsonValue::object() const {
    require(Type::Object);
    return payload_.members;
}

JsonObject& JsonValue::object() {
    require(Type::Object);
    breakSeal();
    return payload_.members;
}

JsonArray& JsonValue::makeArray() {
    *this = JsonValue(Type::Array);
    return payload_.items;
}

JsonObject& JsonValue::makeObject() {
    *this = JsonValue(Type::Object);
    return payload_.members;
}

void JsonValue::setNull() {
    destroy();
    type_ = static_cast<std::uint8_t>(Type::Null);
}

void JsonValue::clear() {
    destroy();
    type_ = static_cast<std::uint8_t>(Type::None);
}

const JsonValue* JsonValue::find(std::string_view key) const {
    return type() == Type::Object ? payload_.members.find(key) : nullptr;
}

bool JsonValue::toBool(bool& out) const {
    switch (type()) {
        case Type::None:
        case Type::Null:
        case Type::Array:
        case Type::Object:
            return false;
        case Type::Bool:
            out = asBool();
            return true;
        case Type::Number:
            number().get(out);
            return true;
        case Type::String: {
            bool ok = false;
            const bool value = stringToBool(String::fromAnsi(std::string(string()).c_str()), &ok);
            if (ok) {
                out = value;
            }
            return ok;
        }
    }
    throw JsonUnhandledType();
}

std::string JsonValue::toText() const {
    switch (type()) {
        case Type::None:
            return {};
        case Type::Null:
            return "null";
        case Type::Bool:
            return asBool() ? "true" : "false";
        case Type::Number:
            return number().text();
        case Type::String:
            return std::string(string());
        case Type::Array:
            return "array";
        case Type::Object:
            return "object";
    }
    throw JsonUnhandledType();
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.type_ != b.type_) {
        return false;
    }
    switch (a.type()) {
        case JsonValue::Type::None:
        case JsonValue::Type::Null:
            return true;
        case JsonValue::Type::Bool:
            return a.payload_.flag == b.payload_.flag;
        case JsonValue::Type::Number:
            return a.number() == b.number();
        case JsonValue::Type::String:
            return a.string() == b.string();
        case JsonValue::Type::Array:
            return a.payload_.items == b.payload_.items;
        case JsonValue::Type::Object:
            return a.payload_.members == b.payload_.members;
    }
    throw JsonUnhandledType();
}

}  // namespace vorn
