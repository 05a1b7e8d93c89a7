#include "vorn/base/vorn_symboltext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

using namespace vorn;

namespace {

String symbols(const std::vector<std::uint8_t>& bytes) {
    return bytesToSymbolText(bytes.data(), bytes.size());
}

// Reads five symbols back into the 24-bit number they stand for.
std::uint32_t decodeGroup(const String& group) {
    std::uint32_t value = 0;
    for (std::size_t i = group.length(); i-- > 0;) {
        const char* symbol = std::strchr(symbolTextAlphabet, static_cast<char>(group[i]));
        value = value * 28 + static_cast<std::uint32_t>(symbol - symbolTextAlphabet);
    }
    return value;
}

}  // namespace

// Stored tags depend on the alphabet: it must never change.
TEST(SymbolText, AlphabetIsPinned) {
    EXPECT_STREQ(symbolTextAlphabet, "0123456789ABCDEFGHIJKLMNOPQR");
}

TEST(SymbolText, GroupsOfThreeBytesBecomeFiveSymbolsLowestFirst) {
    EXPECT_EQ(symbols({}), String());
    EXPECT_EQ(symbols({0, 0, 0}), String("00000"));
    EXPECT_EQ(symbols({0, 0, 1}), String("10000"));
    EXPECT_EQ(symbols({0, 0, 28}), String("01000"));
    // 0xFFFFFF = 16777215 = 7 + 14*28 + 7*784 + 8*21952 + 27*614656
    EXPECT_EQ(symbols({0xFF, 0xFF, 0xFF}), String("7E78R"));
    EXPECT_EQ(decodeGroup(symbols({0xFF, 0xFF, 0xFF})), 0xFFFFFFu);
    EXPECT_EQ(symbols({0x12, 0x34, 0x56, 0, 0, 0}), String("MK9Q1-00000"));
    EXPECT_EQ(decodeGroup(String("MK9Q1")), 0x123456u);
}

TEST(SymbolText, RefusesLengthsThatAreNoMultipleOfThree) {
    for (const std::size_t length : {1u, 2u, 4u, 5u}) {
        const std::vector<std::uint8_t> bytes(length);
        EXPECT_THROW(bytesToSymbolText(bytes.data(), length), std::runtime_error) << length;
    }
}

TEST(SymbolText, EveryGroupDecodesBack) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t v = 0; v < 0x1000000; v += 0x10203) {
        bytes.insert(bytes.end(), {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
    }
    const String text = bytesToSymbolText(bytes.data(), bytes.size());
    ASSERT_EQ(text.length(), bytes.size() / 3 * 6 - 1);
    for (std::size_t group = 0; group < bytes.size() / 3; ++group) {
        if (group != 0) {
            ASSERT_EQ(text[group * 6 - 1], u'-');
        }
        const std::uint32_t expected =
            std::uint32_t{bytes[group * 3]} << 16 | bytes[group * 3 + 1] << 8 | bytes[group * 3 + 2];
        ASSERT_EQ(decodeGroup(text.mid(group * 6, 5)), expected);
    }
}
