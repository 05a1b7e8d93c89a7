#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "vorn/base/vorn_canid.h"
#include "vorn/base/vorn_criticalsection.h"
#include "vorn/base/vorn_hex.h"
#include "vorn/base/vorn_stringcompare.h"
#include "vorn/base/vorn_stringlist.h"

using vorn::String;

namespace {

std::vector<String> items(const vorn::StringList& list) {
    return {list.begin(), list.end()};
}

}  // namespace

TEST(StringListSplit, SeparatorsAndEmptyParts) {
    struct Case {
        const char* text;
        bool keepEmpty;
        std::vector<const char*> parts;
    };
    const Case cases[] = {
        {"a,,b", true, {"a", "", "b"}},
        {"a,,b", false, {"a", "b"}},
        {"a,b,", true, {"a", "b", ""}},
        {"a,b,", false, {"a", "b"}},
        {",a", true, {"", "a"}},
        {",a", false, {"a"}},
        {"", true, {}},
        {"abc", false, {"abc"}},
        {",", true, {"", ""}},
    };
    for (const Case& c : cases) {
        vorn::StringList list;
        list.append(String("stale"));
        list.split(String(c.text), u',', c.keepEmpty);
        std::vector<String> expected;
        for (const char* part : c.parts) {
            expected.emplace_back(part);
        }
        EXPECT_EQ(items(list), expected) << c.text << " keepEmpty=" << c.keepEmpty;
    }
}

TEST(StringListSplit, AnySeparatorDropsEmptyParts) {
    vorn::StringList list;
    list.append(String("stale"));
    list.splitAny(String("a\tb\r\n,c,,d\n"), String("\t\r\n,"));
    EXPECT_EQ(items(list), (std::vector<String>{String("a"), String("b"), String("c"), String("d")}));
    list.splitAny(String(",\n"), String("\t\r\n,"));
    EXPECT_TRUE(list.isEmpty());
    list.splitAny(String("a b"), String());
    EXPECT_EQ(items(list), (std::vector<String>{String("a b")}));
}

TEST(AsciiCase, LowerAndEquals) {
    EXPECT_EQ(vorn::toLowerAscii("MiXed 12\xC4"), "mixed 12\xC4");
    EXPECT_TRUE(vorn::iequalsAscii("Content-Type", "content-TYPE"));
    EXPECT_FALSE(vorn::iequalsAscii("abc", "abcd"));
    EXPECT_FALSE(vorn::iequalsAscii("abcd", "abc"));
    EXPECT_FALSE(vorn::iequalsAscii("\xC4", "\xE4"));
    EXPECT_TRUE(vorn::iequalsAscii("", nullptr));
}

TEST(StringListJoin, SeparatorBetweenItems) {
    vorn::StringList list;
    EXPECT_EQ(list.join(String(", ")), String());
    list.append(String("a"));
    EXPECT_EQ(list.join(String(", ")), String("a"));
    list.append(String());
    list.append(String("c"));
    EXPECT_EQ(list.join(String(", ")), String("a, , c"));
}

TEST(Hex, DigitsAndPairs) {
    for (char32_t c : std::u32string(U"0123456789abcdefABCDEF")) {
        EXPECT_TRUE(vorn::isHexDigit(c));
    }
    for (char32_t c : std::u32string(U"gG /:@`\x660")) {
        EXPECT_FALSE(vorn::isHexDigit(c));
        EXPECT_EQ(vorn::hexDigitValue(c), 0u);
    }
    EXPECT_EQ(vorn::hexDigitValue(U'f'), 15u);
    EXPECT_EQ(vorn::hexPairToByte(U'A', U'5'), 0xA5);
    EXPECT_EQ(vorn::hexPairToByte(U'x', U'5'), 0x05);
    unsigned char byte = 7;
    EXPECT_FALSE(vorn::hexPairToByteChecked(U'A', U'z', byte));
    EXPECT_EQ(byte, 7);
    EXPECT_TRUE(vorn::hexPairToByteChecked(u'0', u'e', byte));
    EXPECT_EQ(byte, 0x0E);
}

TEST(Hex, ByteStrings) {
    const unsigned char data[] = {0x00, 0x9F, 0xAB, 0xFF};
    char out[9];
    vorn::toHexLower(data, 4, out);
    EXPECT_STREQ(out, "009fabff");
    vorn::toHexUpper(data, 4, out);
    EXPECT_STREQ(out, "009FABFF");
    EXPECT_EQ(vorn::toHexLowerString(data, 4), "009fabff");
    EXPECT_EQ(vorn::byteToHexUpper(0x0C), "0C");
    const unsigned char md5[16] = {0xd4, 0x1d, 0x8c, 0xd9, 0x8f, 0x00, 0xb2, 0x04,
                                   0xe9, 0x80, 0x09, 0x98, 0xec, 0xf8, 0x42, 0x7e};
    EXPECT_EQ(String::hexDigest(md5), String("D41D8CD98F00B204E9800998ECF8427E"));
    unsigned char sha1[20] = {};
    sha1[19] = 0x01;
    EXPECT_EQ(vorn::digestToHex(sha1), String("0000000000000000000000000000000000000001"));
}

TEST(CanId, FromText) {
    struct Case {
        std::string text;
        bool read;
        std::uint32_t id;
    };
    const Case cases[] = {
        {"#7FF", true, 0x7FF},
        {"  #123  ", true, 0x123},
        {"#0000", true, 0x20000000},
        {"#1FFFFFFF", true, 0x3FFFFFFF},
        {"#FFF", true, 0x7FF},
        {"7FF", false, 0},
        {"", false, 0},
        {"#", false, 0},
        {"#zz", false, 0},
        {std::string("#12\0 junk", 9), true, 0x12},
    };
    for (const Case& c : cases) {
        vorn::NarrowStringView view(c.text.data(), c.text.data() + c.text.size());
        std::uint32_t id = 0xDEADBEEF;
        EXPECT_EQ(vorn::canIdFromText(view, id), c.read) << c.text;
        EXPECT_EQ(id, c.read ? c.id : 0xDEADBEEF) << c.text;
    }
}

TEST(CanId, ToText) {
    EXPECT_EQ(vorn::canIdToText(0x7FF), String("#7FF"));
    EXPECT_EQ(vorn::canIdToText(0x5), String("#005"));
    EXPECT_EQ(vorn::canIdToText(0x20000000), String("#00000000"));
    EXPECT_EQ(vorn::canIdToText(0x3FFFFFFF), String("#1FFFFFFF"));
    EXPECT_EQ(vorn::canIdToText(0x1234), String("#1234"));  // never cut to the field
}

TEST(CriticalSectionLock, NestsOnOneThreadAndExcludesOthers) {
    vorn::CriticalSection section;
    {
        vorn::CriticalSectionLock outer(section);
        {
            vorn::CriticalSectionLock inner(section);
            EXPECT_EQ(section.depth(), 2);
        }
        EXPECT_EQ(section.depth(), 1);
        EXPECT_EQ(section.owner(), std::this_thread::get_id());
    }
    EXPECT_EQ(section.depth(), 0);
    EXPECT_EQ(section.owner(), std::thread::id());

    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                vorn::CriticalSectionLock lock(section);
                ++counter;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counter, 4000);
}
