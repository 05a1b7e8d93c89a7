#include <gtest/gtest.h>
#include <iconv.h>

#include <ostream>
#include <string>

#include "vorn/base/vorn_codepage.h"

namespace {

// glibc's converter is the independent reference for the single-byte tables.
std::u16string iconvToUtf16(const char* encoding, unsigned char byte, bool& ok) {
    iconv_t cd = iconv_open("UTF-16LE", encoding);
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    std::u16string text;
    for (char* p = out; p + 1 < outPtr; p += 2) {
        text.push_back(
            static_cast<char16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8)));
    }
    return text;
}

struct TableCase {
    int codePage;
    const char* iconvName;
    friend void PrintTo(const TableCase& c, std::ostream* out) { *out << c.codePage << " (" << c.iconvName << ")"; }
};

}  // namespace

class SingleByteTable : public testing::TestWithParam<TableCase> {};

TEST_P(SingleByteTable, EveryByteMatchesTheReferenceAndRoundTrips) {
    const TableCase c = GetParam();
    for (int byte = 0; byte < 256; ++byte) {
        const std::string narrow(1, static_cast<char>(byte));
        const std::u16string wide = vorn::multiByteToWide(c.codePage, narrow);
        ASSERT_EQ(wide.size(), 1u);
        bool ok = false;
        const std::u16string reference = iconvToUtf16(c.iconvName, static_cast<unsigned char>(byte), ok);
        if (ok && byte >= 0x20) {  // the reference maps the low controls of 437 to glyphs
            EXPECT_EQ(wide, reference) << "byte " << byte;
        }
        EXPECT_EQ(vorn::wideToMultiByte(c.codePage, wide), narrow) << "byte " << byte;
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, SingleByteTable,
                         testing::Values(TableCase{vorn::CodePage1252, "CP1252"},
                                         TableCase{vorn::CodePageAnsi, "CP1252"}, TableCase{vorn::CodePage437, "CP437"},
                                         TableCase{vorn::CodePageOem, "CP437"},
                                         TableCase{vorn::CodePageLatin1, "ISO-8859-1"}),
                         [](const testing::TestParamInfo<TableCase>& info) {
                             return "CodePage" + std::to_string(info.param.codePage);
                         });

TEST(CodePage, AnsiKeepsTheUnassignedBytesAsControls) {
    EXPECT_EQ(vorn::multiByteToWide(vorn::CodePageAnsi, "\x81\x8D\x8F\x90\x9D"), u"\x81\x8D\x8F\x90\x9D");
    EXPECT_EQ(vorn::multiByteToWide(vorn::CodePage437, "\x01\x7F"), u"\x01\x7F");
}

TEST(CodePage, UnmappableCharactersBecomeTheDefaultCharacter) {
    EXPECT_EQ(vorn::wideToMultiByte(vorn::CodePageAnsi, u"\x4E2D\x0100"), "??");
    EXPECT_EQ(vorn::wideToMultiByte(vorn::CodePage437, u"€"), "?");
    EXPECT_EQ(vorn::wideToMultiByte(vorn::CodePageLatin1, u"\x0100"), "?");
}

TEST(CodePage, EachCharacterOutsideThePageIsOneDefaultCharacter) {
    struct Case {
        std::u16string text;
        std::string expected;
    };
    const Case cases[] = {
        {u"a\U0001F600b", "a?b"},  // a surrogate pair is one character
        {u"\U0001F600\U00010348", "??"},
        {u"\xD83Dx", "?x"},       // unpaired surrogates are one each
        {u"\xDE00\xD83D", "??"},  // low before high is no pair
        {std::u16string(u"\xD83D\0\xDE00", 3), std::string("?\0?", 3)},
    };
    for (int codePage :
         {vorn::CodePageAnsi, vorn::CodePage1252, vorn::CodePageOem, vorn::CodePage437, vorn::CodePageLatin1}) {
        for (const Case& c : cases) {
            EXPECT_EQ(vorn::wideToMultiByte(codePage, c.text), c.expected) << "code page " << codePage;
        }
    }
}

TEST(CodePage, NulsAndEmptyInputPassThrough) {
    EXPECT_EQ(vorn::multiByteToWide(vorn::CodePageAnsi, std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
    EXPECT_EQ(vorn::wideToMultiByte(vorn::CodePageUtf8, std::u16string(u"\0", 1)), std::string("\0", 1));
    EXPECT_TRUE(vorn::multiByteToWide(vorn::CodePageUtf8, "").empty());
    EXPECT_TRUE(vorn::wideToMultiByte(vorn::CodePageAnsi, u"").empty());
}

TEST(CodePage, UnknownCodePagesGiveNothing) {
    EXPECT_TRUE(vorn::multiByteToWide(932, "abc").empty());
    EXPECT_TRUE(vorn::wideToMultiByte(vorn::CodePageUtf16LE, u"abc").empty());
}

TEST(CodePage, Utf8DecodingReplacesMalformedSequences) {
    struct Case {
        std::string bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},  // four-byte sequence
        {"\xC3\xA9", u"é"},
        {"\xC3", u"\xFFFD"},                                // truncated
        {"\xC0\xAF", u"\xFFFD\xFFFD"},                      // overlong
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
        {"a\xFFz", u"a\xFFFDz"},
        {"\xE2\x82", u"\xFFFD"},  // truncated three-byte sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vorn::multiByteToWide(vorn::CodePageUtf8, c.bytes), c.expected);
    }
}

TEST(CodePage, Utf8EncodingReplacesUnpairedSurrogates) {
    EXPECT_EQ(vorn::wideToMultiByte(vorn::CodePageUtf8, u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(vorn::wideToMultiByte(vorn::CodePageUtf8, u"\xD83Dx"), "\xEF\xBF\xBDx");
    EXPECT_EQ(vorn::wideToMultiByte(vorn::CodePageUtf8, u"\xDE00"), "\xEF\xBF\xBD");
}
