#include "vorn/parsers/vorn_parsers_langjsonx_lexer.h"

#include <algorithm>
#include <iterator>

#include "vorn/base/vorn_tr.h"

namespace vorn::parsers::lang_jsonx {

namespace {

struct Entry {
    std::string_view text;
    Symbol symbol;
};

constexpr Entry keywords[] = {{"true", Symbol::True}, {"false", Symbol::False}, {"null", Symbol::Null}};

constexpr Entry operators[] = {{"{", Symbol::BeginObject}, {"}", Symbol::EndObject}, {"[", Symbol::BeginArray},
                               {"]", Symbol::EndArray},    {",", Symbol::Comma},     {":", Symbol::Colon}};

const Entry* findEntry(const Entry* first, const Entry* last, std::string_view text) {
    const Entry* found = std::find_if(first, last, [text](const Entry& e) { return e.text == text; });
    return found == last ? nullptr : found;
}

bool isOperatorPrefix(std::string_view text) {
    return std::any_of(std::begin(operators), std::end(operators),
                       [text](const Entry& e) { return e.text.substr(0, text.size()) == text; });
}

bool isQuote(char32_t c) {
    return c == U'"' || c == U'\'' || c == U'`';
}

}  // namespace

Lexer::Lexer(Scanner& scanner, Reporter* reporter) : parsers::Lexer(scanner, reporter) {}

bool Lexer::skipWhiteSpace() {
    while (isWhiteSpace(current_)) {
        advance();
    }
    return !atEnd();
}

bool Lexer::readToken() {
    if (!skipWhiteSpace()) {
        return false;
    }
    startToken();
    while (current_ == U'/' || current_ == U'#') {
        const bool comment = readComment();
        if (comment && !skipComments_) {
            token_.kind = static_cast<std::int32_t>(Symbol::Comment);
            endToken();
            return true;
        }
        token_ = Token();
        if (!skipWhiteSpace()) {
            return false;
        }
        startToken();
        if (!comment) {
            break;  // a lone "/" is dropped
        }
    }
    if (current_ == Scanner::endOfInclude) {
        token_.kind = endIncludeKind;
        advance();
    } else if (isQuote(current_)) {
        readString();
    } else if (isIdentifierStart(current_)) {
        readIdentifier();
    } else if (isNumberStart(current_)) {
        readNumber();
    } else {
        readOperator();
    }
    return true;
}

// Consumes a comment and answers true, or consumes a lone "/" and answers false.
bool Lexer::readComment() {
    if (current_ == U'#') {
        advance();
        readLineComment();
        return true;
    }
    const char32_t second = peek();
    advance();
    if (second == U'/') {
        advance();
        readLineComment();
        return true;
    }
    if (second != U'*') {
        return false;
    }
    advance();
    lineComment_ = false;
    while (!atEnd()) {  // an unterminated block comment ends with the text
        const bool closing = current_ == U'*' && peek() == U'/';
        advance();
        if (closing) {
            advance();
            break;
        }
    }
    return true;
}

// Runs to the next carriage return or line feed, which goes with it.
void Lexer::readLineComment() {
    lineComment_ = true;
    while (!atEnd() && !isNewLine(current_)) {
        advance();
    }
    if (!atEnd()) {
        advance();
    }
}

void Lexer::readIdentifier() {
    token_.kind = static_cast<std::int32_t>(Symbol::Identifier);
    while (isIdentifierChar(current_)) {
        advance();
    }
    endToken();
    if (const Entry* keyword = findEntry(std::begin(keywords), std::end(keywords), token_.source())) {
        token_.kind = static_cast<std::int32_t>(keyword->symbol);
    }
}

// Digits, letters and points; a sign only right after an exponent letter.
// Converting the text is the parser's task.
void Lexer::readNumber() {
    char32_t last = current_;
    advance();
    while (continuesNumber(current_, last)) {
        last = current_;
        advance();
    }
    endToken();
    token_.kind = static_cast<std::int32_t>(numberKind(token_.source()));
}

void Lexer::syntaxError(const std::string& message) {
    endToken();
    reportSyntaxError(message, scanner_.locate(token_.view.begin()));
}

void Lexer::readString() {
    const char32_t delimiter = current_;
    const bool backtick = delimiter == U'`';
    token_.kind = static_cast<std::int32_t>(Symbol::StringLiteral);
    token_.text.clear();
    token_.decoded = true;
    advance();
    while (ok() && !atEnd()) {
        const char32_t c = current_;
        if (c == delimiter) {
            advance();
            break;
        }
        if (c == U'\n' && !backtick) {
            syntaxError(toUtf8(tr("Newline character encountered in non-backtick delimited string.")));
        } else if (c == U'\r' && !backtick) {
            syntaxError(toUtf8(tr("Carriage return character encountered in non-backtick delimited string.")));
        } else if (c == U'\\') {
            advance();
            readEscape();
        } else {
            if (c != U'\r') {
                appendUtf8(c, token_.text);
            }
            advance();
        }
    }
    endToken();
}

void Lexer::readEscape() {
    std::string& text = token_.text;
    switch (current_) {
        case U'"':
        case U'/':
        case U'\\':
        case U'`':
            text += static_cast<char>(current_);
            break;
        case U'b':
            text += '\b';
            break;
        case U'f':
            text += '\f';
            break;
        case U'n':
            text += '\n';
            break;
        case U'r':
            text += '\r';
            break;
        case U't':
            text += '\t';
            break;
        case U'\n':
            break;  // a line continuation
        case U'\r':
            if (peek() == U'\n') {
                advance();
            }
            break;
        case U'u': {
            char32_t unit = 0;
            for (int i = 0; i < 4; ++i) {
                advance();
                if (!isHexDigit(current_)) {
                    syntaxError(toUtf8(tr("Escape sequence \\u expected 4 hexadecimal digits.")));
                    return;
                }
                unit = unit * 16 + hexValue(current_);
            }
            // A pair of surrogate escapes stands for one code point.
            if (unit >= 0xD800 && unit <= 0xDBFF && peek() == U'\\') {
                const Position back = scanner_.mark();
                advance();
                char32_t low = 0;
                int digits = 0;
                if (peek() == U'u') {
                    advance();
                    for (; digits < 4 && isHexDigit(peek()); ++digits) {
                        advance();
                        low = low * 16 + hexValue(current_);
                    }
                }
                if (digits == 4 && low >= 0xDC00 && low <= 0xDFFF) {
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                } else {
                    seek(back);  // not a pair: read the second escape on its own
                    appendUtf8(unit, text);
                    return;
                }
            }
            appendUtf8(unit, text);
            break;
        }
        default:
            if (atEnd()) {
                return;
            }
            syntaxError(toUtf8(tr("Unknown escape sequence \\%0.").arg(toNarrow(current_))));
            return;
    }
    advance();
}

// Longest match over the operator table, reading back to the end of the
// last match. A character that starts no operator gives an Undefined token
// and is not consumed.
void Lexer::readOperator() {
    const Position start = position_;
    char buffer[4];  // longer than any operator
    std::size_t length = 0;
    Symbol matched = Symbol::Undefined;
    Position matchEnd = start;
    while (!atEnd() && length < sizeof buffer) {
        buffer[length++] = toNarrow(current_);  // the operators are ASCII
        const std::string_view text(buffer, length);
        if (const Entry* entry = findEntry(std::begin(operators), std::end(operators), text)) {
            matched = entry->symbol;
            matchEnd = end_;
        }
        advance();
        if (!isOperatorPrefix(text)) {
            break;
        }
    }
    if (matchEnd != consumedEnd_) {
        seek(matchEnd);
    }
    token_.kind = static_cast<std::int32_t>(matched);
    token_.view = SourceView(start, matchEnd);
}

}  // namespace vorn::parsers::lang_jsonx
