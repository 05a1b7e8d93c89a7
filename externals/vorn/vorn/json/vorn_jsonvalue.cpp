#include "vorn/json/vorn_jsonvalue.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/json/vorn_jsonexception.h"

namespace vorn {

// A chunk counts its blocks in use. While an arena fills it, the count
// stands a large hold higher, and the arena counts what it hands out; the
// hold goes when the arena turns to the next chunk, less those blocks. So a
// block freed meanwhile cannot free the chunk, and handing one out needs no
// atomic step.
struct JsonChunk {
    std::atomic<std::size_t> blocks;
};

namespace {

constexpr std::size_t arenaHold = std::size_t{1} << 48;
constexpr std::size_t blockAlignment = alignof(JsonValue);
static_assert(alignof(JsonMember) <= blockAlignment);
// Below the size from which the C library maps each allocation afresh.
constexpr std::size_t largestChunk = std::size_t{1} << 16;

std::size_t aligned(std::size_t bytes) {
    return (bytes + blockAlignment - 1) & ~(blockAlignment - 1);
}

void dropChunk(JsonChunk* chunk, std::size_t count) noexcept {
    if (chunk != nullptr && chunk->blocks.fetch_sub(count, std::memory_order_acq_rel) == count) {
        chunk->~JsonChunk();
        ::operator delete(chunk);
    }
}

}  // namespace

JsonArena::~JsonArena() {
    dropChunk(chunk_, arenaHold - handedOut_);
}

JsonBlock* JsonArena::allocate(std::size_t bytes) {
    bytes = aligned(bytes);
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        const std::size_t size = std::max(nextSize_, aligned(sizeof(JsonChunk)) + bytes);
        auto* memory = static_cast<char*>(::operator new(size));
        dropChunk(chunk_, arenaHold - handedOut_);
        chunk_ = new (memory) JsonChunk{{arenaHold}};
        handedOut_ = 0;
        next_ = memory + aligned(sizeof(JsonChunk));
        end_ = memory + size;
        nextSize_ = std::min(2 * nextSize_, largestChunk);
    }
    ++handedOut_;
    auto* block = reinterpret_cast<JsonBlock*>(next_);
    next_ += bytes;
    block->chunk = chunk_;
    return block;
}

JsonBlock* allocateJsonBlock(std::size_t bytes, JsonArena* arena) {
    if (arena != nullptr) {
        return arena->allocate(bytes);
    }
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

void JsonValue::destroyHeld() noexcept {
    switch (type()) {
        case Type::Array:
            payload_.items.~JsonArray();
            break;
        case Type::Object:
            payload_.members.~JsonObject();
            break;
        default:
            releaseJsonBlock(payload_.block);
            break;
    }
}

JsonValue::JsonValue(const JsonValue& other) : position_(other.position_), type_(other.type_), detail_(other.detail_) {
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
    return payload_.items;
}

const JsonObject& JsonValue::object() const {
    require(Type::Object);
    return payload_.members;
}

JsonObject& JsonValue::object() {
    require(Type::Object);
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
