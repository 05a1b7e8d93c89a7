#include "vorn/json/vorn_jsonvalue.h"

#include <utility>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/json/vorn_jsonexception.h"

namespace vorn {

JsonValue& JsonObject::append(std::string key, JsonValue value) {
    members_.push_back(JsonMember{std::move(key), std::move(value)});
    return members_.back().value;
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

JsonValue::JsonValue(bool value) : type_(Type::Bool), payload_(value) {}
JsonValue::JsonValue(double value) : JsonValue(JsonNumber(value)) {}
JsonValue::JsonValue(std::int64_t value) : JsonValue(JsonNumber(value)) {}
JsonValue::JsonValue(std::uint64_t value) : JsonValue(JsonNumber(value)) {}
JsonValue::JsonValue(JsonNumber value) : type_(Type::Number), payload_(value) {}
JsonValue::JsonValue(std::string text) : type_(Type::String), payload_(std::move(text)) {}
JsonValue::JsonValue(const char* text) : JsonValue(std::string(text)) {}
JsonValue::JsonValue(JsonArray items) : type_(Type::Array), payload_(std::move(items)) {}
JsonValue::JsonValue(JsonObject members) : type_(Type::Object), payload_(std::move(members)) {}

JsonValue::JsonValue(Type type) : type_(type) {
    switch (type) {
        case Type::None:
        case Type::Null:
            break;
        case Type::Bool:
            payload_ = false;
            break;
        case Type::Number:
            payload_ = JsonNumber();
            break;
        case Type::String:
            payload_ = std::string();
            break;
        case Type::Array:
            payload_ = JsonArray();
            break;
        case Type::Object:
            payload_ = JsonObject();
            break;
        default:
            throw JsonUnhandledType();
    }
}

JsonValue::JsonValue(JsonValue&& other) noexcept
    : type_(std::exchange(other.type_, Type::None)), position_(other.position_),
      payload_(std::exchange(other.payload_, std::monostate())) {}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this != &other) {
        // The source may live inside this value's payload: take it out first.
        auto payload = std::exchange(other.payload_, std::monostate());
        type_ = std::exchange(other.type_, Type::None);
        position_ = other.position_;
        payload_ = std::move(payload);
    }
    return *this;
}

template <class T>
const T& JsonValue::payload() const {
    const T* value = std::get_if<T>(&payload_);
    if (value == nullptr) {
        throw JsonInvalidType();
    }
    return *value;
}

bool JsonValue::asBool() const {
    return payload<bool>();
}

const JsonNumber& JsonValue::number() const {
    return payload<JsonNumber>();
}

const std::string& JsonValue::string() const {
    return payload<std::string>();
}

const JsonArray& JsonValue::array() const {
    return payload<JsonArray>();
}

JsonArray& JsonValue::array() {
    return const_cast<JsonArray&>(payload<JsonArray>());
}

const JsonObject& JsonValue::object() const {
    return payload<JsonObject>();
}

JsonObject& JsonValue::object() {
    return const_cast<JsonObject&>(payload<JsonObject>());
}

std::string& JsonValue::makeString() {
    type_ = Type::String;
    return payload_.emplace<std::string>();
}

JsonArray& JsonValue::makeArray() {
    type_ = Type::Array;
    return payload_.emplace<JsonArray>();
}

JsonObject& JsonValue::makeObject() {
    type_ = Type::Object;
    return payload_.emplace<JsonObject>();
}

void JsonValue::setNull() {
    type_ = Type::Null;
    payload_ = std::monostate();
}

void JsonValue::clear() {
    type_ = Type::None;
    payload_ = std::monostate();
}

const JsonValue* JsonValue::find(std::string_view key) const {
    const auto* members = std::get_if<JsonObject>(&payload_);
    return members == nullptr ? nullptr : members->find(key);
}

bool JsonValue::toBool(bool& out) const {
    switch (type_) {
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
            const bool value = stringToBool(String::fromAnsi(string().c_str()), &ok);
            if (ok) {
                out = value;
            }
            return ok;
        }
    }
    throw JsonUnhandledType();
}

std::string JsonValue::toText() const {
    switch (type_) {
        case Type::None:
            return {};
        case Type::Null:
            return "null";
        case Type::Bool:
            return asBool() ? "true" : "false";
        case Type::Number:
            return number().text();
        case Type::String:
            return string();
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
    switch (a.type_) {
        case JsonValue::Type::None:
        case JsonValue::Type::Null:
            return true;
        case JsonValue::Type::Bool:
        case JsonValue::Type::Number:
        case JsonValue::Type::String:
        case JsonValue::Type::Array:
        case JsonValue::Type::Object:
            return a.payload_ == b.payload_;
    }
    throw JsonUnhandledType();
}

}  // namespace vorn
