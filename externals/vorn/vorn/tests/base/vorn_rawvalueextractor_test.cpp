#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "vorn/base/vorn_logtimebase.h"
#include "vorn/base/vorn_rawvalueextractor.h"

namespace {

using vorn::RawValueExtractor;
using vorn::RawValueLayout;

TEST(RawValueExtractor, Defaults) {
    const RawValueExtractor plain;
    EXPECT_EQ(plain.byteMap, 0x0706050403020100u);
    EXPECT_EQ(plain.valueMask, ~std::uint64_t{0});
    EXPECT_EQ(plain.signBit, 0u);
}

TEST(RawValueExtractor, LayoutTable) {
    struct Case {
        RawValueLayout layout;
        std::uint8_t container;
        std::uint64_t map;
        std::uint64_t mask;
        std::uint64_t sign;
        std::uint8_t right;
        std::uint8_t left;
    };
    const Case cases[] = {
        {{2, RawValueLayout::noByteMap, 0, 0, 0, 2, 0}, 0, 0xFFFFFFFFFFFF0001, 0xFFFF, 0, 0, 0},
        {{2, RawValueLayout::noByteMap, 0, 0, 0, 2, 0}, 8, 0x0001020304050607, 0xFFFF, 0, 0, 0},
        {{1, RawValueLayout::noByteMap, 0, 0, 0, 2, 0}, 0, 0xFFFFFFFFFFFFFF00, 0xFF, 0, 0, 0},
        {{2, RawValueLayout::noByteMap, 0, 0, 12, 0, 2}, 0, 0x0706050403020100, 0xFFF, 0x800, 0, 0},
        {{4, RawValueLayout::noByteMap, 0xF0F0, 0, 12, 0, 0}, 0, 0x0706050403020100, 0x0F0, 0, 0, 0},
        {{4, RawValueLayout::noByteMap, 0xF0F0, 0, 0, 0, 2}, 0, 0x0706050403020100, 0xF0F0, 0x8000, 0, 0},
        {{4, 0x0001020304050607, 0, -3, 0, 0, 0}, 0, 0x0001020304050607, 0xFFFFFFFF, 0, 0, 3},
        {{8, RawValueLayout::noByteMap, 0, 5, 0, 0, 2},
         0,
         0x0706050403020100,
         ~std::uint64_t{0},
         0x8000000000000000,
         5,
         0},
        {{4, RawValueLayout::noByteMap, 0xFF, 0, 4, 0, 0}, 0, 0x0706050403020100, 0x0F, 0, 0, 0},
        {{4, RawValueLayout::noByteMap, 0xF0, 0, 4, 0, 0}, 0, 0x0706050403020100, 0xFFFFFFFF, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const RawValueExtractor e(c.layout, c.container);
        EXPECT_EQ(e.byteMap, c.map) << std::hex << c.map;
        EXPECT_EQ(e.byteMapCopy, c.map);
        EXPECT_EQ(e.valueMask, c.mask) << std::hex << c.mask;
        EXPECT_EQ(e.signBit, c.sign);
        EXPECT_EQ(e.rightShift, c.right);
        EXPECT_EQ(e.leftShift, c.left);
    }
}

TEST(RawValueExtractor, ByteGatherMap) {
    EXPECT_EQ(vorn::byteGatherMap(0x0F), 0xFFFFFFFF03020100u);
    EXPECT_EQ(vorn::byteGatherMap(0x00), 0xFFFFFFFFFFFFFFFFu);
    EXPECT_EQ(vorn::byteGatherMap(0xFF), 0x0706050403020100u);
    EXPECT_EQ(vorn::byteGatherMap(0x81), 0x01FFFFFFFFFFFF00u);
}

std::vector<std::uint8_t> eightBytes(std::int64_t v) {
    std::vector<std::uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i));
    }
    return bytes;
}

TEST(LogTimeBase, ReadsEightByteValuesWithDefaults) {
    std::map<std::uint32_t, std::vector<std::uint8_t>> item{
        {13508, eightBytes(3)}, {13509, eightBytes(1000)}, {13511, {1, 2, 3}}};
    const auto base = vorn::LogTimeBase::read([&](std::uint32_t id) {
        const auto it = item.find(id);
        return it == item.end() ? std::vector<std::uint8_t>{} : it->second;
    });
    EXPECT_EQ(base.first, (vorn::Rational{3, 1000}));
    EXPECT_EQ(base.second, (vorn::Rational{0, 1}));  // missing and short values keep their defaults

    const auto nano = base.toNanoseconds();
    EXPECT_EQ(nano.first, (vorn::Rational{3000000, 1}));
    EXPECT_EQ(nano.second, (vorn::Rational{0, 1}));
    EXPECT_EQ(vorn::multiply({1, 3}, {6, -4}), (vorn::Rational{-1, 2}));
    EXPECT_THROW(vorn::multiply({INT64_MAX, 1}, {3, 1}), std::overflow_error);
}

}  // namespace
