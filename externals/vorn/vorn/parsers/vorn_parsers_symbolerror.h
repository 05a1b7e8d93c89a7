#pragma once

#include <string>
#include <string_view>

#include "vorn/parsers/vorn_parsers_error.h"

namespace vorn::parsers {

// "Unexpected symbol: <name> \"<text>\"."
std::string unexpectedSymbolMessage(std::string_view found, std::string_view text);
// The unexpected-symbol message followed by " Expected <name>", or only
// "Expected <name>" when the token has no text.
std::string expectedSymbolMessage(std::string_view expected, std::string_view found, std::string_view text);

// A symbol that may not stand where it was found (code 1001).
template <class Symbol>
class UnexpectedSymbolError : public SyntaxError {
public:
    UnexpectedSymbolError(const SourceLocation& location, const std::string& message, Symbol symbol)
        : SyntaxError(location, message, ErrorUnexpectedSymbol), symbol_(symbol) {}

    Symbol symbol() const { return symbol_; }

private:
    Symbol symbol_;
};

// Another symbol stood where one was required (code 1001).
template <class Symbol>
class ExpectedSymbolError : public SyntaxError {
public:
    ExpectedSymbolError(const SourceLocation& location, const std::string& message, Symbol expected, Symbol found,
                        std::string foundText = {})
        : SyntaxError(location, message, ErrorUnexpectedSymbol), expected_(expected), found_(found),
          foundText_(std::move(foundText)) {}

    Symbol expected() const { return expected_; }
    Symbol found() const { return found_; }
    const std::string& foundText() const { return foundText_; }

private:
    Symbol expected_;
    Symbol found_;
    std::string foundText_;
};

}  // namespace vorn::parsers
