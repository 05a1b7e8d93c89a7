#pragma once

#include <cstdint>
#include <string>

#include "vorn/parsers/vorn_parsers_lexer.h"

namespace vorn::parsers::lang_version_range {

// Token kinds of version range expressions; the BEGIN/END entries bound the
// logical operators and the comparisons, Expression and VersionMatcher name
// missing parts in messages.
enum class Symbol : std::int32_t {
    Undefined,
    EndInclude,
    StringLiteral,
    IntLiteral,
    Text,
    LeftParen,
    RightParen,
    LOGICAL_BEGIN,
    And,
    Or,
    LOGICAL_END,
    COMPARISON_BEGIN,
    Le,
    Ge,
    Eq,
    Lt,
    Gt,
    COMPARISON_END,
    Not,
    Optional,
    Wild,
    Expression,
    VersionMatcher,
    LAST
};

const std::string& symbolName(Symbol symbol);

// Splits an expression into tokens: quoted strings (either quote; a
// backslash keeps a following quote or backslash and drops anything else),
// runs of digits, the operators "(" ")" "&" "|" "<=" ">=" "=" "<" ">" "!"
// "?" "*" by longest match, and text up to the next digit, operator, quote or
// the end. White space between tokens is skipped.
class Lexer : public parsers::Lexer {
public:
    using parsers::Lexer::Lexer;

    Symbol symbol() const { return static_cast<Symbol>(token().kind); }

protected:
    bool readToken() override;

private:
    void readString();
    void readDigits();
    void readOperator();
    void readText();
};

}  // namespace vorn::parsers::lang_version_range
