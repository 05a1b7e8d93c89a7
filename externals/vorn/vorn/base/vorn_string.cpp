#include "vorn/base/vorn_string.h"

#include <xxhash.h>

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "vorn/base/vorn_charclass.h"
#include "vorn/base/vorn_codepage.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_hex.h"

namespace vorn {
namespace {

std::string_view narrowView(const char* text, int length) {
    if (!text) {
        return {};
    }
    return length < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(length));
}

// Conversions of an exact range keep everything but one trailing NUL.
std::u16string dropTrailingNul(std::u16string text) {
    if (!text.empty() && text.back() == u'\0') {
        text.pop_back();
    }
    return text;
}

std::string dropTrailingNul(std::string text) {
    if (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    return text;
}

std::u16string cutAtNul(std::u16string text) {
    const auto nul = text.find(u'\0');
    if (nul != std::u16string::npos) {
        text.resize(nul);
    }
    return text;
}

// Number text is ASCII, which maps to UTF-16 unit by unit.
// Room for units at the end of text, to be written in place: digits
// copied from a buffer would be read back just after they were written one
// by one, which stalls the processor. Filled with a unit that is not 0,
// which the compiler would fill through a call to memset.
char16_t* appendRoom(std::u16string& text, std::size_t count) {
    text.append(count, u'0');
    return text.data() + text.size() - count;
}

void appendAscii(std::u16string& text, std::string_view ascii) {
    char16_t* out = appendRoom(text, ascii.size());
    for (const char c : ascii) {
        *out++ = static_cast<unsigned char>(c);
    }
}

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The digits of value in base, letters in upper case, in buffer.
template <class Integer>
std::string_view integerDigits(Integer value, int base, std::array<char, 64>& buffer) {
    char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, base).ptr;
    if (base > 10) {
        std::transform(buffer.data(), end, buffer.data(), upperAscii);
    }
    return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

// "00" to "99" in UTF-16 units, so that a pair is one load and one store.
constexpr auto digitPairs = [] {
    std::array<std::array<char16_t, 2>, 100> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(i)] = {static_cast<char16_t>(u'0' + i / 10),
                                              static_cast<char16_t>(u'0' + i % 10)};
    }
    return pairs;
}();

// The two digits of a value below 100.
void writePair(char16_t* p, std::uint32_t value) {
    std::memcpy(p, digitPairs[value].data(), sizeof digitPairs[value]);
}

// The eight digits of a value below 10^8, leading zeros included; the
// halves and quarters do not wait for each other.
void writeEight(char16_t* p, std::uint32_t value) {
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    writePair(p, high / 100);
    writePair(p + 2, high % 100);
    writePair(p + 4, low / 100);
    writePair(p + 6, low % 100);
}

// Writes the decimal text of a number, '-' first when negative, so that it
// ends at end, straight into UTF-16 units: eight digits at a time, as
// independent 32-bit steps, then pairs. The digits are those std::to_chars
// writes. Returns where the text starts.
char16_t* writeDecimalBefore(char16_t* end, unsigned long long magnitude, bool negative) {
    constexpr std::uint32_t eightDigits = 100000000;
    char16_t* p = end;
    for (; magnitude >= eightDigits; magnitude /= eightDigits) {
        p -= 8;
        writeEight(p, static_cast<std::uint32_t>(magnitude % eightDigits));
    }
    auto rest = static_cast<std::uint32_t>(magnitude);
    for (; rest >= 100; rest /= 100) {
        p -= 2;
        writePair(p, rest % 100);
    }
    if (rest >= 10) {
        p -= 2;
        writePair(p, rest);
    } else {
        *--p = static_cast<char16_t>(u'0' + rest);
    }
    if (negative) {
        *--p = u'-';
    }
    return p;
}

unsigned long long magnitudeOf(long long value) {
    return value < 0 ? 0 - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

// The number of decimal digits: from the number of bits, then one compare.
std::size_t decimalLength(unsigned long long magnitude) {
    static constexpr unsigned long long powers[] = {1ULL,
                                                    10ULL,
                                                    100ULL,
                                                    1000ULL,
                                                    10000ULL,
                                                    100000ULL,
                                                    1000000ULL,
                                                    10000000ULL,
                                                    100000000ULL,
                                                    1000000000ULL,
                                                    10000000000ULL,
                                                    100000000000ULL,
                                                    1000000000000ULL,
                                                    10000000000000ULL,
                                                    100000000000000ULL,
                                                    1000000000000000ULL,
                                                    10000000000000000ULL,
                                                    100000000000000000ULL,
                                                    1000000000000000000ULL,
                                                    10000000000000000000ULL};
    // log10(2) is about 1233 / 4096.
    const auto guess = static_cast<std::size_t>((64 - std::countl_zero(magnitude | 1)) * 1233 >> 12);
    return guess + ((magnitude | 1) < powers[guess] ? 0 : 1);
}

// A placeholder or an escaped "%" of a message: [start, end) in the text.
struct Placeholder {
    std::size_t start;
    std::size_t end;
    std::int32_t index;  // the argument number; unused for an escape
    bool escape;
};

// Messages rarely hold more placeholders than fit inline.
using Placeholders = boost::container::small_vector<Placeholder, 16>;

// The placeholders and escapes of a message in text order. The message ends
// at its first NUL. Scanning stops at a "%" that starts neither; from there
// on the text is literal.
struct ScannedMessage {
    Placeholders placeholders;
    std::size_t literalTail;
    std::size_t length;
};

// The first "%" or NUL at or after from, or the end of text.
std::size_t findPercentOrNul(std::u16string_view text, std::size_t from) {
    const char16_t* unit = text.data() + from;
    const char16_t* const end = text.data() + text.size();
    while (unit != end && *unit != u'%' && *unit != u'\0') {
        ++unit;
    }
    return static_cast<std::size_t>(unit - text.data());
}

ScannedMessage scanMessage(std::u16string_view text) {
    ScannedMessage scan;
    const auto unitAt = [text](std::size_t i) { return i < text.size() ? text[i] : u'\0'; };
    std::size_t i = findPercentOrNul(text, 0);
    for (; unitAt(i) != u'\0'; i = findPercentOrNul(text, i)) {
        const char16_t next = unitAt(i + 1);
        if (next == u'%') {
            scan.placeholders.push_back({i, i + 2, 0, true});
            i += 2;
        } else if (next == u'{') {
            // Not checked for digits: the number wraps like the 32-bit one it was.
            std::uint32_t number = 0;
            std::size_t j = i + 2;
            for (char16_t digit = unitAt(j); digit != u'}' && digit != u'\0'; digit = unitAt(++j)) {
                number = number * 10 + static_cast<std::uint32_t>(digit - u'0');
            }
            const std::size_t end = unitAt(j) == u'}' ? j + 1 : j;
            scan.placeholders.push_back({i, end, static_cast<std::int32_t>(number), false});
            i = end;
        } else if (next >= u'0' && next <= u'9') {
            scan.placeholders.push_back({i, i + 2, static_cast<std::int32_t>(next - u'0'), false});
            i += 2;
        } else {
            break;
        }
    }
    scan.literalTail = i;
    scan.length = std::min(text.find(u'\0', i), text.size());
    return scan;
}

// The lowest numbers present take the arguments in order.
void renumber(Placeholders& placeholders, int count) {
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t smallest = -1;
        for (const Placeholder& p : placeholders) {
            if (!p.escape && p.index >= i && (smallest < 0 || p.index < smallest)) {
                smallest = p.index;
            }
        }
        if (smallest < 0) {
            break;
        }
        if (smallest != i) {
            for (Placeholder& p : placeholders) {
                if (!p.escape && p.index == smallest) {
                    p.index = i;
                }
            }
        }
    }
}

// Placeholders that stay literal text: numbers beyond the arguments, and
// every placeholder from the first negative number on.
constexpr std::int32_t noArgument = -1;

void assignArguments(Placeholders& placeholders, int count) {
    renumber(placeholders, count);
    bool stopped = false;
    for (Placeholder& p : placeholders) {
        if (!p.escape) {
            stopped = stopped || p.index < 0;
            p.index = (stopped || p.index >= count) ? noArgument : p.index;
        }
    }
}

// Literal text drops each "%" and copies the character after it unchanged.
char16_t* copyLiteral(std::u16string_view text, char16_t* out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && ++i == text.size()) {
            break;
        }
        *out++ = text[i];
    }
    return out;
}

}  // namespace

// --- construction and conversion -------------------------------------------

String::String(const char* ansi) : text_(multiByteToWide(CodePageAnsi, narrowView(ansi, -1))) {}

String::String(char ansi) : text_(dropTrailingNul(multiByteToWide(CodePageAnsi, std::string_view(&ansi, 1)))) {}

String::String(const char16_t* text) : text_(text ? text : u"") {}

String::String(const char16_t* first, const char16_t* last) : text_(first, last) {}

String::String(const char16_t* text, size_type count) : text_(text, count) {}

String String::fromAnsi(const char* text) {
    return String(text);
}

String String::fromAnsi(const char* text, int length) {
    return String(dropTrailingNul(multiByteToWide(CodePageAnsi, narrowView(text, length))));
}

String String::fromWide(const char16_t* text) {
    return String(text);
}

String String::fromStdWString(const std::u16string& text) {
    return String(text);
}

String String::fromUtf8(const char* text) {
    return fromUtf8(narrowView(text, -1));
}

String String::fromUtf8(const char* text, int length) {
    return fromUtf8(narrowView(text, length));
}

String String::fromUtf8(const std::vector<char>& bytes) {
    return fromUtf8(std::string_view(bytes.data(), bytes.size()));
}

String String::fromUtf8(std::string_view bytes) {
    return String(cutAtNul(multiByteToWide(CodePageUtf8, bytes)));
}

String String::fromCodePage(int codePage, const char* text) {
    return String(multiByteToWide(codePage, narrowView(text, -1)));
}

String String::fromCodePage(int codePage, const std::string& text) {
    return String(dropTrailingNul(multiByteToWide(codePage, text)));
}

String String::fromMultiByte(const char* text) {
    return fromUtf8(text);
}

void String::encode(const String& text, std::vector<char>& out, int codePage) {
    if (text.isEmpty()) {
        out.clear();
        return;
    }
    if (codePage == CodePageUtf16LE) {
        out.resize(2 * text.length() + 2);
        for (size_type i = 0; i < text.length(); ++i) {
            out[2 * i] = static_cast<char>(text[i] & 0xFF);
            out[2 * i + 1] = static_cast<char>(text[i] >> 8);
        }
        out[out.size() - 2] = out[out.size() - 1] = '\0';
        return;
    }
    if (codePage != CodePageLatin1 && codePage != CodePageUtf8) {
        throw Exception("Unsupported character encoding in 'EncodeString' function");
    }
    const std::string bytes = wideToMultiByte(codePage, text.view());
    out.assign(bytes.begin(), bytes.end());
    out.push_back('\0');
}

String String::decode(const char* bytes, std::size_t byteCount, int codePage) {
    if (codePage == CodePageUtf16LE) {
        std::u16string text(byteCount / 2, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                            (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        }
        return String(std::move(text));
    }
    if (codePage != CodePageLatin1 && codePage != CodePageUtf8) {
        throw Exception("Unsupported character encoding in 'DecodeString' function");
    }
    return String(cutAtNul(multiByteToWide(codePage, std::string_view(bytes, byteCount))));
}

String String::hexDigest(const unsigned char (&digest)[16]) {
    return bytesToHexUpper(digest, sizeof digest);
}

std::string toAnsi(const String& text) {
    return toAnsi(text.data(), static_cast<int>(text.length()));
}

std::string toAnsi(const char16_t* text, int length) {
    if (!text) {
        return {};
    }
    const std::u16string_view view =
        length < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<std::size_t>(length));
    return dropTrailingNul(wideToMultiByte(CodePageAnsi, view));
}

std::string toUtf8(const String& text) {
    return dropTrailingNul(wideToMultiByte(CodePageUtf8, text.view()));
}

std::string toCodePage(int codePage, const char16_t* text) {
    return wideToMultiByte(codePage, std::u16string_view(text ? text : u""));
}

std::string toLatin1(const String& text) {
    return dropTrailingNul(wideToMultiByte(CodePageLatin1, text.view()));
}

std::u16string toStdWString(const String& text) {
    return cutAtNul(text.str());
}

// --- assignment and text operations ------------------------------------------

String& String::operator=(const char16_t* text) {
    text_.assign(text ? text : u"");
    return *this;
}

String& String::operator=(const char* ansi) {
    text_ = multiByteToWide(CodePageAnsi, narrowView(ansi, -1));
    return *this;
}

String& String::operator=(const std::u16string& text) {
    text_ = text;
    return *this;
}

String& String::operator+=(const String& other) {
    text_ += other.text_;
    return *this;
}

String& String::operator+=(const char16_t* text) {
    text_.append(text ? text : u"");
    return *this;
}

String& String::operator+=(const char* ansi) {
    text_ += multiByteToWide(CodePageAnsi, narrowView(ansi, -1));
    return *this;
}

String& String::operator+=(char16_t unit) {
    text_.push_back(unit);
    return *this;
}

String& String::append(const char16_t* text, size_type count) {
    text_.append(text, count);
    return *this;
}

String& String::appendCodePoint(char32_t codePoint) {
    if (codePoint >= 0x10000 && codePoint <= 0x10FFFF) {
        const char32_t offset = codePoint - 0x10000;
        text_.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        text_.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
        text_.push_back(static_cast<char16_t>(codePoint & 0xFFFF));
    }
    return *this;
}

String& String::appendCodePoint(char16_t unit) {
    text_.push_back(unit);
    return *this;
}

String& String::prepend(const char16_t* text) {
    text_.insert(0, text ? text : u"");
    return *this;
}

String String::substr(size_type pos, size_type count) const {
    if (pos > text_.size()) {
        throw std::out_of_range("invalid string position");
    }
    return String(text_.substr(pos, count));
}

String String::mid(size_type pos, std::ptrdiff_t count) const {
    if (pos >= text_.size()) {
        return {};
    }
    const size_type available = text_.size() - pos;
    const size_type take =
        (count < 0 || static_cast<size_type>(count) > available) ? available : static_cast<size_type>(count);
    return String(text_.substr(pos, take));
}

String String::toLower() const {
    String lower(*this);
    for (char16_t& unit : lower.text_) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        }
    }
    return lower;
}

String& String::replaceAll(const String& find, const String& replacement) {
    if (find.isEmpty()) {
        return *this;
    }
    std::size_t at = text_.find(find.text_);
    if (at == std::u16string::npos) {
        return *this;
    }
    std::u16string result;
    std::size_t start = 0;
    for (; at != std::u16string::npos; at = text_.find(find.text_, start)) {
        result.append(text_, start, at - start);
        result.append(replacement.text_);
        start = at + find.length();
    }
    result.append(text_, start, std::u16string::npos);
    text_ = std::move(result);
    return *this;
}

String& String::collapseSpaces() {
    const auto end =
        std::unique(text_.begin(), text_.end(), [](char16_t a, char16_t b) { return a == u' ' && b == u' '; });
    text_.erase(end, text_.end());
    return *this;
}

void String::keepWords(int count) {
    size_type cut = text_.size();
    size_type wordStart = 0;
    int words = 0;
    for (size_type i = 0; i < text_.size(); ++i) {
        if (text_[i] != u' ') {
            continue;
        }
        if (i > wordStart) {
            if (words < count) {
                cut = i;
            }
            ++words;
        }
        wordStart = i + 1;
    }
    if (words >= count || wordStart == text_.size()) {
        text_.erase(cut);
    }
}

int String::editDistance(const String& other) const {
    // Two rows of the distance table are enough: each row only reads the one above.
    std::vector<int> previous(other.size() + 1);
    std::vector<int> current(other.size() + 1);
    for (size_type j = 0; j <= other.size(); ++j) {
        previous[j] = static_cast<int>(j);
    }
    for (size_type i = 1; i <= text_.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (size_type j = 1; j <= other.size(); ++j) {
            const int replace = previous[j - 1] + (text_[i - 1] == other.text_[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
        }
        previous.swap(current);
    }
    return previous[other.size()];
}

String String::toUpper() const {
    String upper(*this);
    for (char16_t& unit : upper.text_) {
        if (unit >= u'a' && unit <= u'z') {
            unit = static_cast<char16_t>(unit - u'a' + u'A');
        }
    }
    return upper;
}

String& String::trimEnd() {
    while (!text_.empty() && (text_.back() == u'\0' || isSpace(text_.back()))) {
        text_.pop_back();
    }
    return *this;
}

String& String::trimStart() {
    size_type first = 0;
    while (first < text_.size() && isSpace(text_[first])) {
        ++first;
    }
    text_.erase(0, first);
    return *this;
}

std::ptrdiff_t String::indexOf(const String& needle, size_type start) const {
    if (start > text_.size() || needle.length() > text_.size() - start) {
        return -1;
    }
    const size_type found = text_.find(needle.text_, start);
    return found == npos ? -1 : static_cast<std::ptrdiff_t>(found);
}

std::ptrdiff_t String::indexOf(const char* needle) const {
    return indexOf(fromMultiByte(needle));
}

int String::compare(const char16_t* text) const {
    return text_.compare(text ? text : u"");
}

bool String::startsWith(const String& prefix) const {
    return view().starts_with(prefix.view());
}

bool String::endsWith(const String& suffix) const {
    return view().ends_with(suffix.view());
}

String& String::pad(int width, char16_t fill) {
    const long long wanted = width < 0 ? -static_cast<long long>(width) : width;
    const auto n = static_cast<size_type>(wanted);
    if (text_.size() > n) {
        text_.resize(n);
    } else if (text_.size() < n) {
        const size_type missing = n - text_.size();
        if (width > 0) {
            text_.insert(0, missing, fill);
        } else {
            text_.append(missing, fill);
        }
    }
    return *this;
}

String String::padded(int width, char16_t fill) const {
    String copy(*this);
    copy.pad(width, fill);
    return copy;
}

std::uint64_t String::hash() const {
    static_assert(std::endian::native == std::endian::little, "hash bytes are little-endian UTF-16");
    return XXH64(text_.data(), text_.size() * sizeof(char16_t), 0);
}

// --- numbers -----------------------------------------------------------------

detail::DecimalText detail::decimalText(Decimal number) {
    const bool negative = !number.isUnsigned && number.value < 0;
    const unsigned long long magnitude =
        number.isUnsigned ? static_cast<unsigned long long>(number.value) : magnitudeOf(number.value);
    DecimalText text;
    char16_t* const end = text.units.data() + text.units.size();
    const char16_t* const start = writeDecimalBefore(end, magnitude, negative);
    text.length = static_cast<std::size_t>(end - start);
    std::copy(start, static_cast<const char16_t*>(end), text.units.begin());
    return text;
}

String String::numberDecimal(long long value) {
    return number(value);
}

String String::numberDecimal(unsigned long long value) {
    return number(value);
}

String String::numberHex(unsigned long long value) {
    return number(value, 16);
}

String String::numberBinary(unsigned long long value) {
    return number(value, 2);
}

void String::appendDecimal(unsigned long long magnitude, bool negative) {
    const std::size_t length = (negative ? 1 : 0) + decimalLength(magnitude);
    writeDecimalBefore(appendRoom(text_, length) + length, magnitude, negative);
}

void String::appendInBase(unsigned long long bits, int base, unsigned long long magnitude, bool negative) {
    if (base == 16 || base == 2 || base == 8) {
        std::array<char, 64> buffer;
        appendAscii(text_, integerDigits(bits, base, buffer));
    } else {
        appendAscii(text_, "???");
        appendDecimal(magnitude, negative);
    }
}

String String::number(double value) {
    return number(value, 'g', 6);
}

namespace {

struct DoubleFormat {
    std::chars_format format;
    bool upper;
};

DoubleFormat doubleFormat(char letter) {
    switch (letter) {
        case 'f':
            return {std::chars_format::fixed, false};
        case 'e':
            return {std::chars_format::scientific, false};
        case 'E':
            return {std::chars_format::scientific, true};
        case 'G':
            return {std::chars_format::general, true};
        default:
            return {std::chars_format::general, false};
    }
}

bool isExponentMark(char16_t unit) {
    return unit == u'e' || unit == u'E';
}

// Drops trailing zeros of the fraction, then a bare point, keeping any
// exponent; returns the new end. std::to_chars writes an exponent as the
// letter, a sign and two or three digits, and no point without a digit
// after it.
char16_t* trimFractionZeros(char16_t* first, char16_t* last) {
    const std::ptrdiff_t length = last - first;
    char16_t* exponent = last;
    if (length >= 4 && isExponentMark(last[-4])) {
        exponent = last - 4;
    } else if (length >= 5 && isExponentMark(last[-5])) {
        exponent = last - 5;
    }
    char16_t* fractionEnd = exponent;
    while (fractionEnd != first && fractionEnd[-1] == u'0') {
        --fractionEnd;
    }
    // Zeros of a whole number stay.
    if (fractionEnd == exponent || std::find(first, fractionEnd, u'.') == fractionEnd) {
        return last;
    }
    if (fractionEnd[-1] == u'.') {
        --fractionEnd;
    }
    return std::copy(exponent, last, fractionEnd);
}

// Fixed notation of the largest double at the largest precision fits.
using DoubleBuffer = std::array<char, 512>;

}  // namespace

String String::number(double value, char letter, int precision) {
    String text;
    text.appendNumber(value, letter, precision);
    return text;
}

// The text is trimmed once widened: the units are read back where they were
// just written, not the bytes std::to_chars wrote a moment before, which
// would wait for those stores.
String& String::appendNumber(double value, char letter, int precision) {
    constexpr int maxPrecision = 128;
    const DoubleFormat format = doubleFormat(letter);
    // General notation drops trailing fraction zeros itself, as printf's %g.
    const bool trim = precision < 0 && format.format != std::chars_format::general;
    DoubleBuffer buffer;
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format.format,
                              precision < 0 ? 10 : std::min(precision, maxPrecision))
                    .ptr;
    if (format.upper) {
        std::transform(buffer.data(), end, buffer.data(), upperAscii);
    }
    const std::size_t start = text_.size();
    appendAscii(text_, std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
    if (trim) {
        char16_t* const first = text_.data() + start;
        text_.resize(static_cast<std::size_t>(trimFractionZeros(first, text_.data() + text_.size()) - text_.data()));
    }
    return *this;
}

void String::formatDouble(double value, char letter, int precision, String& out) {
    out.clear();
    out.appendNumber(value, letter, precision);
}

// --- message arguments --------------------------------------------------------

template <class Derived>
StringArgs ArgBuilder<Derived>::arg(const String& text, int fieldWidth, char16_t fill) const {
    return fieldWidth == 0 ? nextBorrowed(text) : next(text.padded(fieldWidth, fill));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::arg(const char16_t* text) const {
    return next(String(text));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::arg(const char* text) const {
    return next(String(text));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::arg(const std::string& utf8) const {
    return next(String::fromUtf8(std::string_view(utf8)));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::argLocal(const std::string& ansi) const {
    return next(String::fromCodePage(CodePageAnsi, ansi));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::arg(bool value) const {
    return next(String(value ? "true" : "false"));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::arg(char16_t unit) const {
    return next(String(&unit, 1));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::arg(char byte) const {
    return next(String(byte));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::arg(const void* address) const {
    const auto value = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address));
    const int digits = value < 0x100 ? 2 : value < 0x10000 ? 4 : value < 0x100000000ULL ? 8 : 16;
    String text = String::numberHex(value);
    text.pad(digits, u'0');
    return next(std::move(text));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::arg(double value) const {
    return next(String::number(value, 'g', -1));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::arg(double value, int fieldWidth, char letter, int precision, char16_t fill) const {
    String text = String::number(value, letter, precision);
    if (fieldWidth != 0) {
        text.pad(fieldWidth, fill);
    }
    return next(std::move(text));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::argHex(unsigned int value, int fieldWidth) const {
    String text = String::numberHex(value);
    if (fieldWidth != 0) {
        text.pad(fieldWidth, u'0');
    }
    return next(std::move(text));
}

template class ArgBuilder<String>;
template class ArgBuilder<StringArgs>;

String StringArgs::toString() const {
    String result;
    evaluateInto(result);
    return result;
}

void StringArgs::evaluateInto(String& target) const {
    // Messages rarely carry more than a handful of arguments.
    boost::container::small_vector<std::u16string_view, 16> args(static_cast<std::size_t>(count_));
    for (const StringArgs* node = this; node; node = node->previous_) {
        args[static_cast<std::size_t>(node->count_ - 1)] = node->text_;
    }
    substituteArgs(message_, args.data(), count_, target);
}

void substituteArgs(const String& message, const std::u16string_view* args, int count, String& out) {
    ScannedMessage scan = scanMessage(message.view());
    const char16_t* const text = message.data();
    assignArguments(scan.placeholders, count);

    // Literal text only shrinks: the text and every argument used give room.
    std::size_t room = scan.length;
    for (const Placeholder& p : scan.placeholders) {
        if (!p.escape && p.index != noArgument) {
            room += args[p.index].size();
        }
    }
    std::u16string result(room, u'\0');

    // Text between placeholders holds no "%".
    char16_t* end = result.data();
    std::size_t at = 0;
    for (const Placeholder& p : scan.placeholders) {
        end = std::copy(text + at, text + p.start, end);
        if (p.escape) {
            *end++ = u'%';
        } else if (p.index != noArgument) {
            end = std::copy(args[p.index].begin(), args[p.index].end(), end);
        } else {
            end = copyLiteral(std::u16string_view(text + p.start, p.end - p.start), end);
        }
        at = p.end;
    }
    end = std::copy(text + at, text + scan.literalTail, end);
    end = copyLiteral(std::u16string_view(text + scan.literalTail, scan.length - scan.literalTail), end);
    result.resize(static_cast<std::size_t>(end - result.data()));
    out = String(std::move(result));
}

namespace {

char16_t upperAscii(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
}

}  // namespace

void eraseAllNoCase(String& text, const String& pattern) {
    if (pattern.isEmpty()) {
        return;
    }
    const auto same = [](char16_t a, char16_t b) { return upperAscii(a) == upperAscii(b); };
    std::u16string kept;
    std::u16string_view rest = text.view();
    while (true) {
        const auto found = std::search(rest.begin(), rest.end(), pattern.begin(), pattern.end(), same);
        kept.append(rest.begin(), found);
        if (found == rest.end()) {
            break;
        }
        rest = rest.substr(static_cast<std::size_t>(found - rest.begin()) + pattern.length());
    }
    text = String(std::move(kept));
}

String stringFromBytes(const char* first, const char* last) {
    return String::fromAnsi(first, static_cast<int>(last - first));
}

}  // namespace vorn
