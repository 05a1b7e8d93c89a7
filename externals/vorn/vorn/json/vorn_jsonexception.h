#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vorn {

// Failures of the code that reads typed values out of JSON values. Each kind
// carries its own class name as its message.
class JsonException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value was asked for a kind it does not hold.
class JsonInvalidType : public JsonException {
public:
    JsonInvalidType() : JsonException("JsonInvalidType") {}
};

// A value of a type the reader does not handle.
class JsonUnhandledType : public JsonException {
public:
    JsonUnhandledType() : JsonException("JsonUnhandledType") {}
};

// A value kind (a parser's scalar kind) the reader does not handle.
class JsonUnhandledValueType : public JsonException {
public:
    JsonUnhandledValueType() : JsonException("JsonUnhandledValueType") {}
};

// A syntax failure of the event reader, with the place it happened.
class JsonParserException : public std::runtime_error {
public:
    JsonParserException(const std::string& message, std::int64_t line, std::int32_t column)
        : std::runtime_error(message), line_(line), column_(column) {}

    std::int64_t line() const { return line_; }
    std::int32_t column() const { return column_; }

private:
    std::int64_t line_;
    std::int32_t column_;
};

}  // namespace vorn
