#include "vorn/base/vorn_stringconv.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>

#include "vorn/base/vorn_tr.h"

namespace vorn {
namespace {

bool isSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r');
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
void fail(bool* ok, const String& text, const char* typeName) {
    if (!ok) {
        throw BadStringConversion::converting(text, typeName);
    }
    *ok = false;
}

void succeed(bool* ok) {
    if (ok) {
        *ok = true;
    }
}

template <class T>
T parseBinary(const String& digits, bool* ok) {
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

// Short ASCII text as narrow characters, or nothing.
struct AsciiText {
    std::array<char, 64> buffer;
    std::size_t length = 0;
    const char* begin() const { return buffer.data(); }
    const char* end() const { return buffer.data() + length; }
};

bool toAscii(const String& text, AsciiText& out) {
    if (text.length() > out.buffer.size()) {
        return false;
    }
    for (char16_t unit : text) {
        if (unit >= 0x80) {
            return false;
        }
        out.buffer[out.length++] = static_cast<char>(unit);
    }
    return true;
}

bool startsWithHexMarker(const char* p, const char* end) {
    return end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

// std::from_chars gives the stream's result for the common texts at a
// fraction of its cost; anything it refuses goes to the stream.
template <class T>
bool parseIntegerFast(const String& digits, std::ios_base::fmtflags base, T& value) {
    AsciiText text;
    if (!toAscii(digits, text) || text.length == 0) {
        return false;
    }
    const int radix = base == std::ios_base::oct ? 8 : base == std::ios_base::hex ? 16 : 10;
    const char* digitsStart = text.begin() + (text.buffer[0] == '-' ? 1 : 0);
    if (radix == 16 && startsWithHexMarker(digitsStart, text.end())) {
        return false;  // the stream skips "0x"; from_chars would stop at the "x"
    }
    return std::from_chars(text.begin(), text.end(), value, radix).ec == std::errc();
}

template <class T>
bool parseFloatingFast(const String& digits, T& value) {
    AsciiText text;
    if (!toAscii(digits, text) || text.length == 0) {
        return false;
    }
    // Whole texts of digits only: no white space, sign "+", "inf" or "nan".
    const char* p = text.begin() + (text.buffer[0] == '-' ? 1 : 0);
    if (p == text.end() || !((*p >= '0' && *p <= '9') || *p == '.')) {
        return false;
    }
    const auto result = std::from_chars(text.begin(), text.end(), value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == text.end();
}

template <class T>
T parseWithStream(const String& digits, bool* ok, std::ios_base::fmtflags base) {
    if (T value{}; parseIntegerFast(digits, base, value)) {
        succeed(ok);
        return value;
    }
    std::istringstream& reader = classicReader(toAnsi(digits), base);
    T value{};
    reader >> value;
    if (reader.fail()) {
        fail(ok, digits, IntegerTraits<T>::name);
    } else {
        succeed(ok);
    }
    return value;
}

template <class T>
T parseInteger(const String& text, bool* ok, int base) {
    if (text.isEmpty()) {
        return 0;
    }
    String digits = text;
    if (base == -1) {
        digits = detectNumberBase(text, base);
    }
    switch (base) {
        case 2:
            return parseBinary<T>(digits, ok);
        case 8:
            return parseWithStream<T>(digits, ok, std::ios_base::oct);
        case 10:
            return parseWithStream<T>(digits, ok, std::ios_base::dec);
        case 16:
            return parseWithStream<T>(digits, ok, std::ios_base::hex);
        default:
            if (!ok) {
                throw BadStringConversion::unknownBase(base, digits);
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
    if (T value{}; parseFloatingFast(text, value)) {
        succeed(ok);
        return value;
    }
    std::istringstream& reader = classicReader(toAnsi(text), std::ios_base::dec);
    T value{};
    reader >> value;
    if (reader.fail()) {
        fail(ok, text, typeName);
        return 0;
    }
    succeed(ok);
    return value;
}

bool startsWithBinaryDigit(const String& text, std::size_t at) {
    return text.length() > at && (text[at] == u'0' || text[at] == u'1');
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
    const std::size_t n = text.length();
    if (n == 0) {
        base = 0;
        return {};
    }
    const char16_t first = text[0];
    if ((first == u'b' || first == u'B') && startsWithBinaryDigit(text, 1)) {
        base = 2;
        return text.mid(1);
    }
    if (first == u'0' && n >= 3 && (text[1] == u'b' || text[1] == u'B') && startsWithBinaryDigit(text, 2)) {
        base = 2;
        return text.mid(2);
    }
    if (first == u'$') {
        base = 16;
        return text.mid(1);
    }
    if (first == u'0' && n >= 2 && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        return text.mid(2);
    }
    if (text[n - 1] == u'h') {
        base = 16;
        return text.mid(0, static_cast<std::ptrdiff_t>(n - 1));
    }
    if ((first >= u'0' && first <= u'9') || first == u'-') {
        base = 10;
        return text;
    }
    base = 0;
    return {};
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
        fail(ok, text, "bool");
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
        fail(ok, text, "bool");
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
