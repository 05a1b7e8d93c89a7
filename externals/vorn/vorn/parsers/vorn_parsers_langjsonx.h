#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::parsers::lang_jsonx {

// Token kinds (0..19) and the symbols the parser names in its messages
// (20..24); the MIN, MAX and LAST entries are bounds.
enum class Symbol : std::int32_t {
    Undefined,
    EndInclude,
    Comment,
    IntegerLiteral,
    DoubleLiteral,
    StringLiteral,
    Identifier,
    OPERATOR_MIN,
    BeginObject,
    EndObject,
    BeginArray,
    EndArray,
    Comma,
    Colon,
    OPERATOR_MAX,
    KEYWORD_MIN,
    True,
    False,
    Null,
    KEYWORD_MAX,
    Key,
    NumericLiteral,
    StringLiteralOrNumber,
    ObjectOrArray,
    Value,
    LAST
};

constexpr bool isIdentifierStart(char32_t c) {
    return c == U'$' || c == U'_' || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

constexpr bool isIdentifierChar(char32_t c) {
    return isIdentifierStart(c) || (c >= U'0' && c <= U'9') || c == U'-' || c == U'.';
}

constexpr bool isNumberStart(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-';
}

// Whether c goes on a number token whose character before it is last:
// digits, ASCII letters and points, and a sign right after an exponent letter.
constexpr bool continuesNumber(char32_t c, char32_t last) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'.' ||
           ((c == U'+' || c == U'-') && (last == U'e' || last == U'E'));
}

// The kind of a number token's text: IntegerLiteral with a radix letter
// (x, b or o), else DoubleLiteral with a point or an exponent letter, else
// IntegerLiteral.
Symbol numberKind(std::string_view text);

// The symbol's name as messages spell it ("Undefined" .. "LAST").
const std::string& symbolName(Symbol symbol);

// Not empty, an identifier start, then identifier characters.
bool isIdentifier(std::string_view text);

// "true", "false" or "null".
bool isKeyword(std::string_view text);

}  // namespace vorn::parsers::lang_jsonx
