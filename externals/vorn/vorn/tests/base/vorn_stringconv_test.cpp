#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "vorn/base/vorn_stringconv.h"

using vorn::String;

namespace {

// Flag value that tells "not written" apart from true and false.
struct Flag {
    bool value = false;
    bool* ptr() { return &value; }
};

}  // namespace

TEST(DetectNumberBase, MarkersInRuleOrder) {
    struct Case {
        const char* text;
        int base;
        const char* digits;
    };
    const Case cases[] = {
        {"", 0, ""},       {"b101", 2, "101"}, {"B0", 2, "0"},     {"0b11", 2, "11"}, {"0B1", 2, "1"},
        {"$1F", 16, "1F"}, {"0x1F", 16, "1F"}, {"0X1f", 16, "1f"}, {"1Fh", 16, "1F"}, {"0h", 16, "0"},
        {"12", 10, "12"},  {"-5", 10, "-5"},   {"+5", 0, ""},      {" 5", 0, ""},     {"1FH", 10, "1FH"},
        {"b2", 0, ""},     {"bh", 16, "b"},    {"0b", 10, "0b"},
    };
    for (const Case& c : cases) {
        int base = -7;
        EXPECT_EQ(vorn::detectNumberBase(String(c.text), base), String(c.digits)) << c.text;
        EXPECT_EQ(base, c.base) << c.text;
        EXPECT_EQ(vorn::numberBase(String(c.text)), c.base) << c.text;
    }
}

TEST(StringToInteger, AcceptedTexts) {
    struct Case {
        const char* text;
        int base;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"0x1F", 16, 31}, {"1F", 16, 31},  {"12abc", 10, 12}, {"  42", 10, 42}, {"-17", 10, -17},
        {"0x10", -1, 16}, {"$10", -1, 16}, {"b101", -1, 5},   {"0b101", -1, 5}, {"-5", -1, -5},
        {"1Fh", -1, 31},  {"777", 8, 511}, {"101", 2, 5},     {"101 1", 2, 5},  {"2147483647", 10, 2147483647},
    };
    for (const Case& c : cases) {
        Flag ok;
        EXPECT_EQ(vorn::stringToInt32(String(c.text), ok.ptr(), c.base), c.expected) << c.text;
        EXPECT_TRUE(ok.value) << c.text;
        EXPECT_EQ(vorn::stringToInt64(String(c.text), nullptr, c.base), c.expected) << c.text;
    }
}

TEST(StringToInteger, RefusedTexts) {
    struct Case {
        const char* text;
        int base;
    };
    const Case cases[] = {
        {"abc", 10}, {"+5", -1}, {" 5", -1}, {"10x1", 2}, {"2147483648", 10}, {"-", 10}, {"zz", 16},
    };
    for (const Case& c : cases) {
        Flag ok;
        ok.value = true;
        vorn::stringToInt32(String(c.text), ok.ptr(), c.base);
        EXPECT_FALSE(ok.value) << c.text;
        EXPECT_THROW(vorn::stringToInt32(String(c.text), nullptr, c.base), vorn::BadStringConversion) << c.text;
    }
}

TEST(StringToInteger, EmptyTextIsZeroAndLeavesTheFlag) {
    Flag ok;
    ok.value = false;
    EXPECT_EQ(vorn::stringToUInt32(String(), ok.ptr(), 10), 0u);
    EXPECT_FALSE(ok.value);
    ok.value = true;
    EXPECT_EQ(vorn::stringToInt64(String(), ok.ptr(), 99), 0);
    EXPECT_TRUE(ok.value);
}

TEST(StringToInteger, BinaryExaminesOnlyTheTypesDigits) {
    const String ones33(std::u16string(33, u'1'));
    Flag ok;
    EXPECT_EQ(vorn::stringToInt32(ones33, ok.ptr(), 2), 2147483647);
    EXPECT_TRUE(ok.value);
    EXPECT_EQ(vorn::stringToUInt32(ones33, ok.ptr(), 2), 0xFFFFFFFFu);
    EXPECT_EQ(vorn::stringToUInt64(String(std::u16string(70, u'1')), ok.ptr(), 2),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(vorn::stringToInt64(String(std::u16string(70, u'1')), ok.ptr(), 2),
              std::numeric_limits<std::int64_t>::max());
}

TEST(StringToInteger, TypeLimits) {
    Flag ok;
    EXPECT_EQ(vorn::stringToUInt32(String("4294967295"), ok.ptr(), 10), 4294967295u);
    EXPECT_TRUE(ok.value);
    vorn::stringToUInt32(String("4294967296"), ok.ptr(), 10);
    EXPECT_FALSE(ok.value);
    EXPECT_EQ(vorn::stringToUInt64(String("FFFFFFFFFFFFFFFF"), ok.ptr(), 16),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(ok.value);
    EXPECT_EQ(vorn::stringToInt64(String("-9223372036854775808"), ok.ptr(), 10),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(ok.value);
}

TEST(StringToInteger, Messages) {
    struct Case {
        const char* text;
        int base;
        const char* message;
    };
    const Case cases[] = {
        {"abc", 10, "Converting: \"abc\" to type: int"},
        {"7", 7, "Unknown base (7) for conversion of \"7\""},
        {"+5", -1, "Unknown base (0) for conversion of \"\""},
        {"0b12", -1, "Converting: \"12\" to type: int"},
    };
    for (const Case& c : cases) {
        try {
            vorn::stringToInt32(String(c.text), nullptr, c.base);
            ADD_FAILURE() << c.text;
        } catch (const vorn::BadStringConversion& e) {
            EXPECT_EQ(e.message(), String(c.message));
        }
    }
    try {
        vorn::stringToUInt64(String("x"), nullptr, 10);
    } catch (const vorn::BadStringConversion& e) {
        EXPECT_EQ(e.message(), String("Converting: \"x\" to type: unsigned __int64"));
    }
    Flag ok;
    ok.value = true;
    EXPECT_EQ(vorn::stringToInt32(String("7"), ok.ptr(), 7), 0);
    EXPECT_FALSE(ok.value);
}

TEST(StringToBool, WordsDigitsAndIntegers) {
    struct Case {
        const char* text;
        bool ok;
        bool value;
    };
    const Case cases[] = {
        {"true", true, true},   {" YES ", true, true}, {"t", true, true},   {"y", true, true},
        {"False", true, false}, {"n", true, false},    {"no", true, false}, {"1", true, true},
        {"0", true, false},     {"5", true, true},     {"-3", true, true},  {"maybe", false, false},
    };
    for (const Case& c : cases) {
        Flag ok;
        ok.value = !c.ok;
        EXPECT_EQ(vorn::stringToBool(String(c.text), ok.ptr()), c.value) << c.text;
        EXPECT_EQ(ok.value, c.ok) << c.text;
    }
    EXPECT_THROW(vorn::stringToBool(String("maybe")), vorn::BadStringConversion);
    EXPECT_FALSE(vorn::stringToBool(String()));
}

TEST(StringToBoolDigit, OnlyZeroAndOne) {
    Flag ok;
    EXPECT_TRUE(vorn::stringToBoolDigit(String("1"), ok.ptr()));
    EXPECT_TRUE(ok.value);
    EXPECT_FALSE(vorn::stringToBoolDigit(String("2"), ok.ptr()));
    EXPECT_FALSE(ok.value);
    try {
        vorn::stringToBoolDigit(String("2"));
        ADD_FAILURE();
    } catch (const vorn::BadStringConversion& e) {
        EXPECT_EQ(e.message(), String("Converting: \"2\" to type: bool"));
    }
}

TEST(StringToDouble, ClassicDecimalText) {
    Flag ok;
    EXPECT_DOUBLE_EQ(vorn::stringToDouble(String("1.5x"), ok.ptr()), 1.5);
    EXPECT_TRUE(ok.value);
    EXPECT_DOUBLE_EQ(vorn::stringToDouble(String(" -2.5e3"), ok.ptr()), -2500.0);
    EXPECT_DOUBLE_EQ(vorn::stringToDouble(String("abc"), ok.ptr()), 0.0);
    EXPECT_FALSE(ok.value);
    EXPECT_FLOAT_EQ(vorn::stringToFloat(String("0.25"), ok.ptr()), 0.25f);
    try {
        vorn::stringToFloat(String("x"));
        ADD_FAILURE();
    } catch (const vorn::BadStringConversion& e) {
        EXPECT_EQ(e.message(), String("Converting: \"x\" to type: float"));
    }
    ok.value = false;
    EXPECT_EQ(vorn::stringToDouble(String(), ok.ptr()), 0.0);
    EXPECT_FALSE(ok.value);
}

TEST(StringToUInt64Base, NarrowReader) {
    struct Case {
        std::string text;
        int base;
        std::uint64_t value;
        bool ok;
    };
    const Case cases[] = {
        {"0x1F", 0, 31, true},
        {"0X1F", 0, 0, true},
        {"42", 0, 42, true},
        {"ff", 16, 255, true},
        {"", 0, 0, false},
        {"zz", 10, 0, false},
        {std::string(70, '1').replace(63, 1, "x"), 10, std::numeric_limits<std::uint64_t>::max(), true},
    };
    for (const Case& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(vorn::stringToUInt64Base(c.text.data(), c.text.data() + c.text.size(), c.base, &ok), c.value)
            << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(TrimDecimalZeros, OnlyFractionZeros) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {{"1.500", "1.5"}, {"2.000", "2"}, {"100", "100"}, {"0.0", "0"}, {".", ""}};
    for (const Case& c : cases) {
        String text(c.text);
        vorn::trimDecimalZeros(text);
        EXPECT_EQ(text, String(c.expected)) << c.text;
    }
}

namespace {

template <class T>
std::pair<T, bool> streamReference(const std::string& text, std::ios_base::fmtflags base) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in.setf(base, std::ios_base::basefield);
    T value{};
    in >> value;
    return {value, !in.fail()};
}

const char* const differentialTexts[] = {
    "0",
    "42",
    "-42",
    "0x1F",
    "-0x1F",
    "0X1f",
    " 12",
    "+12",
    "12abc",
    "-",
    "0x",
    "1F",
    "ff",
    "777",
    "089",
    "-0",
    "4294967295",
    "4294967296",
    "-1",
    "-2147483648",
    "2147483648",
    "9223372036854775807",
    "9223372036854775808",
    "18446744073709551615",
    "18446744073709551616",
    "99999999999999999999999",
    "\t7",
    "1.5",
    "1e5",
    "x",
};

template <class T>
void expectSameAsStream(std::ios_base::fmtflags base, int radix) {
    for (const char* text : differentialTexts) {
        const auto [expected, expectedOk] = streamReference<T>(text, base);
        bool ok = !expectedOk;
        T value{};
        if constexpr (std::is_same_v<T, std::int32_t>) {
            value = vorn::stringToInt32(String(text), &ok, radix);
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
            value = vorn::stringToUInt32(String(text), &ok, radix);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            value = vorn::stringToInt64(String(text), &ok, radix);
        } else {
            value = vorn::stringToUInt64(String(text), &ok, radix);
        }
        EXPECT_EQ(ok, expectedOk) << text << " base " << radix;
        if (expectedOk) {
            EXPECT_EQ(value, expected) << text << " base " << radix;
        }
    }
}

}  // namespace

TEST(StringToInteger, MatchesTheClassicStreamOnEveryText) {
    const std::pair<std::ios_base::fmtflags, int> bases[] = {
        {std::ios_base::dec, 10}, {std::ios_base::hex, 16}, {std::ios_base::oct, 8}};
    for (const auto& [flags, radix] : bases) {
        expectSameAsStream<std::int32_t>(flags, radix);
        expectSameAsStream<std::uint32_t>(flags, radix);
        expectSameAsStream<std::int64_t>(flags, radix);
        expectSameAsStream<std::uint64_t>(flags, radix);
    }
}

TEST(StringToDouble, MatchesTheClassicStreamOnEveryText) {
    const char* const texts[] = {"0",
                                 "1.5",
                                 "-1.5",
                                 ".5",
                                 "-.5",
                                 "5.",
                                 "1e5",
                                 "1E-5",
                                 "1e400",
                                 "1e-400",
                                 "inf",
                                 "nan",
                                 "+1",
                                 " 1",
                                 "1.5x",
                                 "0x1p3",
                                 "-",
                                 ".",
                                 "1e",
                                 "123456789012345678901234567890",
                                 "2.2250738585072014e-308"};
    for (const char* text : texts) {
        const auto [expected, expectedOk] = streamReference<double>(text, std::ios_base::dec);
        bool ok = !expectedOk;
        const double value = vorn::stringToDouble(String(text), &ok);
        EXPECT_EQ(ok, expectedOk) << text;
        EXPECT_EQ(value, expectedOk ? expected : 0.0) << text;
    }
}

namespace {

// The parsers as they were before their fast paths, kept as the reference:
// base markers, the binary reader, and every other text through the classic
// stream after conversion to the ANSI code page.
namespace before {

String markedDigits(const String& text, int& base) {
    const std::size_t n = text.length();
    const auto binaryDigitAt = [&](std::size_t at) { return n > at && (text[at] == u'0' || text[at] == u'1'); };
    base = 0;
    if (n == 0) {
        return {};
    }
    const char16_t first = text[0];
    if ((first == u'b' || first == u'B') && binaryDigitAt(1)) {
        base = 2;
        return text.mid(1);
    }
    if (first == u'0' && n >= 3 && (text[1] == u'b' || text[1] == u'B') && binaryDigitAt(2)) {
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
    return {};
}

template <class T>
std::pair<T, bool> readBinary(const String& digits) {
    const std::size_t examined = std::min<std::size_t>(digits.length(), std::numeric_limits<T>::digits);
    std::size_t count = 0;
    while (count < examined && !(digits[count] == u' ' || (digits[count] >= u'\t' && digits[count] <= u'\r'))) {
        ++count;
    }
    std::uint64_t value = 0;
    bool error = false;
    for (std::size_t i = 0; i < count; ++i) {
        error = error || (digits[i] != u'0' && digits[i] != u'1');
        value = (value << 1) | (digits[i] == u'1' ? 1u : 0u);
    }
    return {static_cast<T>(value), !error};
}

template <class T>
std::pair<T, bool> streamRead(const String& text, std::ios_base::fmtflags base) {
    std::istringstream in(vorn::toAnsi(text));
    in.imbue(std::locale::classic());
    in.setf(base, std::ios_base::basefield);
    T value{};
    in >> value;
    return {value, !in.fail()};
}

// The value and the ok flag of a text that is not empty.
template <class T>
std::pair<T, bool> parseInteger(const String& text, int base) {
    String digits = text;
    if (base == -1) {
        digits = markedDigits(text, base);
    }
    switch (base) {
        case 2:
            return readBinary<T>(digits);
        case 8:
            return streamRead<T>(digits, std::ios_base::oct);
        case 10:
            return streamRead<T>(digits, std::ios_base::dec);
        case 16:
            return streamRead<T>(digits, std::ios_base::hex);
        default:
            return {0, false};
    }
}

template <class T>
std::pair<T, bool> parseFloating(const String& text) {
    const auto [value, ok] = streamRead<T>(text, std::ios_base::dec);
    return {ok ? value : 0, ok};
}

}  // namespace before

// Texts made of the characters the readers treat specially: digits, signs,
// blanks, base markers and letters, a point and exponents, non-ASCII digits
// and NUL; some are long runs of digits that overflow every type.
String randomNumberText(std::mt19937& random) {
    static const std::u16string alphabet(u"0123456789012345-+ \t\nxXabcdefABCDEFghHbB$.eE\u00e9\u0660\uff10\0", 48);
    const auto pick = [&](const std::u16string& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::u16string text;
    if (random() % 4 == 0) {
        static const std::u16string signs(u" -+");
        text += pick(signs);
        const auto digits = std::uniform_int_distribution<int>(1, 70)(random);
        for (int i = 0; i < digits; ++i) {
            text += static_cast<char16_t>(u'0' + random() % 10);
        }
    }
    const auto tail = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < tail; ++i) {
        text += pick(alphabet);
    }
    return String(text);
}

// Decimal texts in every shape the floating-point reader meets, well formed
// or not: digits around a point, exponents, signs and stray characters.
String randomDecimalText(std::mt19937& random) {
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const auto digits = [&](int most) {
        std::u16string run(std::uniform_int_distribution<int>(0, most)(random), u'0');
        for (char16_t& unit : run) {
            unit = static_cast<char16_t>(u'0' + (chance(30) ? 0 : random() % 10));
        }
        return run;
    };
    static const std::u16string strays(u" +-.eExinfa\u00e9\0", 13);
    std::u16string text = chance(30) ? u"-" : u"";
    text += digits(22);
    if (chance(70)) {
        text += u'.';
        text += digits(22);
    }
    if (chance(50)) {
        text += chance(50) ? u'e' : u'E';
        text += chance(30) ? u"-" : chance(20) ? u"+" : u"";
        text += digits(chance(90) ? 2 : 5);
    }
    if (chance(15)) {
        text.insert(random() % (text.size() + 1), 1, strays[random() % strays.size()]);
    }
    return String(text);
}

template <class T>
T parseWith(const String& text, bool* ok, int base) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return vorn::stringToInt32(text, ok, base);
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return vorn::stringToUInt32(text, ok, base);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return vorn::stringToInt64(text, ok, base);
    } else {
        return vorn::stringToUInt64(text, ok, base);
    }
}

template <class T>
void expectIntegerAsBefore(const String& text) {
    for (int base : {-1, 2, 8, 10, 16}) {
        const auto [expected, expectedOk] = before::parseInteger<T>(text, base);
        bool ok = !expectedOk;
        const T value = parseWith<T>(text, &ok, base);
        ASSERT_EQ(ok, expectedOk) << vorn::toUtf8(text) << " base " << base;
        ASSERT_EQ(value, expected) << vorn::toUtf8(text) << " base " << base;
    }
}

template <class T>
void expectFloatingAsBefore(const String& text) {
    const auto [expected, expectedOk] = before::parseFloating<T>(text);
    bool ok = !expectedOk;
    const T value = std::is_same_v<T, float> ? vorn::stringToFloat(text, &ok) : vorn::stringToDouble(text, &ok);
    ASSERT_EQ(ok, expectedOk) << vorn::toUtf8(text);
    // Bit for bit: the sign of a zero counts too.
    ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << vorn::toUtf8(text) << " " << value;
}

}  // namespace

TEST(StringToInteger, RandomTextsGiveTheValuesAndFlagsOfBefore) {
    std::mt19937 random(101);
    for (int i = 0; i < 20000; ++i) {
        const String text = randomNumberText(random);
        if (text.isEmpty()) {
            continue;
        }
        expectIntegerAsBefore<std::int32_t>(text);
        expectIntegerAsBefore<std::uint32_t>(text);
        expectIntegerAsBefore<std::int64_t>(text);
        expectIntegerAsBefore<std::uint64_t>(text);
    }
}

TEST(StringToDouble, RandomTextsGiveTheValuesAndFlagsOfBefore) {
    std::mt19937 random(102);
    for (int i = 0; i < 40000; ++i) {
        const String text = i % 4 == 0 ? randomNumberText(random) : randomDecimalText(random);
        if (text.isEmpty()) {
            continue;
        }
        expectFloatingAsBefore<double>(text);
        expectFloatingAsBefore<float>(text);
    }
}

// Digits are read several units at a time: a unit just outside a digit or
// letter range, or with a digit in its low byte only, stops the number
// wherever it stands in a run of any length.
TEST(StringToInteger, NearDigitUnitsStopTheNumberAtEveryPosition) {
    const char16_t strays[] = {u'/',      u':',      u'@',      u'G',      u'`',      u'g',      u'\x10',  u'\x1a',
                               u'\u0130', u'\u0230', u'\u0239', u'\u0261', u'\uff30', u'\uff10', u'\u0000'};
    const std::u16string digitsAndLetters(u"9876543210fedcbaFEDCBA9876543210");
    for (std::size_t length = 1; length <= digitsAndLetters.size(); ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            for (const char16_t stray : strays) {
                std::u16string text = digitsAndLetters.substr(digitsAndLetters.size() - length);
                text.insert(at, 1, stray);
                expectIntegerAsBefore<std::int32_t>(String(text));
                expectIntegerAsBefore<std::uint32_t>(String(text));
                expectIntegerAsBefore<std::int64_t>(String(text));
                expectIntegerAsBefore<std::uint64_t>(String(text));
            }
        }
    }
}
