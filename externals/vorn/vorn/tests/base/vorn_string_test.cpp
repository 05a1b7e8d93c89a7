#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_stringstream.h"
#include "vorn/base/vorn_stringview.h"

using vorn::String;

namespace {

std::vector<char> bytes(std::initializer_list<int> values) {
    std::vector<char> out;
    for (int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

}  // namespace

TEST(StringConstruction, NarrowTextIsReadInTheAnsiCodePage) {
    EXPECT_EQ(String("caf\xE9 \x80"), String(u"café €"));
    EXPECT_EQ(String('\x80'), String(u"€"));
    EXPECT_TRUE(String(static_cast<const char*>(nullptr)).isEmpty());
    EXPECT_TRUE(String::fromAnsi(nullptr, 5).isEmpty());
}

TEST(StringConstruction, ExplicitLengthsKeepInnerNulsButDropOneTrailingNul) {
    EXPECT_EQ(String::fromAnsi("ab\0", 3).length(), 2u);
    EXPECT_EQ(String::fromAnsi("a\0b", 3).length(), 3u);
    EXPECT_EQ(String::fromCodePage(vorn::CodePage437, std::string("\x81\0", 2)), String(u"ü"));
    // UTF-8 forms end at the first NUL instead.
    EXPECT_EQ(String::fromUtf8("ab\0cd", 5), String("ab"));
    EXPECT_TRUE(String::fromUtf8(std::vector<char>{}).isEmpty());
}

TEST(StringConstruction, WideTextIsCopied) {
    const char16_t text[] = u"abc";
    EXPECT_EQ(String(text, text + 2), String("ab"));
    EXPECT_EQ(String(text, 1), String("a"));
    EXPECT_EQ(String::fromWide(nullptr), String());
    String s = u"x";
    s = static_cast<const char16_t*>(nullptr);
    EXPECT_TRUE(s.isEmpty());
}

TEST(StringConversion, ToNarrowCodePages) {
    const String text(u"A€ü\u4E2D");
    EXPECT_EQ(vorn::toAnsi(text), "A\x80\xFC?");
    EXPECT_EQ(vorn::toLatin1(text), "A?\xFC?");
    EXPECT_EQ(vorn::toUtf8(text), "A\xE2\x82\xAC\xC3\xBC\xE4\xB8\xAD");
    EXPECT_EQ(vorn::toCodePage(vorn::CodePage437, u"ü"), "\x81");
    EXPECT_EQ(vorn::toAnsi(String(u"ab\0", 3)), "ab");  // a trailing NUL is not kept
    EXPECT_EQ(vorn::toStdWString(String(u"ab\0cd", 5)), u"ab");
}

TEST(StringEncode, ByteImagesPerCodePage) {
    struct Case {
        int codePage;
        std::vector<char> expected;
    };
    const Case cases[] = {
        {vorn::CodePageUtf16LE, bytes({0x41, 0, 0x42, 0, 0, 0})},
        {vorn::CodePageUtf8, bytes({0x41, 0x42, 0})},
        {vorn::CodePageLatin1, bytes({0x41, 0x42, 0})},
    };
    for (const Case& c : cases) {
        std::vector<char> out;
        String::encode(String("AB"), out, c.codePage);
        EXPECT_EQ(out, c.expected) << c.codePage;
        EXPECT_EQ(String::decode(out.data(), out.size(), c.codePage),
                  c.codePage == vorn::CodePageUtf16LE ? String(u"AB\0", 3) : String("AB"))
            << c.codePage;
    }
}

TEST(StringEncode, EmptyTextAndErrors) {
    std::vector<char> out = bytes({1, 2});
    String::encode(String(), out, 1234);  // empty text: no error whatever the code page
    EXPECT_TRUE(out.empty());

    out = bytes({1, 2});
    EXPECT_THROW(String::encode(String("x"), out, vorn::CodePageAnsi), vorn::Exception);
    EXPECT_EQ(out, bytes({1, 2}));  // left as it was
    EXPECT_THROW(String::decode("x", 1, 437), vorn::Exception);
    try {
        String::decode("x", 1, 437);
    } catch (const vorn::Exception& e) {
        EXPECT_EQ(e.message(), String("Unsupported character encoding in 'DecodeString' function"));
    }
}

TEST(StringEncode, Utf16DecodeIgnoresAnOddLastByte) {
    const std::vector<char> image = bytes({0x41, 0, 0x42});
    EXPECT_EQ(String::decode(image.data(), image.size(), vorn::CodePageUtf16LE), String("A"));
}

TEST(StringOperations, SubstrAndMid) {
    const String abc("abc");
    EXPECT_EQ(abc.substr(1), String("bc"));
    EXPECT_EQ(abc.substr(1, 100), String("bc"));
    EXPECT_EQ(abc.substr(3), String());
    EXPECT_THROW(abc.substr(5), std::out_of_range);
    EXPECT_EQ(abc.mid(5), String());
    EXPECT_EQ(abc.mid(1, -1), String("bc"));
    EXPECT_EQ(abc.mid(1, 1), String("b"));
    EXPECT_EQ(abc.mid(0, 10), String("abc"));
}

TEST(StringOperations, CaseStartsEndsPrepend) {
    EXPECT_EQ(String(u"ABC Äz").toLower(), String(u"abc Äz"));  // only A-Z change
    EXPECT_TRUE(String("abc").startsWith(String()));
    EXPECT_TRUE(String("abc").endsWith(String()));
    EXPECT_TRUE(String("abc").startsWith(String("ab")));
    EXPECT_FALSE(String("abc").startsWith(String("AB")));
    EXPECT_TRUE(String("abc").endsWith(String("bc")));
    EXPECT_FALSE(String("c").endsWith(String("bc")));
    String s("b");
    s.prepend(u"a");
    s += u'c';
    s += "d";
    EXPECT_EQ(s, String("abcd"));
    EXPECT_EQ(String("x") + "y" + String("z"), String("xyz"));
}

TEST(StringOperations, Pad) {
    struct Case {
        const char* text;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {"7", 3, "..7"},   {"7", -3, "7.."}, {"12345", 3, "123"}, {"12345", -3, "123"},
        {"abc", 3, "abc"}, {"abc", 0, ""},   {"", 2, ".."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String(c.text).padded(c.width, u'.'), String(c.expected)) << c.text << " " << c.width;
    }
}

TEST(StringOperations, AppendCodePoint) {
    String s;
    s.appendCodePoint(U'\U0001F600');
    EXPECT_EQ(s, String(u"\xD83D\xDE00"));
    s.clear();
    s.appendCodePoint(char32_t{0xFFFF});
    s.appendCodePoint(char32_t{0x110041});  // outside Unicode: its low 16 bits
    EXPECT_EQ(s, String(u"\xFFFF\x0041"));
}

TEST(StringOperations, HashIsXxh64OverUtf16Bytes) {
    // XXH64 of the empty input with seed 0.
    EXPECT_EQ(String().hash(), 0xEF46DB3751D8E999ULL);
    EXPECT_EQ(String("a").hash(), String(u"a").hash());
    EXPECT_NE(String("ab").hash(), String("ba").hash());
    EXPECT_EQ(std::hash<String>{}(String("k")), static_cast<std::size_t>(String("k").hash()));
}

TEST(StringNumber, IntegersInEveryBase) {
    EXPECT_EQ(String::number(INT32_MIN), String("-2147483648"));
    EXPECT_EQ(String::number(INT64_MIN), String("-9223372036854775808"));
    EXPECT_EQ(String::number(UINT64_MAX), String("18446744073709551615"));
    EXPECT_EQ(String::number(0), String("0"));
    EXPECT_EQ(String::number(-1, 16), String("FFFFFFFF"));
    EXPECT_EQ(String::number(static_cast<long long>(-1), 16), String("FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(String::number(static_cast<unsigned short>(0xABCD), 16), String("ABCD"));
    EXPECT_EQ(String::number(5, 2), String("101"));
    EXPECT_EQ(String::number(-8, 8), String("37777777770"));
    EXPECT_EQ(String::number(10, 3), String("???"
                                            "10"));
    EXPECT_EQ(String::number(-10, 3), String("???"
                                             "-10"));
    EXPECT_EQ(String::numberBinary(UINT64_MAX).length(), 64u);
}

TEST(StringNumber, Doubles) {
    struct Case {
        double value;
        char letter;
        int precision;
        const char* expected;
    };
    const Case cases[] = {
        {2.5, 'f', -1, "2.5"},
        {3.0, 'f', -1, "3"},
        {0.1, 'f', 2, "0.10"},
        {1.5e5, 'e', -1, "1.5e+05"},
        {1.5e5, 'E', 3, "1.500E+05"},
        {1e-7, 'G', 3, "1E-07"},
        {1234567.0, 'g', 6, "1.23457e+06"},
        {100.0, 'g', -1, "100"},
        {-0.25, 'g', -1, "-0.25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String::number(c.value, c.letter, c.precision), String(c.expected))
            << c.value << c.letter << c.precision;
    }
    EXPECT_EQ(String::number(1.0 / 3.0), String("0.333333"));
    // The precision is capped at 128 fraction digits.
    EXPECT_EQ(String::number(1.0, 'f', 500).length(), 2u + 128u);
}

TEST(StringArgs, Substitution) {
    struct Case {
        const char* message;
        std::vector<const char*> args;
        const char* expected;
    };
    const Case cases[] = {
        {"%1 of %2", {"3", "7"}, "3 of 7"},
        {"%0 %0", {"x"}, "x x"},
        {"%0 and %1", {"a"}, "a and 1"},
        {"100%% %0", {"done"}, "100% done"},
        {"50% %0", {"x"}, "50 0"},
        {"%{10}-%{2}", {"a", "b"}, "b-a"},
        {"%3 %7", {"a", "b"}, "a b"},
        {"%0", {"a", "b"}, "a"},
        {"no placeholders", {"a"}, "no placeholders"},
        {"%{12} %0", {"a"}, "{12} a"},
        {"end %", {"a"}, "end "},
        {"%{}x", {"a"}, "ax"},
        {"%{3", {"a"}, "a"},
        {"%0 %{99999999999} %1", {"a", "b"}, "a {99999999999} b"},  // wraps to a large number
        {"%0 %{2147483648} %1", {"a", "b"}, "a {2147483648} 1"},    // wraps negative: filling ends
        {"%0%1", {"%1", "%0"}, "%1%0"},                             // argument texts are never scanned
    };
    for (const Case& c : cases) {
        const String message(c.message);
        String result;
        switch (c.args.size()) {
            case 1:
                result = message.arg(c.args[0]);
                break;
            case 2:
                result = message.arg(c.args[0]).arg(c.args[1]);
                break;
            default:
                FAIL();
        }
        EXPECT_EQ(result, String(c.expected)) << c.message;
    }
}

TEST(StringArgs, MessageEndsAtItsFirstNul) {
    const String message(u"%0\0%1", 5);
    EXPECT_EQ(message.arg("a").arg("b").toString(), String("a"));
}

TEST(StringArgs, ManyArgumentsAndEvaluateInto) {
    String target("old");
    String("%0%1%2%3%4%5%6%7%8%9%{10}%{11}")
        .arg(0)
        .arg(1)
        .arg(2)
        .arg(3)
        .arg(4)
        .arg(5)
        .arg(6)
        .arg(7)
        .arg(8)
        .arg(9)
        .arg(10)
        .arg(11)
        .evaluateInto(target);
    EXPECT_EQ(target, String("01234567891011"));
}

TEST(StringArgs, ArgumentFormatting) {
    const String m("%0");
    EXPECT_EQ(String(m.arg(5, 3, 10, u'0')), String("005"));
    EXPECT_EQ(String(m.arg(12345, 3, 10, u'0')), String("123"));
    EXPECT_EQ(String(m.arg(7, -3, 10, u'.')), String("7.."));
    EXPECT_EQ(String(m.arg(255, 0, 16)), String("FF"));
    EXPECT_EQ(String(m.argHex(0xAB, 4)), String("00AB"));
    EXPECT_EQ(String(m.arg(true)), String("true"));
    EXPECT_EQ(String(m.arg(u'\x263A')), String(u"\x263A"));
    EXPECT_EQ(String(m.arg('\xE9')), String(u"é"));
    EXPECT_EQ(String(m.arg(u"wide")), String("wide"));
    EXPECT_EQ(String(m.arg(2.5)), String("2.5"));
    EXPECT_EQ(String(m.arg(2.5, 6, 'f', 2, u' ')), String("  2.50"));
    EXPECT_EQ(String(m.arg(String("ab"), -4, u'*')), String("ab**"));
    EXPECT_EQ(String(m.arg(static_cast<std::size_t>(42))), String("42"));
}

TEST(StringArgs, Addresses) {
    struct Case {
        std::uintptr_t address;
        const char* expected;
    };
    const Case cases[] = {
        {0x1F, "1F"},
        {0x100, "0100"},
        {0x10000, "00010000"},
#if UINTPTR_MAX > 0xFFFFFFFFu
        {0x100000000ULL, "0000000100000000"},
#endif
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String(String("%0").arg(reinterpret_cast<const void*>(c.address))), String(c.expected));
    }
}

TEST(StringView, RangesAndTakeUntil) {
    EXPECT_TRUE(vorn::StringView(nullptr, nullptr).isEmpty());
    const char16_t text[] = u"a,b";
    EXPECT_THROW(vorn::StringView(text, nullptr), vorn::InternalException);
    EXPECT_THROW(vorn::StringView(text + 2, text), vorn::InternalException);
    try {
        vorn::StringView(text, nullptr);
    } catch (const vorn::InternalException& e) {
        EXPECT_TRUE(e.message().startsWith(String("StringView: invalid range: 0x")));
        EXPECT_TRUE(e.message().endsWith(String("...0x00")));
    }

    vorn::StringView view(text, text + 3);
    const vorn::StringView first = view.takeUntil(u',');
    EXPECT_EQ(String(first.begin(), first.end()), String("a"));
    EXPECT_EQ(String(view.begin(), view.end()), String("b"));
    const vorn::StringView rest = view.takeUntil(u',');
    EXPECT_EQ(String(rest.begin(), rest.end()), String("b"));
    EXPECT_TRUE(view.isEmpty());
}

TEST(StringView, NarrowFrontAndTrimmed) {
    const std::string text = " \t ab c \n";
    const vorn::NarrowStringView view(text.data(), text.data() + text.size());
    const vorn::NarrowStringView trimmed = view.trimmed();
    EXPECT_EQ(std::string(trimmed.begin(), trimmed.end()), "ab c");
    EXPECT_EQ(trimmed.front(), 'a');

    const std::string blank = "  \t";
    EXPECT_TRUE(vorn::NarrowStringView(blank.data(), blank.data() + blank.size()).trimmed().isEmpty());
    const std::string withNul("x \0 y", 5);
    const vorn::NarrowStringView cut = vorn::NarrowStringView(withNul.data(), withNul.data() + 5).trimmed();
    EXPECT_EQ(std::string(cut.begin(), cut.end()), "x");
    EXPECT_EQ(vorn::NarrowStringView().front(), '\0');
}

TEST(StringStream, WritesNumbersInTheClassicLocale) {
    String target("n=");
    {
        vorn::StringStream stream(target);
        stream << 1234567 << L' ' << 2.5 << L' ' << std::oct << 8;
    }
    EXPECT_EQ(target, String("n=1234567 2.5 10"));
}

TEST(String, ReplaceAllCollapseSpacesAndEraseNoCase) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    for (const Case& c :
         {Case{"a]]>b]]>", "]]>", "]]]]><![CDATA[>", "a]]]]><![CDATA[>b]]]]><![CDATA[>"}, Case{"aaa", "aa", "b", "ba"},
          Case{"abc", "x", "y", "abc"}, Case{"abc", "", "y", "abc"}, Case{"  ", " ", " &nbsp;", " &nbsp; &nbsp;"}}) {
        String text(c.text);
        EXPECT_EQ(text.replaceAll(c.find, c.replacement), String(c.expected)) << c.text;
    }
    EXPECT_EQ(String("  a   b \t  c  ").collapseSpaces(), String(" a b \t c "));
    String text("Kiss KISS kiSs miss");
    vorn::eraseAllNoCase(text, "kiss");
    EXPECT_EQ(text, String("   miss"));
    const std::string bytes = "enc\xE9\x80";
    EXPECT_EQ(vorn::stringFromBytes(bytes.data(), bytes.data() + bytes.size()), String(u"enc\u00E9\u20AC"));
}

TEST(StringOperations, TrimUpperIndexCompare) {
    String tail(u"ab \t\0\0 \x200B", 8);
    EXPECT_EQ(tail.trimEnd(), String("ab"));
    String head(u"\0 ab", 4);
    EXPECT_EQ(head.trimStart().length(), 4u);  // a leading NUL stays
    String blank(u" \x3000\t");
    EXPECT_TRUE(blank.trimStart().isEmpty());
    EXPECT_EQ(String("aZ\xE9").toUpper(), String(u"AZ\u00E9"));

    const String text("abcab");
    struct Case {
        const char* needle;
        std::size_t start;
        std::ptrdiff_t expected;
    };
    const Case cases[] = {{"ab", 0, 0}, {"ab", 1, 3}, {"ab", 4, -1}, {"", 2, 2}, {"", 5, 5}, {"", 6, -1}, {"x", 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(text.indexOf(String(c.needle), c.start), c.expected) << c.needle << " " << c.start;
    }
    EXPECT_EQ(String(u"café").indexOf("é"), 3);  // the narrow needle is UTF-8
    EXPECT_EQ(String("ab").indexOf("abc"), -1);
    EXPECT_EQ(String("ab").indexOf(""), 0);

    EXPECT_EQ(String("b").compare(u"a") > 0, true);
    EXPECT_EQ(String().compare(nullptr), 0);
    EXPECT_LT(String("a").compare(u"ab"), 0);
}

TEST(StringArgs, NarrowStdStrings) {
    EXPECT_EQ(String(String("%0|%1").arg(std::string("caf\xC3\xA9")).argLocal(std::string("caf\xE9"))),
              String(u"café|café"));
}

namespace {

// Message substitution and number formatting as they were before their fast
// paths, kept as the reference.
namespace before {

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
        for (auto& p : placeholders) {
            p.index = p.index == smallest ? i : p.index;
        }
    }
}

void appendLiteral(std::u16string& out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && ++i >= text.size()) {
            break;
        }
        out.push_back(text[i]);
    }
}

std::u16string substitute(std::u16string_view text, const std::vector<std::u16string>& args) {
    text = text.substr(0, text.find(u'\0'));
    const int count = static_cast<int>(args.size());
    std::vector<Placeholder> placeholders = scanPlaceholders(text);
    renumber(placeholders, count);
    std::u16string result;
    std::size_t literalStart = 0;
    for (const Placeholder& p : placeholders) {
        if (p.index < 0) {
            break;
        }
        if (p.index >= count) {
            continue;
        }
        appendLiteral(result, text.substr(literalStart, p.start - literalStart));
        result += args[static_cast<std::size_t>(p.index)];
        literalStart = p.end;
    }
    appendLiteral(result, text.substr(literalStart));
    return result;
}

std::u16string widened(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

std::string inBase(unsigned long long value, int base) {
    char buffer[64];
    std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, base).ptr);
    std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) { return std::toupper(c); });
    return digits;
}

template <class T>
std::u16string number(T value, int base) {
    using Unsigned = std::make_unsigned_t<T>;
    const auto bits = static_cast<unsigned long long>(static_cast<Unsigned>(value));
    const std::string decimal = value < 0 ? std::to_string(static_cast<long long>(value)) : std::to_string(bits);
    switch (base) {
        case 10:
            return widened(decimal);
        case 16:
        case 2:
        case 8:
            return widened(inBase(bits, base));
        default:
            return widened("???" + decimal);
    }
}

// As an argument's field width: 0 leaves the text as it is.
std::u16string padded(std::u16string text, int width, char16_t fill) {
    if (width == 0) {
        return text;
    }
    const auto wanted = static_cast<std::size_t>(width < 0 ? -static_cast<long long>(width) : width);
    if (text.size() > wanted) {
        text.resize(wanted);
    } else {
        text.insert(width > 0 ? 0 : text.size(), wanted - text.size(), fill);
    }
    return text;
}

std::u16string formatDouble(double value, char letter, int precision) {
    const bool trim = precision < 0;
    precision = trim ? 10 : std::min(precision, 128);
    std::chars_format format = std::chars_format::general;
    bool upper = letter == 'E' || letter == 'G';
    if (letter == 'f') {
        format = std::chars_format::fixed;
    } else if (letter == 'e' || letter == 'E') {
        format = std::chars_format::scientific;
    }
    std::array<char, 512> buffer{};
    std::string text(buffer.data(),
                     std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision).ptr);
    if (upper) {
        std::transform(text.begin(), text.end(), text.begin(), [](char c) { return std::toupper(c); });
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
    return widened(text);
}

}  // namespace before

// Messages made of what placeholders are built from: "%", braces, digits,
// numbers that wrap negative, NUL, and plain and non-ASCII text.
std::u16string randomMessage(std::mt19937& random) {
    static const std::u16string pieces[] = {
        u"%",
        u"%",
        u"%%",
        u"%{",
        u"}",
        u"0",
        u"1",
        u"2",
        u"7",
        u"9",
        u"a",
        u" ",
        u"é",
        u"%0",
        u"%1",
        u"%{12}",
        u"%{2147483648}",
        u"%{4294967299}",
        u"%{",
        std::u16string(1, u'\0'),
    };
    std::u16string text;
    for (auto count = random() % 12; count > 0; --count) {
        text += pieces[random() % std::size(pieces)];
    }
    return text;
}

std::vector<std::u16string> randomArguments(std::mt19937& random) {
    std::vector<std::u16string> args(random() % 14);
    for (std::u16string& arg : args) {
        arg = randomMessage(random).substr(0, random() % 12);
    }
    return args;
}

// Integers across the whole range of T, small ones more often.
template <class T>
T randomInteger(std::mt19937_64& random) {
    const auto bits = static_cast<T>(random());
    return random() % 2 ? bits : static_cast<T>(bits % 2000 - (std::is_signed_v<T> ? 1000 : 0));
}

// Doubles of every exponent, and short decimals that round to trailing zeros.
double randomDouble(std::mt19937_64& random) {
    if (random() % 2) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    return static_cast<double>(static_cast<std::int64_t>(random() % 2000000) - 1000000) / 1000.0;
}

template <class T>
void expectIntegerTextsAsBefore(std::mt19937_64& random) {
    for (int i = 0; i < 2000; ++i) {
        const T value = randomInteger<T>(random);
        const int base = std::array{10, 10, 16, 2, 8, 7}[random() % 6];
        const int width = random() % 3 ? 0 : static_cast<int>(random() % 51) - 25;
        ASSERT_EQ(String::number(value, base).str(), before::number(value, base)) << value << " base " << base;
        const String text = String("<%0>").arg(value, width, base, u'.');
        ASSERT_EQ(text.str(), u'<' + before::padded(before::number(value, base), width, u'.') + u'>')
            << value << " base " << base << " width " << width;
    }
}

}  // namespace

TEST(StringArgs, RandomMessagesAreFilledAsBefore) {
    std::mt19937 random(201);
    for (int i = 0; i < 20000; ++i) {
        const std::u16string message = randomMessage(random);
        const std::vector<std::u16string> args = randomArguments(random);
        std::vector<std::u16string_view> views(args.begin(), args.end());
        String result("old");
        vorn::substituteArgs(String(message), views.data(), static_cast<int>(views.size()), result);
        ASSERT_EQ(result.str(), before::substitute(message, args))
            << vorn::toUtf8(String(message)) << " with " << args.size() << " arguments";
    }
}

TEST(StringArgs, RandomNumberChainsAreFilledAsBefore) {
    std::mt19937 random(202);
    std::mt19937_64 numbers(203);
    for (int i = 0; i < 5000; ++i) {
        const String message(randomMessage(random));
        const auto a = randomInteger<int>(numbers);
        const auto b = randomInteger<unsigned long long>(numbers);
        const auto c = randomInteger<std::int16_t>(numbers);
        const std::u16string expected =
            before::substitute(message.str(), {before::number(a, 10), before::number(b, 10), before::number(c, 10)});
        ASSERT_EQ(String(message.arg(a).arg(b).arg(c)).str(), expected) << vorn::toUtf8(message);
    }
}

TEST(StringNumber, RandomIntegersAreWrittenAsBefore) {
    std::mt19937_64 random(204);
    expectIntegerTextsAsBefore<signed char>(random);
    expectIntegerTextsAsBefore<unsigned char>(random);
    expectIntegerTextsAsBefore<short>(random);
    expectIntegerTextsAsBefore<unsigned short>(random);
    expectIntegerTextsAsBefore<int>(random);
    expectIntegerTextsAsBefore<unsigned>(random);
    expectIntegerTextsAsBefore<long long>(random);
    expectIntegerTextsAsBefore<unsigned long long>(random);
    expectIntegerTextsAsBefore<std::size_t>(random);
}

TEST(StringNumber, RandomDoublesAreWrittenAsBefore) {
    std::mt19937_64 random(205);
    for (int i = 0; i < 20000; ++i) {
        const double value = randomDouble(random);
        const char letter = "feEgGx"[random() % 6];
        const int precision = std::array{-1, -1, 0, 1, 6, 10, 17, 40, 200}[random() % 9];
        ASSERT_EQ(String::number(value, letter, precision).str(), before::formatDouble(value, letter, precision))
            << value << " " << letter << precision;
    }
}

namespace {

// A text reused for number after number, as the writers use it: each number
// appended after what the text holds reads as number wrote it on its own.
template <class T>
void appendIntegersAsBefore(std::mt19937_64& random, String& text, std::u16string& expected) {
    for (int i = 0; i < 2000; ++i) {
        if (random() % 8 == 0) {
            text.clear();
            expected.clear();
        }
        const T value = randomInteger<T>(random);
        const int base = std::array{10, 10, 10, 16, 2, 8, 7}[random() % 7];
        text.appendNumber(value, base);
        expected += before::number(value, base);
        ASSERT_EQ(text.str(), expected) << value << " base " << base;
    }
}

}  // namespace

TEST(StringNumber, RandomIntegersAppendAsBefore) {
    std::mt19937_64 random(206);
    String text;
    std::u16string expected;
    appendIntegersAsBefore<signed char>(random, text, expected);
    appendIntegersAsBefore<unsigned char>(random, text, expected);
    appendIntegersAsBefore<short>(random, text, expected);
    appendIntegersAsBefore<unsigned short>(random, text, expected);
    appendIntegersAsBefore<int>(random, text, expected);
    appendIntegersAsBefore<unsigned>(random, text, expected);
    appendIntegersAsBefore<long long>(random, text, expected);
    appendIntegersAsBefore<unsigned long long>(random, text, expected);
}

// Decimal digits are written eight at a time: the lengths around each step,
// and the ends of the range, read as std::to_chars writes them.
TEST(StringNumber, DecimalsAtTheStepsOfEightDigits) {
    const long long values[] = {0,
                                9,
                                10,
                                99,
                                100,
                                9999999,
                                99999999,
                                100000000,
                                100000001,
                                999999999999999,
                                9999999999999999,
                                10000000000000000,
                                10000000000000001,
                                1000000000000000000,
                                LLONG_MAX,
                                LLONG_MIN,
                                LLONG_MIN + 1,
                                -100000000,
                                -99999999};
    for (const long long value : values) {
        char digits[24];
        const std::string expected(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        EXPECT_EQ(String::number(value).str(), before::widened(expected)) << value;
        EXPECT_EQ(String(String("%0").arg(value)).str(), before::widened(expected)) << value;
        const auto magnitude = static_cast<unsigned long long>(value);
        const std::string unsignedExpected(digits, std::to_chars(digits, digits + sizeof digits, magnitude).ptr);
        EXPECT_EQ(String::number(magnitude).str(), before::widened(unsignedExpected)) << magnitude;
    }
}

TEST(StringNumber, RandomDoublesAppendAsBefore) {
    std::mt19937_64 random(207);
    const double specials[] = {-0.0,
                               0.0,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               -std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(),
                               1e21,
                               1e-5,
                               0.1};
    String text("before ");
    std::u16string expected = u"before ";
    String formatted("kept storage");
    for (int i = 0; i < 20000; ++i) {
        if (random() % 8 == 0) {
            text.clear();
            expected.clear();
        }
        const double value = random() % 4 == 0 ? specials[random() % std::size(specials)] : randomDouble(random);
        const char letter = "feEgGx"[random() % 6];
        const int precision = std::array{-1, -1, 0, 1, 6, 10, 17, 40, 200}[random() % 9];
        text.appendNumber(value, letter, precision);
        expected += before::formatDouble(value, letter, precision);
        ASSERT_EQ(text.str(), expected) << value << " " << letter << precision;
        String::formatDouble(value, letter, precision, formatted);
        ASSERT_EQ(formatted.str(), before::formatDouble(value, letter, precision))
            << value << " " << letter << precision;
    }
}

TEST(String, EditDistanceCountsUnitEditsWithCase) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int distance;
    };
    const Case cases[] = {
        {u"", u"abc", 3},
        {u"abc", u"", 3},
        {u"flaw", u"lawn", 2},
        {u"Beta", u"beta", 1},
        {u"same", u"same", 0},
        {u"Alpine", u"Alpha B", 4},
        {u"Alpha Beta", u"Alpha B", 3},
        // A pair of surrogates counts as two units.
        {u"\U0001F600", u"", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String(c.a).editDistance(String(c.b)), c.distance)
            << toUtf8(String(c.a)) << " / " << toUtf8(String(c.b));
    }
}
