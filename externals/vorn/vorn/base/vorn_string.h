#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "vorn/base/vorn_codepage.h"

namespace vorn {

class String;
class StringArgs;

namespace detail {

// Integer types that `number` and `arg` format as numbers; characters and
// bool have overloads of their own.
template <class T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
    !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t>;

// An integer argument: the value, or the bits of an unsigned one.
struct Decimal {
    long long value;
    bool isUnsigned;
};

// A decimal integer's text held inline, so that a number argument needs no
// String of its own.
struct DecimalText {
    std::array<char16_t, 20> units{};  // "-9223372036854775808" is the longest
    std::size_t length = 0;
    std::u16string_view view() const { return {units.data(), length}; }
};
DecimalText decimalText(Decimal number);

}  // namespace detail

// The `arg` overloads shared by a message and by each node of its argument
// chain: every overload formats its argument once (a plain decimal integer
// into the node itself, anything else into a String) and hands it to
// Derived::next, which builds the next node.
template <class Derived>
class ArgBuilder {
public:
    StringArgs arg(const String& text, int fieldWidth = 0, char16_t fill = u' ') const;
    StringArgs arg(const char16_t* text) const;
    StringArgs arg(const char* text) const;
    // A UTF-8 text, and a text in the ANSI code page.
    StringArgs arg(const std::string& utf8) const;
    StringArgs argLocal(const std::string& ansi) const;
    StringArgs arg(bool value) const;
    StringArgs arg(char16_t unit) const;
    StringArgs arg(char byte) const;
    StringArgs arg(const void* address) const;
    StringArgs arg(double value) const;
    StringArgs arg(double value, int fieldWidth, char letter, int precision, char16_t fill = u' ') const;
    StringArgs argHex(unsigned int value, int fieldWidth) const;

    template <detail::FormattableInteger T>
    StringArgs arg(T value, int fieldWidth = 0, int base = 10, char16_t fill = u' ') const;

private:
    StringArgs next(String&& text) const;
    StringArgs next(detail::Decimal number) const;
    // Refers to text instead of copying it: it outlives the expression's chain.
    StringArgs nextBorrowed(const String& text) const;
};

// UTF-16 text. Lengths, comparisons, hashes and byte images count UTF-16
// units. Narrow literals are read in the ANSI code page (Windows-1252).
class String : public ArgBuilder<String> {
public:
    using value_type = char16_t;
    using size_type = std::size_t;
    using const_iterator = std::u16string::const_iterator;
    static constexpr size_type npos = std::u16string::npos;

    String() = default;
    String(const char* ansi);  // NOLINT: literals become Strings implicitly
    String(char ansi);
    String(const char16_t* text);  // NOLINT
    String(const char16_t* first, const char16_t* last);
    String(const char16_t* text, size_type count);
    explicit String(std::u16string text) : text_(std::move(text)) {}
    explicit String(std::u16string_view text) : text_(text) {}

    static String fromAnsi(const char* text);
    static String fromAnsi(const char* text, int length);
    static String fromWide(const char16_t* text);
    static String fromStdWString(const std::u16string& text);
    static String fromUtf8(const char* text);
    static String fromUtf8(const char* text, int length);
    static String fromUtf8(const std::vector<char>& bytes);
    static String fromUtf8(std::string_view bytes);
    static String fromCodePage(int codePage, const char* text);
    static String fromCodePage(int codePage, const std::string& text);
    // The process's multibyte encoding, which is UTF-8 on this platform.
    static String fromMultiByte(const char* text);

    // Byte image of text in code page 1200, 28591 or 65001, with a terminator.
    static void encode(const String& text, std::vector<char>& out, int codePage);
    static String decode(const char* bytes, std::size_t byteCount, int codePage);

    static String hexDigest(const unsigned char (&digest)[16]);

    String& operator=(const char16_t* text);
    String& operator=(const char* ansi);
    String& operator=(const std::u16string& text);

    bool isEmpty() const { return text_.empty(); }
    size_type length() const { return text_.size(); }
    size_type size() const { return text_.size(); }
    const char16_t* data() const { return text_.data(); }
    const char16_t* c_str() const { return text_.c_str(); }
    char16_t operator[](size_type i) const { return text_[i]; }
    const_iterator begin() const { return text_.begin(); }
    const_iterator end() const { return text_.end(); }
    const std::u16string& str() const { return text_; }
    std::u16string_view view() const { return text_; }

    void reserve(size_type count) { text_.reserve(count); }
    void clear() { text_.clear(); }

    friend bool operator==(const String& a, const String& b) { return a.text_ == b.text_; }
    friend std::strong_ordering operator<=>(const String& a, const String& b) { return a.text_ <=> b.text_; }

    String& operator+=(const String& other);
    String& operator+=(const char16_t* text);
    String& operator+=(const char* ansi);
    String& operator+=(char16_t unit);
    String& append(const char16_t* text, size_type count);
    // A code point from U+10000 up is appended as a surrogate pair; any other
    // value as one unit (its low 16 bits).
    String& appendCodePoint(char32_t codePoint);
    String& appendCodePoint(char16_t unit);
    String& prepend(const char16_t* text);

    // Throws std::out_of_range "invalid string position" when pos > length.
    String substr(size_type pos, size_type count = npos) const;
    // Never throws: pos at or past the end gives an empty String, and a
    // negative count or one past the end means "up to the end".
    String mid(size_type pos, std::ptrdiff_t count = -1) const;
    String toLower() const;
    // Only a-z change, as the classic locale's toupper does.
    String toUpper() const;
    // In place: trailing NULs and white space, and leading white space.
    String& trimEnd();
    String& trimStart();
    // First position of needle at or after start; -1 when absent or when
    // start leaves too little room. An empty needle is found at start.
    std::ptrdiff_t indexOf(const String& needle, size_type start = 0) const;
    // The needle in the process's multibyte encoding (UTF-8 here).
    std::ptrdiff_t indexOf(const char* needle) const;
    // Three-way comparison by UTF-16 unit; null compares as empty.
    int compare(const char16_t* text) const;
    bool startsWith(const String& prefix) const;
    bool endsWith(const String& suffix) const;
    // |width| units: longer text is cut, shorter is filled in front (width > 0)
    // or behind (width < 0).
    String& pad(int width, char16_t fill);
    String padded(int width, char16_t fill) const;
    // Every occurrence of find (not empty) replaced; unchanged without one.
    String& replaceAll(const String& find, const String& replacement);
    // Every run of two or more spaces shrunk to one.
    String& collapseSpaces();
    // In place: cuts the text after its first count words (runs of anything
    // but U+0020) and the blanks behind them. A text of no more words only
    // loses the blanks behind its last word; count <= 0 changes nothing.
    void keepWords(int count);
    // Levenshtein distance by UTF-16 unit, case-sensitive: inserting, deleting
    // and replacing a unit each cost 1.
    int editDistance(const String& other) const;
    // XXH64, seed 0, over the UTF-16 units as little-endian bytes.
    std::uint64_t hash() const;

    static String numberDecimal(long long value);
    static String numberDecimal(unsigned long long value);
    static String numberHex(unsigned long long value);
    static String numberBinary(unsigned long long value);
    // Bases 10, 16, 2 and 8; hexadecimal, binary and octal print the value's
    // bits in its own width. Any other base gives "???" and the decimal digits.
    template <detail::FormattableInteger T>
    static String number(T value, int base = 10);
    // Stream defaults: general notation, 6 significant digits.
    static String number(double value);
    // The text of formatDouble with that letter and precision.
    static String number(double value, char letter, int precision);
    // Letters 'f', 'e', 'E', 'G', else general; a negative precision writes
    // 10 significant digits and trims trailing fraction zeros. Classic locale.
    // out keeps its storage.
    static void formatDouble(double value, char letter, int precision, String& out);
    // Appends the text of number with the same arguments, into the storage
    // the text already has: a text reused for number after number (clear,
    // then append) allocates only when it has to grow.
    template <detail::FormattableInteger T>
    String& appendNumber(T value, int base = 10);
    String& appendNumber(double value, char letter, int precision);

private:
    friend class ArgBuilder<String>;
    StringArgs next(String&& text) const;
    StringArgs next(detail::Decimal number) const;
    StringArgs nextBorrowed(const String& text) const;

    void appendDecimal(unsigned long long magnitude, bool negative);
    // Hexadecimal, binary and octal print the bits; another base the decimal
    // magnitude after "???".
    void appendInBase(unsigned long long bits, int base, unsigned long long magnitude, bool negative);

    std::u16string text_;
};

inline String operator+(String a, const String& b) {
    a += b;
    return a;
}
inline String operator+(String a, const char16_t* b) {
    a += b;
    return a;
}
inline String operator+(String a, const char* b) {
    a += b;
    return a;
}
inline String operator+(const char* a, const String& b) {
    String result(a);
    result += b;
    return result;
}
inline String operator+(const char16_t* a, const String& b) {
    String result(a);
    result += b;
    return result;
}

// One node of a message's argument chain. Nodes are temporaries of the
// expression that builds them: they refer to the message and to the node
// before them, so neither may be stored. Nothing is substituted until the
// chain becomes a String.
class StringArgs : public ArgBuilder<StringArgs> {
public:
    StringArgs(const String& message, String&& text)
        : message_(message), previous_(nullptr), owned_(std::move(text)), text_(owned_.view()), count_(1) {}
    StringArgs(const StringArgs& previous, String&& text)
        : message_(previous.message_), previous_(&previous), owned_(std::move(text)), text_(owned_.view()),
          count_(previous.count_ + 1) {}
    // The number is written where the node keeps it.
    StringArgs(const String& message, detail::Decimal number)
        : message_(message), previous_(nullptr), number_(detail::decimalText(number)), text_(number_.view()),
          count_(1) {}
    StringArgs(const StringArgs& previous, detail::Decimal number)
        : message_(previous.message_), previous_(&previous), number_(detail::decimalText(number)),
          text_(number_.view()), count_(previous.count_ + 1) {}
    // Nodes that refer to an argument the caller holds for the expression.
    StringArgs(const String& message, const String* text)
        : message_(message), previous_(nullptr), text_(text->view()), count_(1) {}
    StringArgs(const StringArgs& previous, const String* text)
        : message_(previous.message_), previous_(&previous), text_(text->view()), count_(previous.count_ + 1) {}
    StringArgs(const StringArgs&) = delete;
    StringArgs& operator=(const StringArgs&) = delete;

    String toString() const;
    void evaluateInto(String& target) const;
    operator String() const { return toString(); }  // NOLINT: a chain is used where a String is wanted

private:
    friend class ArgBuilder<StringArgs>;
    StringArgs next(String&& text) const { return StringArgs(*this, std::move(text)); }
    StringArgs next(detail::Decimal number) const { return StringArgs(*this, number); }
    StringArgs nextBorrowed(const String& text) const { return StringArgs(*this, &text); }

    const String& message_;
    const StringArgs* previous_;
    String owned_;
    detail::DecimalText number_;
    std::u16string_view text_;  // owned_, number_ or the caller's argument
    int count_;
};

inline StringArgs String::next(String&& text) const {
    return StringArgs(*this, std::move(text));
}

inline StringArgs String::next(detail::Decimal number) const {
    return StringArgs(*this, number);
}

inline StringArgs String::nextBorrowed(const String& text) const {
    return StringArgs(*this, &text);
}

extern template class ArgBuilder<String>;
extern template class ArgBuilder<StringArgs>;

// Fills the placeholders "%0".."%N" and "%{N}" of message with args, in the
// order and by the renumbering and escape rules of message arguments.
void substituteArgs(const String& message, const std::u16string_view* args, int count, String& out);

// Conversions to narrow text; a trailing NUL is never kept.
std::string toAnsi(const String& text);
std::string toAnsi(const char16_t* text, int length);
std::string toUtf8(const String& text);
std::string toCodePage(int codePage, const char16_t* text);
std::string toLatin1(const String& text);
// The text up to its first NUL unit.
std::u16string toStdWString(const String& text);

// Removes every occurrence of pattern from text, comparing ASCII letters
// without regard to case.
void eraseAllNoCase(String& text, const String& pattern);
// A String from bytes: ASCII below 0x80, the ANSI code page above.
String stringFromBytes(const char* first, const char* last);

// ---------------------------------------------------------------------------

template <detail::FormattableInteger T>
String String::number(T value, int base) {
    String text;
    text.appendNumber(value, base);
    return text;
}

template <detail::FormattableInteger T>
String& String::appendNumber(T value, int base) {
    using Unsigned = std::make_unsigned_t<T>;
    const auto bits = static_cast<unsigned long long>(static_cast<Unsigned>(value));
    bool negative = false;
    unsigned long long magnitude = bits;
    if constexpr (std::is_signed_v<T>) {
        negative = value < 0;
        magnitude = negative ? 0 - static_cast<unsigned long long>(static_cast<long long>(value)) : bits;
    }
    if (base == 10) {
        appendDecimal(magnitude, negative);
    } else {
        appendInBase(bits, base, magnitude, negative);
    }
    return *this;
}

template <class Derived>
StringArgs ArgBuilder<Derived>::next(String&& text) const {
    return static_cast<const Derived&>(*this).next(std::move(text));
}

template <class Derived>
StringArgs ArgBuilder<Derived>::next(detail::Decimal number) const {
    return static_cast<const Derived&>(*this).next(number);
}

template <class Derived>
StringArgs ArgBuilder<Derived>::nextBorrowed(const String& text) const {
    return static_cast<const Derived&>(*this).nextBorrowed(text);
}

template <class Derived>
template <detail::FormattableInteger T>
StringArgs ArgBuilder<Derived>::arg(T value, int fieldWidth, int base, char16_t fill) const {
    if (fieldWidth == 0 && base == 10) {
        return next(detail::Decimal{static_cast<long long>(value), std::is_unsigned_v<T>});
    }
    String text = String::number(value, base);
    if (fieldWidth != 0) {
        text.pad(fieldWidth, fill);
    }
    return next(std::move(text));
}

}  // namespace vorn

template <>
struct std::hash<vorn::String> {
    std::size_t operator()(const vorn::String& s) const noexcept { return static_cast<std::size_t>(s.hash()); }
};
