#include "vorn/json/vorn_jsontextscanner.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "vorn/json/vorn_jsonbytes.h"
#include "vorn/json/vorn_jsondecimal.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/parsers/vorn_parsers_scanner.h"
#include "vorn/parsers/vorn_parsers_sourcefiles.h"

namespace vorn {

namespace {

using jsonbytes::isBlank;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return parsers::isHexDigit(static_cast<unsigned char>(c));
}

bool isLetter(char c) {
    return parsers::isLetter(static_cast<unsigned char>(c));
}

// Characters that end a number or keyword.
bool endsScalar(char c) {
    return isBlank(c) || c == '\0' || c == ',' || c == ']' || c == '}';
}

constexpr std::uint32_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The state machine of JsonCharParser over a whole text. Where the byte-fed
// parser is in a state, this reader is at the matching place of its code;
// a refused character stops it with refused_ at that character (the end of
// the text stands for the terminating 0).
class TextScanner {
public:
    TextScanner(std::string_view text, JsonTreeBuilder& tree)
        : begin_(text.data()), end_(text.data() + text.size()), p_(begin_), tree_(tree) {}

    // Where the text stopped: refused, or taken whole.
    JsonParseResult run();

private:
    enum class State { Start, ArrayAfterComma, AfterOpenOrColon, AfterValue, KeyDue, AfterKey };

    // The character a state sees at p: p's own, or for a comment starting at
    // p what the comment hands on: a blank at the "/" that ends a block
    // comment, or the character that ends a line comment.
    struct Seen {
        char c;
        const char* at;
    };

    // Both take the common case, a character that is no "/", inline.
    bool see(const char* p, Seen& seen) {
        if (p != end_ && *p != '/') {
            seen = Seen{*p, p};
            return true;
        }
        return seeComment(p, seen);
    }
    bool nextSeen(Seen& seen, bool zeroIsBlank) {
        const char c = p_ != end_ ? *p_ : '/';
        if (!isBlank(c) && c != '/' && c != '\0') {
            seen = Seen{c, p_};
            return true;
        }
        return skipToSeen(seen, zeroIsBlank);
    }
    // The end of the text, or a comment from p.
    bool seeComment(const char* p, Seen& seen);
    bool skipToSeen(Seen& seen, bool zeroIsBlank);
    bool refuse(const char* at);
    const char* after(const Seen& seen) const { return seen.at == end_ ? end_ : seen.at + 1; }

    bool value(const Seen& seen, State& state);
    bool afterValue(const Seen& seen, State& state);
    bool keyDue(const Seen& seen, State& state);
    bool openScope(bool array, const char* at);
    bool closeScope(bool array, const char* at);
    template <class T>
    bool endScalar(const char* p, T scalar);
    template <class T>
    bool keyword(const char* start, std::string_view word, T scalar);
    bool number(const char* start);
    bool readText(const char*& p, std::string_view& text);
    bool escape(const char*& p);
    bool unicodeEscape(const char*& p);
    void append(const char* first, const char* last);
    void appendCodePoint(std::uint32_t codePoint);
    void flushSurrogate();
    bool unquotedKey(const char* start, State& state);

    const char* begin_;
    const char* end_;
    const char* p_;
    JsonTreeBuilder& tree_;
    const char* refused_ = nullptr;
    std::size_t depth_ = 0;
    std::uint64_t scopeBits_ = 0;  // bit d set: the container at depth d is an array
    jsonbytes::TextBuffer text_;   // a string with escapes, decoded
    std::uint32_t pendingHigh_ = 0;
};

bool TextScanner::refuse(const char* at) {
    refused_ = at;
    return false;
}

bool TextScanner::seeComment(const char* p, Seen& seen) {
    if (p == end_) {
        seen = Seen{'\0', end_};
        return true;
    }
    const char* q = p + 1;
    if (q == end_) {
        return refuse(end_);
    }
    if (*q == '/') {
        const char* stop = jsonbytes::findAny(q + 1, end_, '\n', '\r', '\0');
        seen = Seen{stop == end_ ? '\0' : *stop, stop};
        return true;
    }
    if (*q != '*') {
        return refuse(q);  // a lone "/" is no JSON
    }
    for (const char* r = q + 1; r != end_; ++r) {
        if (*r == '\0') {
            return refuse(r);
        }
        if (*r == '/' && r - 1 > q && r[-1] == '*') {
            seen = Seen{' ', r};
            return true;
        }
    }
    return refuse(end_);  // unterminated
}

// Blanks and comments are passed; seen is the first other character.
bool TextScanner::skipToSeen(Seen& seen, bool zeroIsBlank) {
    for (;;) {
        const char* p = jsonbytes::skipBlanks(p_, end_);
        if (p == end_ || (*p != '/' && (*p != '\0' || !zeroIsBlank))) {
            p_ = p;
            seen = Seen{p == end_ ? '\0' : *p, p};
            return true;
        }
        if (!see(p, seen)) {
            return false;
        }
        if (seen.at == end_ || !(isBlank(seen.c) || (zeroIsBlank && seen.c == '\0'))) {
            p_ = seen.at;
            return true;
        }
        p_ = seen.at + 1;
    }
}

JsonParseResult TextScanner::run() {
    State state = State::Start;
    bool going = true;
    while (going) {
        Seen seen{};
        switch (state) {
            case State::Start:
            case State::ArrayAfterComma:
            case State::AfterOpenOrColon:
                going = nextSeen(seen, false) && value(seen, state);
                break;
            case State::AfterValue:
                if (!nextSeen(seen, true)) {
                    going = false;
                } else if (seen.at == end_) {
                    going = false;
                    if (depth_ != 0) {
                        refuse(end_);
                    }
                } else {
                    going = afterValue(seen, state);
                }
                break;
            case State::KeyDue:
                going = nextSeen(seen, false) && keyDue(seen, state);
                break;
            case State::AfterKey:
                going = nextSeen(seen, false) && (seen.c == ':' || refuse(seen.at));
                if (going) {
                    p_ = seen.at + 1;
                    state = State::AfterOpenOrColon;
                }
                break;
        }
    }
    const char* stop = refused_ != nullptr ? refused_ : end_;
    JsonParseResult result;
    result.error = refused_ != nullptr ? 1 : 0;
    result.line = static_cast<std::int32_t>(1 + jsonbytes::count(begin_, stop, '\n'));
    // The column counts the characters of the last line but carriage returns.
    const auto* lineFeed =
        stop == begin_ ? nullptr
                       : static_cast<const char*>(memrchr(begin_, '\n', static_cast<std::size_t>(stop - begin_)));
    const char* lineStart = lineFeed != nullptr ? lineFeed + 1 : begin_;
    const auto column = static_cast<std::size_t>(stop - lineStart) - jsonbytes::count(lineStart, stop, '\r');
    result.column = static_cast<std::int32_t>(column);
    return result;
}

bool TextScanner::value(const Seen& seen, State& state) {
    const char c = seen.c;
    if (c == ']' && state == State::AfterOpenOrColon) {
        p_ = seen.at + 1;
        state = State::AfterValue;
        return closeScope(true, seen.at);
    }
    state = State::AfterValue;
    switch (c) {
        case '"': {
            const char* p = seen.at + 1;
            std::string_view text;
            if (!readText(p, text)) {
                return false;
            }
            if (!tree_.put(text)) {
                return refuse(p);
            }
            p_ = p + 1;
            return true;
        }
        case '[':
        case '{':
            p_ = seen.at + 1;
            state = c == '[' ? State::AfterOpenOrColon : State::KeyDue;
            return openScope(c == '[', seen.at);
        case 't':
            return keyword(seen.at, "true", true);
        case 'f':
            return keyword(seen.at, "false", false);
        case 'n':
            return keyword(seen.at, "null", JsonValue::Type::Null);
        default:
            if (c == '-' || isDigit(c)) {
                return number(seen.at);
            }
            return refuse(seen.at);
    }
}

bool TextScanner::afterValue(const Seen& seen, State& state) {
    p_ = seen.at + 1;
    switch (seen.c) {
        case ',':
            // After a comma at the top level a key is due, which has no place.
            state = depth_ > 0 && (scopeBits_ >> (depth_ - 1) & 1) != 0 ? State::ArrayAfterComma : State::KeyDue;
            return true;
        case ']':
        case '}':
            return closeScope(seen.c == ']', seen.at);
        default:
            return refuse(seen.at);
    }
}

bool TextScanner::keyDue(const Seen& seen, State& state) {
    const char c = seen.c;
    if (c == '}') {
        p_ = seen.at + 1;
        state = State::AfterValue;
        return closeScope(false, seen.at);
    }
    if (c == '"') {
        const char* p = seen.at + 1;
        std::string_view text;
        if (!readText(p, text)) {
            return false;
        }
        if (!tree_.key(text)) {
            return refuse(p);
        }
        p_ = p + 1;
        state = State::AfterKey;
        return true;
    }
    if (isLetter(c) || c == '_') {
        return unquotedKey(seen.at, state);
    }
    return refuse(seen.at);
}

bool TextScanner::unquotedKey(const char* start, State& state) {
    const char* p = start + 1;
    while (p != end_ && (isLetter(*p) || isDigit(*p) || *p == '_')) {
        ++p;
    }
    Seen seen{};
    if (!see(p, seen)) {
        return false;
    }
    if (seen.c != ':' && !isBlank(seen.c)) {
        return refuse(seen.at);
    }
    if (!tree_.key(std::string_view(start, static_cast<std::size_t>(p - start)))) {
        return refuse(seen.at);
    }
    p_ = after(seen);
    state = seen.c == ':' ? State::AfterOpenOrColon : State::AfterKey;
    return true;
}

bool TextScanner::openScope(bool array, const char* at) {
    if (depth_ == JsonCharParser::maxDepth) {
        return refuse(at);
    }
    if (!(array ? tree_.beginArray() : tree_.beginObject())) {
        return refuse(at);
    }
    const std::uint64_t bit = std::uint64_t{1} << depth_;
    scopeBits_ = array ? (scopeBits_ | bit) : (scopeBits_ & ~bit);
    ++depth_;
    return true;
}

bool TextScanner::closeScope(bool array, const char* at) {
    if (depth_ == 0 || ((scopeBits_ >> (depth_ - 1) & 1) != 0) != array) {
        return refuse(at);
    }
    --depth_;
    return tree_.end() || refuse(at);
}

// The character after a number or keyword ends it, or is refused. The value
// goes to the tree when that character is taken; a comment stands for a blank.
template <class T>
bool TextScanner::endScalar(const char* p, T scalar) {
    Seen seen{};
    if (!see(p, seen)) {
        return false;
    }
    if (!endsScalar(seen.c) || !tree_.put(scalar)) {
        return refuse(seen.at);
    }
    // What a comment hands on is a blank after a value: it is passed.
    p_ = p != end_ && *p == '/' ? after(seen) : seen.at;
    return true;
}

template <class T>
bool TextScanner::keyword(const char* start, std::string_view word, T scalar) {
    const char* p = start + 1;
    for (std::size_t i = 1; i < word.size(); ++i, ++p) {
        if (p == end_ || *p != word[i]) {
            Seen seen{};
            return see(p, seen) && refuse(seen.at);
        }
    }
    return endScalar(p, scalar);
}

// The digits of a decimal number add up while they are read; a number
// beyond the exact path of jsondecimal is read again from its text.
bool TextScanner::number(const char* start) {
    const char* p = start;
    const bool negative = *p == '-';
    if (negative) {
        ++p;
        if (p == end_ || !isDigit(*p)) {
            Seen seen{};
            return see(p, seen) && refuse(seen.at);
        }
    }
    std::uint64_t digits = 0;
    int count = 0;
    const auto takeDigits = [&] { p = jsonbytes::addDigits(p, end_, digits, count); };
    const auto text = [&] { return std::string_view(start, static_cast<std::size_t>(p - start)); };
    if (*p == '0') {
        ++p;
        if (p != end_ && *p == 'x') {
            ++p;
            while (p != end_ && isHexDigit(*p)) {
                ++p;
            }
            return endScalar(p, jsonNumberValue(text()));
        }
    } else {
        takeDigits();
    }
    int scale = 0;
    bool plain = true;  // no exponent mark without digits
    if (p != end_ && *p == '.') {
        const char* const fraction = ++p;
        takeDigits();
        scale = -static_cast<int>(p - fraction);
        if (p != end_ && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p == end_ || !(*p == '+' || *p == '-' || isDigit(*p))) {
                Seen seen{};
                return see(p, seen) && refuse(seen.at);
            }
            const bool below = *p == '-';
            p += isDigit(*p) ? 0 : 1;
            const char* const exponentDigits = p;
            int exponent = 0;
            constexpr int exponentLimit = 3;  // digits; the exact path ends far below
            for (; p != end_ && isDigit(*p); ++p) {
                exponent = p - exponentDigits < exponentLimit ? exponent * 10 + (*p - '0') : exponent;
            }
            plain = p != exponentDigits && p - exponentDigits <= exponentLimit;
            scale += below ? -exponent : exponent;
        }
    }
    double value = 0;
    if (!plain || count > jsondecimal::maxDigits || !jsondecimal::exactValue(digits, scale, negative, value)) {
        value = jsonNumberValue(text());
    }
    return endScalar(p, value);
}

// A string or key from p (after its opening quote) to its closing quote,
// where p is left. The text is a view of the bytes when they hold no
// escape, else of the decoded text.
bool TextScanner::readText(const char*& p, std::string_view& text) {
    const char* run = p;
    p = jsonbytes::findAny(p, end_, '"', '\\', '\0');
    if (p != end_ && *p == '"') {
        text = std::string_view(run, static_cast<std::size_t>(p - run));
        return true;
    }
    text_.clear();
    pendingHigh_ = 0;
    append(run, p);
    while (p != end_ && *p == '\\') {
        ++p;
        if (!escape(p)) {
            return false;
        }
        run = p;
        p = jsonbytes::findAny(p, end_, '"', '\\', '\0');
        append(run, p);
    }
    if (p == end_ || *p != '"') {
        return refuse(p);  // the terminating 0, or a 0 byte in the text
    }
    flushSurrogate();
    text = text_.view();
    return true;
}

// The escape whose letter is at p; p is left after it.
bool TextScanner::escape(const char*& p) {
    if (p == end_) {
        return refuse(end_);
    }
    if (*p == 'u') {
        ++p;
        return unicodeEscape(p);
    }
    const char plain = jsonbytes::plainOfEscape(*p);
    if (plain == 0) {
        return refuse(p);
    }
    flushSurrogate();
    text_.append(plain);
    ++p;
    return true;
}

// The four characters of \u; one that is no hexadecimal digit counts as 0.
bool TextScanner::unicodeEscape(const char*& p) {
    std::uint32_t unit = 0;
    for (int i = 0; i < 4; ++i, ++p) {
        if (p == end_ || *p == '\0') {
            return refuse(p);
        }
        unit = unit * 16 + (isHexDigit(*p) ? parsers::hexValue(static_cast<unsigned char>(*p)) : 0);
    }
    if (pendingHigh_ != 0 && isLowSurrogate(unit)) {
        appendCodePoint(0x10000 + ((pendingHigh_ - 0xD800) << 10) + (unit - 0xDC00));
        pendingHigh_ = 0;
        return true;
    }
    flushSurrogate();
    if (isHighSurrogate(unit)) {
        pendingHigh_ = unit;
        return true;
    }
    appendCodePoint(isLowSurrogate(unit) ? replacementCharacter : unit);
    return true;
}

// Characters other than a \u escape end a waiting high surrogate.
void TextScanner::append(const char* first, const char* last) {
    if (first != last) {
        flushSurrogate();
        text_.append(first, last);
    }
}

void TextScanner::appendCodePoint(std::uint32_t codePoint) {
    char bytes[4];
    text_.append(bytes, parsers::encodeUtf8(codePoint, bytes));
}

void TextScanner::flushSurrogate() {
    if (pendingHigh_ != 0) {
        pendingHigh_ = 0;
        appendCodePoint(replacementCharacter);
    }
}

}  // namespace

JsonParseResult scanJsonText(std::string_view text, JsonTreeBuilder& tree) {
    return TextScanner(text, tree).run();
}

}  // namespace vorn
