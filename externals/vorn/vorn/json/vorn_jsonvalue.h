#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vorn/json/vorn_jsonnumber.h"

namespace vorn {

class JsonValue;
struct JsonMember;

using JsonArray = std::vector<JsonValue>;

// The members of a JSON object in insertion order; keys are UTF-8 bytes and
// may repeat (lookups find the first).
class JsonObject {
public:
    using Members = std::vector<JsonMember>;

    JsonValue& append(std::string key, JsonValue value);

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
    Members members_;
};

// One JSON value: a type tag and its payload, plus the source position of
// the token it was read from (kept by copies).
class JsonValue {
public:
    enum class Type : std::int32_t { None = 0, Null = 1, Bool = 2, Number = 3, String = 4, Array = 5, Object = 6 };

    JsonValue() = default;
    // An empty value of the type; a tag outside 0..6 throws JsonUnhandledType.
    explicit JsonValue(Type type);
    // Out of line: JsonMember is incomplete here.
    explicit JsonValue(bool value);
    explicit JsonValue(double value);
    explicit JsonValue(std::int64_t value);
    explicit JsonValue(std::uint64_t value);
    explicit JsonValue(JsonNumber value);
    explicit JsonValue(std::string text);
    explicit JsonValue(const char* text);
    explicit JsonValue(JsonArray items);
    explicit JsonValue(JsonObject members);

    JsonValue(const JsonValue&) = default;
    JsonValue& operator=(const JsonValue&) = default;
    // The source is left empty (type None).
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue() = default;

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Typed reads; another type throws JsonInvalidType.
    bool asBool() const;
    const JsonNumber& number() const;
    const std::string& string() const;
    const JsonArray& array() const;
    JsonArray& array();
    const JsonObject& object() const;
    JsonObject& object();

    // Replace the value by an empty one of the type and return its payload.
    std::string& makeString();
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
    template <class T>
    const T& payload() const;

    Type type_ = Type::None;
    std::int32_t position_ = 0;
    std::variant<std::monostate, bool, JsonNumber, std::string, JsonArray, JsonObject> payload_;
};

struct JsonMember {
    std::string key;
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

}  // namespace vorn
