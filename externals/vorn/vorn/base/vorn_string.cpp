#include "vorn/base/vorn_string.h"

#include <xxhash.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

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
String asciiDigits(const char* first, const char* last) {
    return String(std::u16string(first, last));
}

String unsignedInBase(unsigned long long value, int base) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, base);
    std::transform(buffer.data(), result.ptr, buffer.data(),
                   [](char c) { return (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c; });
    return asciiDigits(buffer.data(), result.ptr);
}

// Placeholder of a message: [start, end) in the text and its argument number.
struct Placeholder {
    std::size_t start;
    std::size_t end;
    std::int32_t index;
};

std::vector<Placeholder> scanPlaceholders(std::u16string_view text) {
    std::vector<Placeholder> found;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != u'%') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) {
            break;
        }
        const char16_t next = text[i + 1];
        if (next == u'%') {
            i += 2;
        } else if (next == u'{') {
            // Not checked for digits: the number wraps like the 32-bit one it was.
            std::uint32_t number = 0;
            std::size_t j = i + 2;
            while (j < text.size() && text[j] != u'}') {
                number = number * 10 + static_cast<std::uint32_t>(text[j] - u'0');
                ++j;
            }
            const std::size_t end = j < text.size() ? j + 1 : j;
            found.push_back({i, end, static_cast<std::int32_t>(number)});
            i = end;
        } else if (next >= u'0' && next <= u'9') {
            found.push_back({i, i + 2, static_cast<std::int32_t>(next - u'0')});
            i += 2;
        } else {
            break;
        }
    }
    return found;
}

// The lowest numbers present take the arguments in order.
void renumber(std::vector<Placeholder>& placeholders, int count) {
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t smallest = -1;
        for (const auto& p : placeholders) {
            if (p.index >= i && (smallest < 0 || p.index < smallest)) {
                smallest = p.index;
            }
        }
        if (smallest < 0) {
            break;
        }
        if (smallest != i) {
            for (auto& p : placeholders) {
                if (p.index == smallest) {
                    p.index = i;
                }
            }
        }
    }
}

// Literal text drops each "%" and copies the character after it unchanged.
void appendLiteral(std::u16string& out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%') {
            if (++i >= text.size()) {
                break;
            }
        }
        out.push_back(text[i]);
    }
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

String String::numberDecimal(long long value) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return asciiDigits(buffer.data(), result.ptr);
}

String String::numberDecimal(unsigned long long value) {
    return unsignedInBase(value, 10);
}

String String::numberHex(unsigned long long value) {
    return unsignedInBase(value, 16);
}

String String::numberBinary(unsigned long long value) {
    return unsignedInBase(value, 2);
}

String String::numberBits(unsigned long long bits, int base, bool negativeDecimal, long long signedValue) {
    switch (base) {
        case 10:
            return negativeDecimal ? numberDecimal(signedValue) : numberDecimal(bits);
        case 16:
            return numberHex(bits);
        case 2:
            return numberBinary(bits);
        case 8:
            return unsignedInBase(bits, 8);
        default:
            return String("???") + (negativeDecimal ? numberDecimal(signedValue) : numberDecimal(bits));
    }
}

String String::number(double value) {
    return number(value, 'g', 6);
}

String String::number(double value, char letter, int precision) {
    String text;
    formatDouble(value, letter, precision, text);
    return text;
}

void String::formatDouble(double value, char letter, int precision, String& out) {
    constexpr int maxPrecision = 128;
    const bool trim = precision < 0;
    precision = trim ? 10 : std::min(precision, maxPrecision);

    std::chars_format format = std::chars_format::general;
    bool upper = false;
    switch (letter) {
        case 'f':
            format = std::chars_format::fixed;
            break;
        case 'e':
            format = std::chars_format::scientific;
            break;
        case 'E':
            format = std::chars_format::scientific;
            upper = true;
            break;
        case 'G':
            upper = true;
            break;
        default:
            break;
    }

    // Fixed notation of the largest double at the largest precision fits.
    std::array<char, 512> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    std::string text(buffer.data(), result.ptr);
    if (upper) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    }
    if (trim && text.find('.') != std::string::npos) {
        const auto exponent = text.find_first_of("eE");
        std::string fraction = text.substr(0, exponent);
        const std::string tail = exponent == std::string::npos ? std::string() : text.substr(exponent);
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.pop_back();
        }
        if (!fraction.empty() && fraction.back() == '.') {
            fraction.pop_back();
        }
        text = fraction + tail;
    }
    out = asciiDigits(text.data(), text.data() + text.size());
}

// --- message arguments --------------------------------------------------------

StringArgs String::next(String text) const {
    return StringArgs(*this, std::move(text));
}

StringArgs String::nextBorrowed(const String& text) const {
    return StringArgs(*this, &text);
}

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
    return next(String::numberHex(value).pad(digits, u'0'));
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

StringArgs::StringArgs(const String& message, String text)
    : message_(message), previous_(nullptr), owned_(std::move(text)), text_(&owned_), count_(1) {}

StringArgs::StringArgs(const StringArgs& previous, String text)
    : message_(previous.message_), previous_(&previous), owned_(std::move(text)), text_(&owned_),
      count_(previous.count_ + 1) {}

StringArgs::StringArgs(const String& message, const String* text)
    : message_(message), previous_(nullptr), text_(text), count_(1) {}

StringArgs::StringArgs(const StringArgs& previous, const String* text)
    : message_(previous.message_), previous_(&previous), text_(text), count_(previous.count_ + 1) {}

String StringArgs::toString() const {
    String result;
    evaluateInto(result);
    return result;
}

void StringArgs::evaluateInto(String& target) const {
    // Messages rarely carry more than a handful of arguments.
    constexpr int inlineCount = 16;
    std::array<const String*, inlineCount> inlineArgs{};
    std::vector<const String*> manyArgs;
    const String** args = inlineArgs.data();
    if (count_ > inlineCount) {
        manyArgs.resize(static_cast<std::size_t>(count_));
        args = manyArgs.data();
    }
    for (const StringArgs* node = this; node; node = node->previous_) {
        args[node->count_ - 1] = node->text_;
    }
    substituteArgs(message_, args, count_, target);
}

void substituteArgs(const String& message, const String* const* args, int count, String& out) {
    std::u16string_view text = message.view();
    text = text.substr(0, text.find(u'\0'));

    std::vector<Placeholder> placeholders = scanPlaceholders(text);
    renumber(placeholders, count);

    // An argument may fill several placeholders: count each use, so the one
    // reservation holds the whole result (escaped "%" only make it shorter).
    std::size_t total = text.size();
    for (const Placeholder& p : placeholders) {
        if (p.index < 0) {
            break;
        }
        if (p.index < count) {
            total += args[p.index]->length();
        }
    }
    std::u16string result;
    result.reserve(total);

    std::size_t literalStart = 0;
    for (const Placeholder& p : placeholders) {
        if (p.index < 0) {
            break;
        }
        if (p.index >= count) {
            continue;
        }
        appendLiteral(result, text.substr(literalStart, p.start - literalStart));
        result += args[p.index]->str();
        literalStart = p.end;
    }
    appendLiteral(result, text.substr(literalStart));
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
