#include "vorn/parsers/vorn_parsers_langversionrange_lexer.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace vorn::parsers::lang_version_range {

namespace {

struct Operator {
    std::string_view text;
    Symbol symbol;
};

constexpr Operator operators[] = {{"(", Symbol::LeftParen}, {")", Symbol::RightParen}, {"&", Symbol::And},
                                  {"|", Symbol::Or},        {"<=", Symbol::Le},        {">=", Symbol::Ge},
                                  {"=", Symbol::Eq},        {"<", Symbol::Lt},         {">", Symbol::Gt},
                                  {"!", Symbol::Not},       {"?", Symbol::Optional},   {"*", Symbol::Wild}};

bool isOperatorPrefix(std::string_view text) {
    return std::any_of(std::begin(operators), std::end(operators),
                       [text](const Operator& o) { return o.text.substr(0, text.size()) == text; });
}

bool startsOperator(char32_t c) {
    const char text = static_cast<char>(c);
    return c < 128 && isOperatorPrefix(std::string_view(&text, 1));
}

bool isQuote(char32_t c) {
    return c == U'"' || c == U'\'';
}

// The blanks between tokens: tab, line feed, vertical tab, form feed,
// carriage return and space.
bool isBlank(char32_t c) {
    return isAsciiWhiteSpace(c);
}

}  // namespace

const std::string& symbolName(Symbol symbol) {
    static const std::vector<std::string> names = splitList(
        "Undefined, EndInclude, StringLiteral, IntLiteral, Text, LeftParen, RightParen, LOGICAL_BEGIN, And, Or, "
        "LOGICAL_END, COMPARISON_BEGIN, Le, Ge, Eq, Lt, Gt, COMPARISON_END, Not, Optional, Wild, Expression, "
        "VersionMatcher, LAST");
    const auto index = static_cast<std::size_t>(symbol);
    return index < names.size() ? names[index] : names.front();
}

bool Lexer::readToken() {
    while (isBlank(current_)) {
        advance();
    }
    if (atEnd()) {
        return false;
    }
    startToken();
    if (isQuote(current_)) {
        readString();
    } else if (isDigit(current_)) {
        readDigits();
    } else if (startsOperator(current_)) {
        readOperator();
    } else {
        readText();
    }
    endToken();
    return true;
}

void Lexer::readString() {
    const char32_t quote = current_;
    token_.kind = static_cast<std::int32_t>(Symbol::StringLiteral);
    token_.decoded = true;
    advance();
    while (!atEnd() && current_ != quote) {
        if (current_ == U'\\') {
            advance();
            if (atEnd()) {
                break;
            }
            if (isQuote(current_) || current_ == U'\\') {
                token_.text += static_cast<char>(current_);
            }
        } else {
            token_.text.append(position_, end_);  // the source bytes as they are
        }
        advance();
    }
    if (!atEnd()) {
        advance();  // the closing quote
    }
}

void Lexer::readDigits() {
    token_.kind = static_cast<std::int32_t>(Symbol::IntLiteral);
    while (isDigit(current_)) {
        advance();
    }
}

// The longest sequence the table knows.
void Lexer::readOperator() {
    char buffer[4];  // longer than any operator
    std::size_t length = 0;
    Symbol matched = Symbol::Undefined;
    Position matchEnd = position_;
    while (!atEnd() && current_ < 128 && length < sizeof buffer) {
        buffer[length++] = static_cast<char>(current_);
        const std::string_view text(buffer, length);
        if (!isOperatorPrefix(text)) {
            break;
        }
        const auto* found = std::find_if(std::begin(operators), std::end(operators),
                                         [text](const Operator& o) { return o.text == text; });
        if (found != std::end(operators)) {
            matched = found->symbol;
            matchEnd = end_;
        }
        advance();
    }
    if (matchEnd != consumedEnd_) {
        seek(matchEnd);
    }
    token_.kind = static_cast<std::int32_t>(matched);
}

void Lexer::readText() {
    token_.kind = static_cast<std::int32_t>(Symbol::Text);
    while (!atEnd() && !isDigit(current_) && !startsOperator(current_) && !isQuote(current_)) {
        advance();
    }
}

}  // namespace vorn::parsers::lang_version_range
