#include "vorn/base/vorn_stringconv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "vorn/base/vorn_tr.h"

namespace vorn {
namespace {

bool isSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r');
}

bool isDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// One classic-locale reader per thread: building a stream per call would
// dominate the cost of a conversion.
std::istringstream& classicReader(const std::string& text, std::ios_base::fmtflags base) {
    thread_local std::istringstream reader = [] {
        std::istringstream stream;
        stream.imbue(std::locale::classic());
        return stream;
    }();
    reader.clear();
    reader.str(text);
    reader.setf(base, std::ios_base::basefield);
    reader.unsetf(std::ios_base::boolalpha);
    return reader;
}

template <class T>
struct IntegerTraits;
template <>
struct IntegerTraits<std::int32_t> {
    static constexpr int binaryDigits = 31;
    static constexpr const char* name = "int";
};
template <>
struct IntegerTraits<std::uint32_t> {
    static constexpr int binaryDigits = 32;
    static constexpr const char* name = "unsigned int";
};
template <>
struct IntegerTraits<std::int64_t> {
    static constexpr int binaryDigits = 63;
    static constexpr const char* name = "__int64";
};
template <>
struct IntegerTraits<std::uint64_t> {
    static constexpr int binaryDigits = 64;
    static constexpr const char* name = "unsigned __int64";
};

// Reports a failure through ok, or throws when there is none.
void fail(bool* ok, std::u16string_view text, const char* typeName) {
    if (!ok) {
        throw BadStringConversion::converting(String(text), typeName);
    }
    *ok = false;
}

void succeed(bool* ok) {
    if (ok) {
        *ok = true;
    }
}

template <class T>
[[gnu::noinline]] T parseBinary(std::u16string_view digits, bool* ok) {
    const std::size_t examined = std::min<std::size_t>(digits.length(), IntegerTraits<T>::binaryDigits);
    std::size_t count = 0;
    while (count < examined && !isSpace(digits[count])) {
        ++count;
    }
    std::uint64_t value = 0;
    bool error = false;
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t c = digits[i];
        if (c != u'0' && c != u'1') {
            error = true;
        }
        value = (value << 1) | (c == u'1' ? 1u : 0u);
    }
    if (error) {
        fail(ok, digits, IntegerTraits<T>::name);
    } else {
        succeed(ok);
    }
    return static_cast<T>(value);
}

// Room for every text the fast path reads; longer ones go to the stream.
using NarrowBuffer = std::array<char, 64>;

// The text as narrow characters, each non-ASCII one as 0x80 (which no number
// contains); nothing when the text is too long.
std::string_view narrowed(std::u16string_view text, NarrowBuffer& buffer) {
    if (text.size() > buffer.size()) {
        return {};
    }
    std::transform(text.begin(), text.end(), buffer.begin(),
                   [](char16_t unit) { return static_cast<char>(std::min<char16_t>(unit, 0x80)); });
    return std::string_view(buffer.data(), text.size());
}

// A whole decimal text "-ddd.ddde-dd" as its digits and a power of ten.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};

// Reads text when it is exactly a decimal number with at most 19 digits
// and a short exponent; false for anything else.
bool readDecimal(std::u16string_view text, Decimal& decimal) {
    constexpr int maxDigits = 19;  // fit in 64 bits
    constexpr int maxExponentDigits = 4;
    std::size_t i = 0;
    const auto isDigitAt = [&](std::size_t at) { return at < text.size() && isDecimalDigit(text[at]); };
    decimal.negative = !text.empty() && text[0] == u'-';
    i += decimal.negative ? 1 : 0;
    int digitCount = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; isDigitAt(i) || (!inFraction && i < text.size() && text[i] == u'.'); ++i) {
        if (text[i] == u'.') {
            inFraction = true;
            continue;
        }
        if (++digitCount > maxDigits) {
            return false;
        }
        decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(text[i] - u'0');
        fractionDigits += inFraction ? 1 : 0;
    }
    if (digitCount == 0) {
        return false;
    }
    int exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == u'-';
        i += (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ? 1 : 0;
        const std::size_t first = i;
        for (; isDigitAt(i); ++i) {
            if (i - first == maxExponentDigits) {
                return false;
            }
            exponent = exponent * 10 + (text[i] - u'0');
        }
        if (i == first) {
            return false;
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    decimal.exponent = exponent - fractionDigits;
    return i == text.size();
}

// The largest power of ten that T holds exactly: 5^n must fit the significand.
template <class T>
constexpr int maxExactPowerOfTen() {
    int n = 0;
    for (std::uint64_t five = 5; five < (std::uint64_t{1} << std::numeric_limits<T>::digits); five *= 5) {
        ++n;
    }
    return n;
}

template <class T>
constexpr auto exactPowersOfTen = [] {
    std::array<T, maxExactPowerOfTen<T>() + 1> powers{};
    T power = 1;
    for (T& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// Digits and a power of ten that are both exact in T give the correctly
// rounded value in one multiplication or division, as strtod rounds it.
// Only where the arithmetic is done in T's own precision.
template <class T>
bool exactValue(const Decimal& decimal, T& value) {
    constexpr auto& powers = exactPowersOfTen<T>;
    constexpr int maxPower = static_cast<int>(powers.size()) - 1;
    if (FLT_EVAL_METHOD != 0 || decimal.digits > (std::uint64_t{1} << std::numeric_limits<T>::digits) ||
        decimal.exponent < -maxPower || decimal.exponent > maxPower) {
        return false;
    }
    const auto digits = static_cast<T>(decimal.digits);
    const T magnitude = decimal.exponent < 0 ? digits / powers[static_cast<std::size_t>(-decimal.exponent)]
                                             : digits * powers[static_cast<std::size_t>(decimal.exponent)];
    value = decimal.negative ? -magnitude : magnitude;
    return true;
}

// The values of the ASCII digits of every radix up to 36; 36 for the others.
constexpr auto asciiDigitValues = [] {
    std::array<std::uint8_t, 128> values{};
    for (std::size_t c = 0; c < values.size(); ++c) {
        values[c] = c >= '0' && c <= '9'   ? static_cast<std::uint8_t>(c - '0')
                    : c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 10)
                    : c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c - 'A' + 10)
                                           : 36;
    }
    return values;
}();

// The value of a digit in radix (up to 36), or -1. Radixes up to ten need
// no table.
template <int radix>
int digitValueIn(char16_t c) {
    if constexpr (radix <= 10) {
        const unsigned value = static_cast<unsigned>(c) - u'0';
        return value < radix ? static_cast<int>(value) : -1;
    } else {
        const int value = c < asciiDigitValues.size() ? asciiDigitValues[c] : radix;
        return value < radix ? value : -1;
    }
}

static_assert(std::endian::native == std::endian::little, "fourDigits reads the first unit lowest");

// A 16-bit lane value repeated over the four lanes of a word.
constexpr std::uint64_t inLanes(std::uint64_t lane) {
    return lane * 0x0001'0001'0001'0001;
}

// Bit 8 of every lane whose unit (below 0x100) lies in [low, high].
constexpr std::uint64_t lanesWithin(std::uint64_t word, std::uint64_t low, std::uint64_t high) {
    return (word + inLanes(0x100 - low)) & ~(word + inLanes(0xff - high)) & inLanes(0x100);
}

// The value of the four UTF-16 units at units when all are digits in radix
// (8, 10 or 16), else -1: a few word operations instead of four steps.
template <int radix>
int fourDigits(const char16_t* units) {
    std::uint64_t word = 0;
    std::memcpy(&word, units, sizeof word);
    if ((word & inLanes(0xff00)) != 0) {
        return -1;
    }
    const std::uint64_t digits = lanesWithin(word, u'0', u'0' + std::min(radix, 10) - 1);
    // Setting bit 5 makes capitals small and maps nothing else onto a-f.
    const std::uint64_t letters = radix > 10 ? lanesWithin(word | inLanes(0x20), u'a', u'a' + radix - 11) : 0;
    if ((digits | letters) != inLanes(0x100)) {
        return -1;
    }
    const std::uint64_t values = (word & inLanes(0xf)) + 9 * (letters >> 8);
    const std::uint64_t pairs = (values * radix + (values >> 16)) & 0x0000'ffff'0000'ffff;
    return static_cast<int>((pairs * radix * radix + (pairs >> 32)) & 0xffff'ffff);
}

// How many digits in radix Unsigned holds whatever they are.
template <class Unsigned, int radix>
constexpr std::size_t digitsWithoutOverflow() {
    std::size_t count = 0;
    for (Unsigned rest = std::numeric_limits<Unsigned>::max(); rest >= radix; rest /= radix) {
        ++count;
    }
    return count;
}

// The classic stream's reading of the common texts, at a fraction of its
// cost: "-" (signed types only) and digits up to the first other character.
// Anything else (blanks, "+", "0x" in base 16, overflow) is left to the stream.
template <class T, int radix>
bool parseIntegerFast(std::u16string_view text, T& value) {
    using Unsigned = std::make_unsigned_t<T>;
    const bool negative = std::is_signed_v<T> && !text.empty() && text[0] == u'-';
    const std::size_t first = negative ? 1 : 0;
    // The leading digits cannot overflow; only the ones after them are checked.
    const std::size_t uncheckedEnd = first + digitsWithoutOverflow<Unsigned, radix>();
    Unsigned magnitude = 0;
    std::size_t end = first;
    const std::size_t blockEnd = std::min(text.size(), uncheckedEnd);
    for (int block = 0; end + 4 <= blockEnd && (block = fourDigits<radix>(text.data() + end)) >= 0; end += 4) {
        magnitude = magnitude * (radix * radix * radix * radix) + static_cast<Unsigned>(block);
    }
    for (int digit = 0; end < text.size() && (digit = digitValueIn<radix>(text[end])) >= 0; ++end) {
        if (end < uncheckedEnd) [[likely]] {
            magnitude = magnitude * radix + static_cast<Unsigned>(digit);
        } else if (__builtin_mul_overflow(magnitude, static_cast<Unsigned>(radix), &magnitude) ||
                   __builtin_add_overflow(magnitude, static_cast<Unsigned>(digit), &magnitude)) {
            return false;
        }
    }
    const bool hexMarker =
        radix == 16 && end == first + 1 && end < text.size() && text[first] == u'0' && (text[end] | 0x20) == u'x';
    const Unsigned limit = static_cast<Unsigned>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    if (end == first || hexMarker || magnitude > limit) {
        return false;
    }
    value = static_cast<T>(negative ? static_cast<Unsigned>(0 - magnitude) : magnitude);
    return true;
}

// Whole texts of decimal digits: exactly where the digits and the power of
// ten allow, else through std::from_chars, which also gives the classic
// stream's result at a fraction of its cost. Anything else goes to the stream.
template <class T>
bool parseFloatingFast(std::u16string_view text, T& value) {
    if (Decimal decimal; readDecimal(text, decimal) && exactValue(decimal, value)) {
        return true;
    }
    // No white space, sign "+", "inf" or "nan".
    const std::size_t first = !text.empty() && text[0] == u'-' ? 1 : 0;
    if (first == text.size() || !(isDecimalDigit(text[first]) || text[first] == u'.')) {
        return false;
    }
    NarrowBuffer buffer;
    const std::string_view narrow = narrowed(text, buffer);
    const char* const end = narrow.data() + narrow.size();
    const auto result = std::from_chars(narrow.data(), end, value, std::chars_format::general);
    return !narrow.empty() && result.ec == std::errc() && result.ptr == end;
}

std::istringstream& classicReader(std::u16string_view text, std::ios_base::fmtflags base) {
    return classicReader(toAnsi(text.data(), static_cast<int>(text.size())), base);
}

std::ios_base::fmtflags baseFlags(int radix) {
    return radix == 8 ? std::ios_base::oct : radix == 16 ? std::ios_base::hex : std::ios_base::dec;
}

// Kept out of line so that the common texts need no stream set-up.
template <class T, int radix>
[[gnu::noinline]] T readWithStream(std::u16string_view digits, bool* ok) {
    std::istringstream& reader = classicReader(digits, baseFlags(radix));
    T value{};
    reader >> value;
    if (reader.fail()) {
        fail(ok, digits, IntegerTraits<T>::name);
    } else {
        succeed(ok);
    }
    return value;
}

template <class T, int radix>
T parseWithStream(std::u16string_view digits, bool* ok) {
    if (T value{}; parseIntegerFast<T, radix>(digits, value)) [[likely]] {
        succeed(ok);
        return value;
    }
    return readWithStream<T, radix>(digits, ok);
}

bool startsWithBinaryDigit(std::u16string_view text, std::size_t at) {
    return text.length() > at && (text[at] == u'0' || text[at] == u'1');
}

// The digits of text without their base marker, and the base (0 when none fits).
[[gnu::always_inline]] inline std::u16string_view detectBase(std::u16string_view text, int& base) {
    const std::size_t n = text.length();
    base = 0;
    if (n == 0) {
        return {};
    }
    const char16_t first = text[0];
    // The leading markers exclude each other: the common one goes first.
    if (first == u'0' && n >= 2 && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        return text.substr(2);
    }
    if ((first == u'b' || first == u'B') && startsWithBinaryDigit(text, 1)) {
        base = 2;
        return text.substr(1);
    }
    if (first == u'0' && n >= 3 && (text[1] == u'b' || text[1] == u'B') && startsWithBinaryDigit(text, 2)) {
        base = 2;
        return text.substr(2);
    }
    if (first == u'$') {
        base = 16;
        return text.substr(1);
    }
    if (text[n - 1] == u'h') {
        base = 16;
        return text.substr(0, n - 1);
    }
    if ((first >= u'0' && first <= u'9') || first == u'-') {
        base = 10;
        return text;
    }
    return {};
}

template <class T>
T parseInteger(const String& text, bool* ok, int base) {
    if (text.isEmpty()) {
        return 0;
    }
    std::u16string_view digits = text.view();
    if (base == -1) {
        digits = detectBase(digits, base);
    }
    switch (base) {
        case 2:
            return parseBinary<T>(digits, ok);
        case 8:
            return parseWithStream<T, 8>(digits, ok);
        case 10:
            return parseWithStream<T, 10>(digits, ok);
        case 16:
            return parseWithStream<T, 16>(digits, ok);
        default:
            if (!ok) {
                throw BadStringConversion::unknownBase(base, String(digits));
            }
            *ok = false;
            return 0;
    }
}

template <class T>
T parseFloating(const String& text, bool* ok, const char* typeName) {
    if (text.isEmpty()) {
        return 0;
    }
    if (T value{}; parseFloatingFast(text.view(), value)) {
        succeed(ok);
        return value;
    }
    std::istringstream& reader = classicReader(text.view(), std::ios_base::dec);
    T value{};
    reader >> value;
    if (reader.fail()) {
        fail(ok, text.view(), typeName);
        return 0;
    }
    succeed(ok);
    return value;
}

String trimmedLowerAscii(const String& text) {
    const String lower = text.toLower();
    std::size_t first = 0, last = lower.length();
    while (first < last && isSpace(lower[first])) {
        ++first;
    }
    while (last > first && isSpace(lower[last - 1])) {
        --last;
    }
    return lower.mid(first, static_cast<std::ptrdiff_t>(last - first));
}

struct BoolWord {
    const char16_t* word;
    bool value;
};

constexpr BoolWord boolWords[] = {
    {u"true", true},   {u"t", true},  {u"yes", true}, {u"y", true},
    {u"false", false}, {u"f", false}, {u"no", false}, {u"n", false},
};

}  // namespace

BadStringConversion BadStringConversion::converting(const String& text, const char* typeName) {
    return BadStringConversion(tr("Converting: \"%1\" to type: %2").arg(text).arg(typeName));
}

BadStringConversion BadStringConversion::unknownBase(int base, const String& text) {
    return BadStringConversion(tr("Unknown base (%1) for conversion of \"%2\"").arg(base).arg(text));
}

String detectNumberBase(const String& text, int& base) {
    return String(detectBase(text.view(), base));
}

int numberBase(const String& text) {
    int base = 0;
    detectNumberBase(text, base);
    return base;
}

std::int32_t stringToInt32(const String& text, bool* ok, int base) {
    return parseInteger<std::int32_t>(text, ok, base);
}

std::uint32_t stringToUInt32(const String& text, bool* ok, int base) {
    return parseInteger<std::uint32_t>(text, ok, base);
}

std::int64_t stringToInt64(const String& text, bool* ok, int base) {
    return parseInteger<std::int64_t>(text, ok, base);
}

std::uint64_t stringToUInt64(const String& text, bool* ok, int base) {
    return parseInteger<std::uint64_t>(text, ok, base);
}

bool stringToBoolDigit(const String& text, bool* ok) {
    if (text.isEmpty()) {
        return false;
    }
    std::istringstream& reader = classicReader(toAnsi(text), std::ios_base::dec);
    bool value = false;
    reader >> value;
    if (reader.fail()) {
        fail(ok, text.view(), "bool");
        return false;
    }
    succeed(ok);
    return value;
}

bool stringToBool(const String& text, bool* ok) {
    if (text.isEmpty()) {
        return false;
    }
    const String word = trimmedLowerAscii(text);
    for (const BoolWord& entry : boolWords) {
        if (word == String(entry.word)) {
            succeed(ok);
            return entry.value;
        }
    }
    bool read = false;
    bool value = stringToBoolDigit(text, &read);
    if (!read) {
        value = stringToInt32(text, &read, 10) != 0;
    }
    if (!read) {
        fail(ok, text.view(), "bool");
        return false;
    }
    succeed(ok);
    return value;
}

float stringToFloat(const String& text, bool* ok) {
    return parseFloating<float>(text, ok, "float");
}

double stringToDouble(const String& text, bool* ok) {
    return parseFloating<double>(text, ok, "double");
}

std::uint64_t stringToUInt64Base(const char* begin, const char* end, int base, bool* ok) {
    char copy[64] = {};
    const auto length = std::min<std::ptrdiff_t>(end - begin, 63);
    if (length > 0) {
        std::memcpy(copy, begin, static_cast<std::size_t>(length));
    }
    if (base == 0) {
        base = (copy[0] == '0' && copy[1] == 'x') ? 16 : 10;
    }
    char* stop = copy;
    const std::uint64_t value = std::strtoull(copy, &stop, base);
    if (ok) {
        *ok = stop != copy;
    }
    return value;
}

void trimDecimalZeros(String& text) {
    const char16_t point = u'.';  // numbers are always written in the classic locale
    const std::u16string& units = text.str();
    if (units.find(point) == std::u16string::npos) {
        return;
    }
    std::size_t keep = units.size();
    while (keep > 0 && units[keep - 1] == u'0') {
        --keep;
    }
    while (keep > 0 && units[keep - 1] == point) {
        --keep;
    }
    text = text.mid(0, static_cast<std::ptrdiff_t>(keep));
}

char16_t decimalPointOf(const std::ios_base& stream) {
    static const char16_t point =
        static_cast<char16_t>(std::use_facet<std::numpunct<char>>(stream.getloc()).decimal_point());
    return point;
}

}  // namespace vorn
