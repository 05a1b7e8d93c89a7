#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vorn/base/vorn_exception.h"

namespace vorn::parsers {

// Where a piece of text lies in a loaded source. Column counts bytes from 1.
struct SourceLocation {
    std::string name;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int64_t offset = 0;
    std::int64_t length = 0;
};

// Codes 2000-2007 belong to the A2L languages, 3000-3013 to loading and object
// models, 4000-4007 are warnings. 3000 and 3001 are also load statuses.
enum ErrorCode : std::int32_t {
    ErrorNone = 0,
    ErrorInternal = 1,
    ErrorSyntax = 1000,
    ErrorUnexpectedSymbol = 1001,
    ErrorUnicodeEncoding = 1002,
    ErrorFailedToOpenFile = 3000,
    ErrorFailedToReadFile = 3001,
    ErrorWarning = 4000,
};

// "Error" for a code the table does not know.
const char* errorCodeName(std::int32_t code);

struct Error {
    std::int32_t code = ErrorNone;
    SourceLocation location;
    std::string message;
};

// "name (line,column): message" when the location has a line and column.
std::string formatWithLocation(const SourceLocation& location, const std::string& message);

class ErrorException : public Exception {
public:
    ErrorException(const SourceLocation& location, const std::string& message, std::int32_t code);
    explicit ErrorException(const Error& error);
    const Error& error() const { return error_; }

private:
    Error error_;
};

class SyntaxError : public ErrorException {
public:
    SyntaxError(const SourceLocation& location, const std::string& message, std::int32_t code = ErrorSyntax);
};

// The message is the code's name, ": " and the message.
class ReporterError : public ErrorException {
public:
    explicit ReporterError(const Error& error);
};

class IncludeError : public ErrorException {
public:
    using ErrorException::ErrorException;
};

class IllegalIdentifierError : public SyntaxError {
public:
    using SyntaxError::SyntaxError;
};

// Raised by the text readers: "EncodingError: " and the text.
class EncodingException : public Exception {
public:
    explicit EncodingException(const std::string& message);
};

// Receives every diagnostic of a language.
class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void report(const Error& error) = 0;
};

class ListReporter : public Reporter {
public:
    void report(const Error& error) override { errors_.push_back(error); }
    const std::vector<Error>& errors() const { return errors_; }

private:
    std::vector<Error> errors_;
};

class ThrowingReporter : public Reporter {
public:
    void report(const Error& error) override { throw ReporterError(error); }
};

}  // namespace vorn::parsers
