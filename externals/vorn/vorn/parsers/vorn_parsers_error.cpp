#include "vorn/parsers/vorn_parsers_error.h"

#include <algorithm>
#include <iterator>

namespace vorn::parsers {

namespace {

struct CodeName {
    std::int32_t code;
    const char* name;
};

constexpr CodeName codeNames[] = {
    {0, "None"},
    {1, "Internal"},
    {1000, "SyntaxError"},
    {1001, "Unexpected Symbol"},
    {1002, "Unicode Encoding"},
    {2000, "Expected ASAP2_VERSION"},
    {2001, "Expected PROJECT"},
    {2002, "Expected A2ML Declaration"},
    {2003, "Unknown Enum Value"},
    {2004, "Duplicate Name in AML"},
    {2005, "Undeclared identifier"},
    {2006, "Undeclared AML identifier"},
    {2007, "Invalid string length"},
    {3000, "Failed to open file"},
    {3001, "Failed to read from file"},
    {3002, "Node not bound"},
    {3003, "Attemped to access null Ptr field"},
    {3004, "Expected Ptr or List element"},
    {3005, "Expected tag"},
    {3006, "Enum class not defined"},
    {3007, "Invalid enum identifier"},
    {3008, "Enum class duplicate definition"},
    {3009, "Object already created"},
    {3010, "Required object"},
    {3011, "Illegal identifier"},
    {3012, "Enum value not set"},
    {3013, "Execution error"},
    {4000, "Warning"},
    {4001, "Ignored unexpected node"},
    {4002, "Inexact floating point type conversion"},
    {4003, "Integer out of range of underlying type"},
    {4004, "Feature not supported"},
    {4005, "Duplicate name"},
    {4006, "System constant not defined"},
    {4007, "Invalid format string"},
};

}  // namespace

const char* errorCodeName(std::int32_t code) {
    const auto* found = std::find_if(std::begin(codeNames), std::end(codeNames),
                                     [code](const CodeName& entry) { return entry.code == code; });
    return found == std::end(codeNames) ? "Error" : found->name;
}

std::string formatWithLocation(const SourceLocation& location, const std::string& message) {
    if (location.line == 0 || location.column == 0) {
        return message;
    }
    return location.name + " (" + std::to_string(location.line) + "," + std::to_string(location.column) +
           "): " + message;
}

ErrorException::ErrorException(const SourceLocation& location, const std::string& message, std::int32_t code)
    : ErrorException(Error{code, location, message}) {}

ErrorException::ErrorException(const Error& error)
    : Exception(String::fromUtf8(formatWithLocation(error.location, error.message))), error_(error) {}

SyntaxError::SyntaxError(const SourceLocation& location, const std::string& message, std::int32_t code)
    : ErrorException(location, "SyntaxError: " + message, code) {}

ReporterError::ReporterError(const Error& error)
    : ErrorException(Error{error.code, error.location, std::string(errorCodeName(error.code)) + ": " + error.message}) {
}

EncodingException::EncodingException(const std::string& message)
    : Exception(String::fromUtf8("EncodingError: " + message)) {}

}  // namespace vorn::parsers
