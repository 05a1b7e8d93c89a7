#include "vorn/json/vorn_jsoncharparser.h"

#include <limits>

#include "vorn/parsers/vorn_parsers_scanner.h"
#include "vorn/parsers/vorn_parsers_sourcefiles.h"

namespace vorn {

enum class JsonCharParser::State : std::uint8_t {
    Start,             // before the document's value
    ArrayAfterComma,   // a value is due; "]" is refused
    AfterOpenOrColon,  // after "[" or ":"
    AfterValue,
    ObjectAfterOpen,
    ObjectAfterComma,  // also after "," at top level
    QuotedKey,
    AfterKey,
    UnquotedKey,
    String,
    Escape,         // after a backslash in a key or string
    UnicodeEscape,  // reading the four digits of \u
    Minus,
    LeadingZero,
    IntegerDigits,
    FractionDigits,
    ExponentMark,
    ExponentDigits,
    HexDigits,
    Keyword,
};

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return parsers::isDigit(static_cast<unsigned char>(c));
}

bool isLetter(char c) {
    return parsers::isLetter(static_cast<unsigned char>(c));
}

bool isHexDigit(char c) {
    return parsers::isHexDigit(static_cast<unsigned char>(c));
}

// Characters that end a number or keyword.
bool endsScalar(char c) {
    return isSpace(c) || c == '\0' || c == ',' || c == ']' || c == '}';
}

constexpr std::uint32_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

JsonCharParser::JsonCharParser(Handler& handler, TokenBuffer buffer)
    : handler_(handler),
      tokenLimit_(buffer == TokenBuffer::Fixed ? fixedTokenLength : std::numeric_limits<std::size_t>::max()),
      state_(State::Start), textState_(State::String) {}

int JsonCharParser::feed(char c) {
    if (failed_) {
        return 1;
    }
    if (!process(c)) {
        failed_ = true;
        return 1;
    }
    moveOn(c, 1);
    return 0;
}

void JsonCharParser::moveOn(char first, std::int32_t columns) {
    offset_ += columns;
    if (first == '\n') {
        ++line_;
        column_ = 0;
    } else if (first != '\r') {
        column_ += columns;
    }
}

// Runs of plain string characters and of digits are taken at once.
const char* JsonCharParser::feedBytes(const char* p, const char* end) {
    while (p != end) {
        if (!failed_ && pendingHigh_ == 0 && comment_ == Comment::None) {
            const char* run = p;
            if (state_ == State::String || state_ == State::QuotedKey) {
                while (run != end && *run != '"' && *run != '\\' && *run != '\0' && *run != '\n' && *run != '\r') {
                    ++run;
                }
            } else if (state_ == State::IntegerDigits || state_ == State::FractionDigits ||
                       state_ == State::ExponentDigits) {
                while (run != end && isDigit(*run)) {
                    ++run;
                }
            }
            const auto length = static_cast<std::size_t>(run - p);
            if (length > 0 && token_.size() + length <= tokenLimit_) {
                token_.append(p, length);
                offset_ += static_cast<std::int64_t>(length);
                column_ += static_cast<std::int32_t>(length);
                p = run;
                continue;
            }
        }
        if (feed(*p) != 0) {
            break;
        }
        ++p;
    }
    return p;
}

int JsonCharParser::finish() {
    if (!failed_ && !process('\0')) {
        failed_ = true;
    }
    return failed_ ? 1 : 0;
}

int JsonCharParser::feedCharacter(std::string_view bytes, std::int32_t columns) {
    if (failed_) {
        return 1;
    }
    for (const char c : bytes) {
        if (!process(c)) {
            failed_ = true;
            return 1;
        }
    }
    moveOn(bytes.front(), columns);
    return 0;
}

bool JsonCharParser::inText() const {
    return state_ == State::QuotedKey || state_ == State::String || state_ == State::Escape ||
           state_ == State::UnicodeEscape;
}

// Comments are taken out before the state machine sees the text; a comment
// counts as one blank, so it also ends a number, keyword or bare key.
bool JsonCharParser::process(char c) {
    switch (comment_) {
        case Comment::None:
            if (c == '/' && !inText()) {
                comment_ = Comment::Slash;
                return true;
            }
            return step(c);
        case Comment::Slash:
            if (c == '/') {
                comment_ = Comment::Line;
                return true;
            }
            if (c == '*') {
                comment_ = Comment::Block;
                return true;
            }
            return false;  // a lone "/" is no JSON
        case Comment::Line:
            if (c == '\n' || c == '\r' || c == '\0') {
                comment_ = Comment::None;
                return step(c);
            }
            return true;
        case Comment::Block:
        case Comment::BlockStar:
            if (c == '\0') {
                return false;  // unterminated
            }
            if (c == '/' && comment_ == Comment::BlockStar) {
                comment_ = Comment::None;
                return step(' ');
            }
            comment_ = c == '*' ? Comment::BlockStar : Comment::Block;
            return true;
    }
    return false;
}

bool JsonCharParser::step(char c) {
    switch (state_) {
        case State::Start:
        case State::ArrayAfterComma:
        case State::AfterOpenOrColon:
            if (isSpace(c)) {
                return true;
            }
            if (c == ']' && state_ == State::AfterOpenOrColon) {
                return closeScope(true);
            }
            return startValue(c);

        case State::AfterValue:
            if (isSpace(c) || c == '\0') {
                return true;
            }
            if (c == ',') {
                const bool inArray = depth_ > 0 && (scopeBits_ >> (depth_ - 1) & 1) != 0;
                state_ = inArray ? State::ArrayAfterComma : State::ObjectAfterComma;
                return true;
            }
            if (c == ']' || c == '}') {
                return closeScope(c == ']');
            }
            return false;

        case State::ObjectAfterOpen:
        case State::ObjectAfterComma:
            if (isSpace(c)) {
                return true;
            }
            if (c == '}') {
                return closeScope(false);
            }
            token_.clear();
            if (c == '"') {
                state_ = State::QuotedKey;
                return true;
            }
            if (isLetter(c) || c == '_') {
                state_ = State::UnquotedKey;
                return append(c);
            }
            return false;

        case State::QuotedKey:
        case State::String:
            if (c == '"') {
                return endText();
            }
            if (c == '\\') {
                textState_ = state_;
                state_ = State::Escape;
                return true;
            }
            return c != '\0' && append(c);

        case State::Escape:
            return escaped(c);

        case State::UnicodeEscape:
            return hexDigit(c);

        case State::AfterKey:
            if (isSpace(c)) {
                return true;
            }
            if (c == ':') {
                state_ = State::AfterOpenOrColon;
                return true;
            }
            return false;

        case State::UnquotedKey:
            if (isLetter(c) || isDigit(c) || c == '_') {
                return append(c);
            }
            if (c == ':' || isSpace(c)) {
                keyUnquoted_ = true;
                if (!emit(JsonEvent::Key)) {
                    return false;
                }
                state_ = c == ':' ? State::AfterOpenOrColon : State::AfterKey;
                return true;
            }
            return false;

        case State::Minus:
            if (!isDigit(c)) {
                return false;
            }
            state_ = c == '0' ? State::LeadingZero : State::IntegerDigits;
            return append(c);

        case State::LeadingZero:
        case State::IntegerDigits:
            if (c == '.') {
                state_ = State::FractionDigits;
                return append(c);
            }
            if (c == 'x' && state_ == State::LeadingZero) {
                state_ = State::HexDigits;
                return append(c);
            }
            if (isDigit(c) && state_ == State::IntegerDigits) {
                return append(c);
            }
            return endScalar(c, JsonValueKind::Number);

        case State::FractionDigits:
            if (c == 'e' || c == 'E') {
                state_ = State::ExponentMark;
                return append(c);
            }
            return isDigit(c) ? append(c) : endScalar(c, JsonValueKind::Number);

        case State::ExponentMark:
            if (c != '+' && c != '-' && !isDigit(c)) {
                return false;
            }
            state_ = State::ExponentDigits;
            return append(c);

        case State::ExponentDigits:
            return isDigit(c) ? append(c) : endScalar(c, JsonValueKind::Number);

        case State::HexDigits:
            return isHexDigit(c) ? append(c) : endScalar(c, JsonValueKind::Number);

        case State::Keyword:
            if (keyword_[keywordIndex_] != '\0') {
                return c == keyword_[keywordIndex_++];
            }
            return endScalar(c, keyword_[0] == 't'   ? JsonValueKind::True
                                : keyword_[0] == 'f' ? JsonValueKind::False
                                                     : JsonValueKind::Null);
    }
    return false;
}

bool JsonCharParser::startValue(char c) {
    token_.clear();
    switch (c) {
        case '"':
            state_ = State::String;
            return true;
        case '-':
            state_ = State::Minus;
            return append(c);
        case 't':
            keyword_ = "true";
            break;
        case 'f':
            keyword_ = "false";
            break;
        case 'n':
            keyword_ = "null";
            break;
        case '[':
            return openScope(true);
        case '{':
            return openScope(false);
        default:
            if (!isDigit(c)) {
                return false;
            }
            state_ = c == '0' ? State::LeadingZero : State::IntegerDigits;
            return append(c);
    }
    keywordIndex_ = 1;
    state_ = State::Keyword;
    return true;
}

bool JsonCharParser::endScalar(char c, JsonValueKind kind) {
    if (!endsScalar(c)) {
        return false;
    }
    if (kind != JsonValueKind::Number) {
        token_ = keyword_;
    }
    valueKind_ = kind;
    if (!emit(JsonEvent::Value)) {
        return false;
    }
    state_ = State::AfterValue;
    return step(c);
}

bool JsonCharParser::openScope(bool array) {
    if (depth_ == maxDepth) {
        return false;
    }
    if (!emit(array ? JsonEvent::ArrayStart : JsonEvent::ObjectStart)) {
        return false;
    }
    const std::uint64_t bit = std::uint64_t{1} << depth_;
    scopeBits_ = array ? (scopeBits_ | bit) : (scopeBits_ & ~bit);
    ++depth_;
    state_ = array ? State::AfterOpenOrColon : State::ObjectAfterOpen;
    return true;
}

bool JsonCharParser::closeScope(bool array) {
    if (depth_ == 0 || ((scopeBits_ >> (depth_ - 1) & 1) != 0) != array) {
        return false;
    }
    --depth_;
    state_ = State::AfterValue;
    return emit(array ? JsonEvent::ArrayEnd : JsonEvent::ObjectEnd);
}

bool JsonCharParser::emit(JsonEvent event) {
    return handler_.onEvent(event, *this);
}

bool JsonCharParser::endText() {
    if (!flushSurrogate()) {
        return false;
    }
    if (state_ == State::QuotedKey) {
        keyUnquoted_ = false;
        state_ = State::AfterKey;
        return emit(JsonEvent::Key);
    }
    valueKind_ = JsonValueKind::String;
    state_ = State::AfterValue;
    return emit(JsonEvent::Value);
}

bool JsonCharParser::escaped(char c) {
    state_ = textState_;
    switch (c) {
        case '"':
        case '/':
        case '\\':
            return append(c);
        case 'b':
            return append('\b');
        case 'f':
            return append('\f');
        case 'n':
            return append('\n');
        case 'r':
            return append('\r');
        case 't':
            return append('\t');
        case 'u':
            hexCount_ = 0;
            hexValue_ = 0;
            state_ = State::UnicodeEscape;
            return true;
        default:
            return false;
    }
}

// A character that is no hexadecimal digit counts as 0.
bool JsonCharParser::hexDigit(char c) {
    if (c == '\0') {
        return false;
    }
    hexValue_ = hexValue_ * 16 + (isHexDigit(c) ? parsers::hexValue(static_cast<unsigned char>(c)) : 0);
    if (++hexCount_ < 4) {
        return true;
    }
    state_ = textState_;
    if (pendingHigh_ != 0 && isLowSurrogate(hexValue_)) {
        const std::uint32_t codePoint = 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (hexValue_ - 0xDC00);
        pendingHigh_ = 0;
        return appendCodePoint(codePoint);
    }
    if (!flushSurrogate()) {
        return false;
    }
    if (isHighSurrogate(hexValue_)) {
        pendingHigh_ = hexValue_;
        return true;
    }
    return appendCodePoint(isLowSurrogate(hexValue_) ? replacementCharacter : hexValue_);
}

bool JsonCharParser::flushSurrogate() {
    if (pendingHigh_ == 0) {
        return true;
    }
    pendingHigh_ = 0;
    return appendCodePoint(replacementCharacter);
}

bool JsonCharParser::appendCodePoint(std::uint32_t codePoint) {
    char bytes[4];
    const int count = parsers::encodeUtf8(codePoint, bytes);
    if (token_.size() + static_cast<std::size_t>(count) > tokenLimit_) {
        return false;
    }
    token_.append(bytes, static_cast<std::size_t>(count));
    return true;
}

bool JsonCharParser::append(char c) {
    if (pendingHigh_ != 0 && !flushSurrogate()) {
        return false;
    }
    if (token_.size() >= tokenLimit_) {
        return false;
    }
    token_ += c;
    return true;
}

JsonParseResult parseJson(const char* begin, const char* end, JsonCharParser& parser) {
    parser.feedBytes(begin, end);
    JsonParseResult result;
    result.error = parser.finish() != 0 || parser.depth() != 0 ? 1 : 0;
    result.line = parser.line();
    result.column = parser.column();
    return result;
}

JsonParseResult parseJsonText(std::u16string_view text, JsonCharParser& parser) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        int refused = 0;
        if (unit < 0x80) {
            refused = parser.feed(static_cast<char>(unit));
        } else {
            std::uint32_t codePoint = unit;
            if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
                codePoint = 0x10000 + ((unit - 0xD800u) << 10) + (text[i + 1] - 0xDC00u);
            } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
                codePoint = replacementCharacter;
            }
            char bytes[4];
            const int count = parsers::encodeUtf8(codePoint, bytes);
            // A surrogate pair is one character over two columns.
            const std::int32_t units = codePoint > 0xFFFF ? 2 : 1;
            refused = parser.feedCharacter(std::string_view(bytes, static_cast<std::size_t>(count)), units);
            i += static_cast<std::size_t>(units - 1);
        }
        if (refused != 0) {
            break;
        }
    }
    JsonParseResult result;
    result.error = parser.finish() != 0 || parser.depth() != 0 ? 1 : 0;
    result.line = parser.line();
    result.column = parser.column();
    return result;
}

}  // namespace vorn
