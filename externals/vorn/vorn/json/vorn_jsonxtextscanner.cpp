#include "vorn/json/vorn_jsonxtextscanner.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "vorn/json/vorn_jsonbytes.h"
#include "vorn/json/vorn_jsondecimal.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/json/vorn_jsonvaluereader.h"
#include "vorn/parsers/vorn_parsers_langjsonx.h"
#include "vorn/parsers/vorn_parsers_scanner.h"
#include "vorn/parsers/vorn_parsers_sourcefiles.h"

namespace vorn {

namespace {

using parsers::lang_jsonx::Symbol;

// The nearest double of an integer too wide for 64 bits. Binary and octal
// digits are regrouped as hexadecimal ones, which convert exactly rounded.
double nearestDouble(std::string_view digits, int base, bool negative) {
    std::string text = negative ? "-" : "";
    if (base == 10) {
        text += digits;
        return jsonNumberValue(text);
    }
    static constexpr char hexDigits[] = "0123456789abcdef";
    const int bitsPerDigit = base == 2 ? 1 : base == 8 ? 3 : 4;
    text += "0x";
    // Leading zero bits fill the first hexadecimal digit.
    int bits = static_cast<int>((4 - digits.size() * static_cast<std::size_t>(bitsPerDigit) % 4) % 4);
    unsigned held = 0;
    for (const char c : digits) {
        held = held << bitsPerDigit | parsers::hexValue(static_cast<unsigned char>(c));
        for (bits += bitsPerDigit; bits >= 4; bits -= 4) {
            text += hexDigits[held >> (bits - 4) & 15];
        }
        held &= (1u << bits) - 1;
    }
    return jsonNumberValue(text);
}

// Signed when the text starts with "-", else unsigned; beyond 64 bits the
// nearest double. The whole text must be the number.
bool readInteger(std::string_view text, JsonNumber& number) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0') {
        switch (text[1]) {
            case 'x':
            case 'X':
                base = 16;
                break;
            case 'b':
            case 'B':
                base = 2;
                break;
            case 'o':
            case 'O':
                base = 8;
                break;
            default:
                break;
        }
        if (base != 10) {
            text.remove_prefix(2);
        }
    }
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (result.ec == std::errc::invalid_argument || result.ptr != text.data() + text.size()) {
        return false;
    }
    constexpr std::uint64_t lowest = std::uint64_t{1} << 63;
    if (result.ec == std::errc::result_out_of_range || (negative && magnitude > lowest)) {
        number = JsonNumber(nearestDouble(text, base, negative));
    } else if (!negative) {
        number = JsonNumber(magnitude);
    } else {
        number = JsonNumber(magnitude == lowest ? std::numeric_limits<std::int64_t>::min()
                                                : -static_cast<std::int64_t>(magnitude));
    }
    return true;
}

bool isIdentifierStart(char c) {
    return parsers::lang_jsonx::isIdentifierStart(static_cast<unsigned char>(c));
}

bool isIdentifierChar(char c) {
    return parsers::lang_jsonx::isIdentifierChar(static_cast<unsigned char>(c));
}

// The jsonx grammar of the token reader over a whole text, for texts it
// takes without a diagnostic; see scanJsonxText.
class JsonxScanner {
public:
    JsonxScanner(std::string_view text, JsonTreeBuilder& tree)
        : begin_(text.data()), end_(text.data() + text.size()), p_(begin_), tree_(tree) {}

    bool run();

private:
    // Takes a token's first character, the common case, inline.
    bool skip() {
        if (p_ != end_ && *p_ > ' ' && *p_ != '#' && *p_ != '/' && static_cast<signed char>(*p_) > 0) {
            return true;
        }
        return skipMore();
    }
    bool skipMore();
    bool skipLineComment(const char* p);
    bool skipBlockComment(const char* p);
    const char* skipUtf8(const char* p) const;
    bool value();
    bool number(JsonNumber& number);
    static bool continuesNumber(const char* p);
    bool afterValue();
    bool key();
    bool string(std::string_view& text);
    bool escape(const char*& p);
    bool unicodeEscape(const char*& p, std::uint32_t& unit);
    const char* identifierEnd(const char* p) const;
    std::int32_t offset(const char* p) const;

    const char* begin_;
    const char* end_;
    const char* p_;
    JsonTreeBuilder& tree_;
    std::vector<bool> objects_;   // one for each open container: whether it is an object
    jsonbytes::TextBuffer text_;  // a string with escapes, decoded
};

std::int32_t JsonxScanner::offset(const char* p) const {
    return static_cast<std::int32_t>(std::min<std::ptrdiff_t>(p - begin_, std::numeric_limits<std::int32_t>::max()));
}

bool JsonxScanner::run() {
    if (!skip() || p_ == end_ || !value()) {
        return false;
    }
    while (!objects_.empty()) {
        if (!skip() || p_ == end_) {
            return false;
        }
        const bool object = objects_.back();
        if (*p_ == (object ? '}' : ']')) {
            ++p_;
            objects_.pop_back();
            if (!tree_.end() || !afterValue()) {
                return false;
            }
            continue;
        }
        if (object && !key()) {
            return false;
        }
        if (!skip() || p_ == end_ || !value()) {
            return false;
        }
    }
    return skip() && p_ == end_;
}

// Blanks and comments up to the next token or the end.
bool JsonxScanner::skipMore() {
    for (;;) {
        while (p_ != end_ && ((*p_ >= '\t' && *p_ <= '\r') || *p_ == ' ')) {
            p_ = jsonbytes::skipBlanks(p_ + 1, end_);
        }
        if (p_ == end_) {
            return true;
        }
        if (static_cast<unsigned char>(*p_) >= 0x80) {
            // A byte-order mark or a Unicode space is a blank too.
            const char* next = p_;
            if (jsonbytes::utf8Length(p_, end_) == 0 || !parsers::isWhiteSpace(parsers::decodeUtf8(next, end_))) {
                return true;
            }
            p_ = next;
        } else if (*p_ == '#') {
            if (!skipLineComment(p_ + 1)) {
                return false;
            }
        } else if (*p_ == '/' && end_ - p_ >= 2 && (p_[1] == '/' || p_[1] == '*')) {
            if (!(p_[1] == '/' ? skipLineComment(p_ + 2) : skipBlockComment(p_ + 2))) {
                return false;
            }
        } else {
            return true;  // a lone "/" is left to the token reader too
        }
    }
}

// Up to and with the next carriage return or line feed.
bool JsonxScanner::skipLineComment(const char* p) {
    for (; p != end_ && *p != '\n' && *p != '\r'; ++p) {
        if ((p = skipUtf8(p)) == nullptr) {
            return false;
        }
    }
    p_ = p == end_ ? end_ : p + 1;
    return true;
}

// Up to and with the next "*/"; an unterminated comment ends with the text.
bool JsonxScanner::skipBlockComment(const char* p) {
    for (; p != end_; ++p) {
        if (*p == '*' && end_ - p >= 2 && p[1] == '/') {
            p_ = p + 2;
            return true;
        }
        if ((p = skipUtf8(p)) == nullptr) {
            return false;
        }
    }
    p_ = end_;
    return true;
}

// The last byte of the character at p; null for malformed UTF-8, whose
// decoding may swallow the bytes after it.
const char* JsonxScanner::skipUtf8(const char* p) const {
    if (static_cast<unsigned char>(*p) < 0x80) {
        return p;
    }
    const std::size_t length = jsonbytes::utf8Length(p, end_);
    return length == 0 ? nullptr : p + length - 1;
}

// Whether the character at p goes on the number token before it.
bool JsonxScanner::continuesNumber(const char* p) {
    return parsers::lang_jsonx::continuesNumber(static_cast<unsigned char>(*p), static_cast<unsigned char>(p[-1]));
}

const char* JsonxScanner::identifierEnd(const char* p) const {
    while (p != end_ && isIdentifierChar(*p)) {
        ++p;
    }
    return p;
}

// A key and its colon, then the blanks up to the value.
bool JsonxScanner::key() {
    std::string_view name;
    const char c = *p_;
    if (c == '"' || c == '\'' || c == '`') {
        if (!string(name)) {
            return false;
        }
    } else if (isIdentifierStart(c)) {
        const char* end = identifierEnd(p_ + 1);
        name = std::string_view(p_, static_cast<std::size_t>(end - p_));
        p_ = end;
        if (parsers::lang_jsonx::isKeyword(name)) {
            return false;
        }
    } else {
        return false;
    }
    if (!skip() || p_ == end_ || *p_ != ':') {
        return false;
    }
    ++p_;
    return tree_.key(name);
}

// A value at p_: a scalar is placed, a container opened.
bool JsonxScanner::value() {
    const char* const start = p_;
    const char c = *p_;
    if (c == '{' || c == '[') {
        if (objects_.size() == maxJsonValueDepth) {
            return false;
        }
        ++p_;
        objects_.push_back(c == '{');
        return c == '{' ? tree_.beginObject(offset(start)) : tree_.beginArray(offset(start));
    }
    bool placed = false;
    if (c == '"' || c == '\'' || c == '`') {
        std::string_view text;
        placed = string(text) && tree_.put(text, offset(start));
    } else if (isIdentifierStart(c)) {
        p_ = identifierEnd(p_ + 1);
        const std::string_view word(start, static_cast<std::size_t>(p_ - start));
        if (word == "true" || word == "false") {
            placed = tree_.put(word == "true", offset(start));
        } else if (word == "null") {
            placed = tree_.put(JsonValue::Type::Null, offset(start));
        }  // else an identifier as a value
    } else if (parsers::lang_jsonx::isNumberStart(static_cast<unsigned char>(c))) {
        JsonNumber number;
        placed = this->number(number) && tree_.put(number, offset(start));
    }
    return placed && afterValue();
}

// A number token from p_; plain decimal ones are read as they are scanned.
bool JsonxScanner::number(JsonNumber& number) {
    const char* const start = p_;
    const bool negative = *p_ == '-';
    p_ += negative || *p_ == '+' ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0;
    p_ = jsonbytes::addDigits(p_, end_, digits, count);
    int scale = 0;
    bool integer = true;
    if (p_ != end_ && *p_ == '.') {
        integer = false;
        const char* const fraction = ++p_;
        p_ = jsonbytes::addDigits(p_, end_, digits, count);
        scale = -static_cast<int>(p_ - fraction);
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E') && count > 0) {
        // Up to three exponent digits; any other form is read again below.
        const char* exponentDigits = p_ + 1;
        const bool below = exponentDigits != end_ && *exponentDigits == '-';
        exponentDigits += exponentDigits != end_ && (*exponentDigits == '-' || *exponentDigits == '+') ? 1 : 0;
        int exponent = 0;
        const char* e = exponentDigits;
        for (; e != end_ && e - exponentDigits < 3 && *e >= '0' && *e <= '9'; ++e) {
            exponent = exponent * 10 + (*e - '0');
        }
        if (e == exponentDigits) {
            count = 0;  // no digits: not the plain form
        }
        integer = false;
        scale += below ? -exponent : exponent;
        p_ = e;
    }
    const bool plainEnd = p_ == end_ || !continuesNumber(p_);
    double value = 0;
    if (plainEnd && *start != '+' && count > 0 && count <= jsondecimal::maxDigits) {
        constexpr std::uint64_t lowest = std::uint64_t{1} << 63;
        if (integer && !negative) {
            number = JsonNumber(digits);
            return true;
        }
        if (integer && digits <= lowest) {
            number = JsonNumber(digits == lowest ? std::numeric_limits<std::int64_t>::min()
                                                 : -static_cast<std::int64_t>(digits));
            return true;
        }
        if (!integer && jsondecimal::exactValue(digits, scale, negative, value)) {
            number = JsonNumber(value);
            return true;
        }
    }
    // Any other form: the whole token by the token reader's rules.
    for (p_ = start + 1; p_ != end_ && continuesNumber(p_); ++p_) {
    }
    return readJsonxNumber(std::string_view(start, static_cast<std::size_t>(p_ - start)), number);
}

// Inside a container one comma may follow a value.
bool JsonxScanner::afterValue() {
    if (objects_.empty()) {
        return true;
    }
    if (!skip()) {
        return false;
    }
    if (p_ != end_ && *p_ == ',') {
        ++p_;
    }
    return true;
}

// A string from its opening quote at p_; p_ is left after its closing one.
// The text is a view of the bytes when they hold no escape.
bool JsonxScanner::string(std::string_view& text) {
    const char quote = *p_;
    const char* run = p_ + 1;
    const char* p = run;
    bool decoded = false;
    for (;;) {
        p = jsonbytes::findQuoteOrSpecial(p, end_, quote);
        if (p == end_) {
            return false;  // unterminated
        }
        const char c = *p;
        if (c == quote) {
            break;
        }
        if (c == '\\') {
            if (!decoded) {
                text_.clear();
                decoded = true;
            }
            text_.append(run, p);
            ++p;
            if (!escape(p)) {
                return false;
            }
            run = p;
        } else if (c == '\t' || (c == '\n' && quote == '`')) {
            ++p;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t length = jsonbytes::utf8Length(p, end_);
            if (length == 0) {
                return false;
            }
            p += length;
        } else {
            return false;  // other control characters
        }
    }
    if (decoded) {
        text_.append(run, p);
        text = text_.view();
    } else {
        text = std::string_view(run, static_cast<std::size_t>(p - run));
    }
    p_ = p + 1;
    return true;
}

// The escape whose letter is at p; p is left after it.
bool JsonxScanner::escape(const char*& p) {
    if (p == end_) {
        return false;
    }
    if (*p == 'u') {
        std::uint32_t unit = 0;
        if (!unicodeEscape(++p, unit)) {
            return false;
        }
        // A high surrogate needs its low half in the next escape.
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            std::uint32_t low = 0;
            if (unit > 0xDBFF || end_ - p < 2 || p[0] != '\\' || p[1] != 'u' || !unicodeEscape(p += 2, low) ||
                low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        char bytes[4];
        text_.append(bytes, parsers::encodeUtf8(unit, bytes));
        return true;
    }
    // Line continuations and unknown escapes go to the token reader.
    const char plain = *p == '`' ? '`' : jsonbytes::plainOfEscape(*p);
    if (plain == 0) {
        return false;
    }
    text_.append(plain);
    ++p;
    return true;
}

// Four hexadecimal digits from p.
bool JsonxScanner::unicodeEscape(const char*& p, std::uint32_t& unit) {
    if (end_ - p < 4) {
        return false;
    }
    unit = 0;
    for (const char* last = p + 4; p != last; ++p) {
        if (!parsers::isHexDigit(static_cast<unsigned char>(*p))) {
            return false;
        }
        unit = unit * 16 + parsers::hexValue(static_cast<unsigned char>(*p));
    }
    return true;
}

}  // namespace

bool readJsonxNumber(std::string_view text, JsonNumber& number) {
    if (parsers::lang_jsonx::numberKind(text) == Symbol::DoubleLiteral) {
        bool complete = false;
        const double value = jsonNumberValue(text, &complete);
        if (complete) {
            number = JsonNumber(value);
        }
        return complete;
    }
    return readInteger(text, number);
}

bool scanJsonxText(std::string_view text, JsonTreeBuilder& tree) {
    return JsonxScanner(text, tree).run();
}

}  // namespace vorn
