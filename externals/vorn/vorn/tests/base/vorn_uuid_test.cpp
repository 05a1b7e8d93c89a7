#include <gtest/gtest.h>

#include <set>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_uuid.h"

namespace {

using vorn::Uuid;

constexpr Uuid::Bytes sample = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

TEST(Uuid, TextAndPackedFormsOfTheGuidLayout) {
    const Uuid id(sample);
    // The first three fields print as little-endian numbers, the rest in memory order.
    EXPECT_EQ(id.toStdString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(id.toString(), vorn::String("00112233-4455-6677-8899-aabbccddeeff"));
    EXPECT_EQ(id.toBracedString(), vorn::String("{00112233-4455-6677-8899-aabbccddeeff}"));
    EXPECT_EQ(id.toPackedString(), "33221100554477668899AABBCCDDEEFF");
    EXPECT_EQ(Uuid::fromString("00112233-4455-6677-8899-AABBCCDDEEFF"), id);
    EXPECT_EQ(Uuid::fromPackedString("33221100554477668899aabbccddeeff"), id);
}

TEST(Uuid, ParsingFailures) {
    EXPECT_THROW(Uuid::fromString("{00112233-4455-6677-8899-aabbccddeeff}"), vorn::Exception);
    EXPECT_THROW(Uuid::fromString("00112233-4455-6677-8899_aabbccddeeff"), vorn::Exception);
    EXPECT_THROW(Uuid::fromString("00112233-4455-6677-8899-aabbccddeefg"), vorn::Exception);
    Uuid out(sample);
    EXPECT_FALSE(Uuid::tryParse("", out));
    EXPECT_EQ(out, Uuid(sample));
    EXPECT_THROW(Uuid::fromPackedString(std::string(31, '0')), vorn::Exception);
    EXPECT_THROW(Uuid::fromPackedString(std::string(33, '0')), vorn::Exception);
    // A letter outside A-F counts as 0.
    EXPECT_EQ(Uuid::fromPackedString("G1" + std::string(30, '0')).bytes()[0], 0x01);
}

TEST(Uuid, FreshAndNil) {
    EXPECT_TRUE(Uuid().isNil());
    EXPECT_TRUE(Uuid(0u).isNil());
    std::set<Uuid> seen;
    for (int i = 0; i < 100; ++i) {
        const Uuid id(1u);
        EXPECT_FALSE(id.isNil());
        EXPECT_EQ(id.toStdString()[14], '4');  // version 4
        EXPECT_TRUE(seen.insert(id).second);
    }
    std::string packed;
    Uuid::newHexString(packed);
    EXPECT_EQ(packed.size(), 32u);
    EXPECT_EQ(packed.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_FALSE(Uuid::fromPackedString(packed).isNil());
}

TEST(Uuid, OrderIsBytewise) {
    Uuid::Bytes low{};
    Uuid::Bytes high{};
    low[0] = 0x01;
    high[15] = 0xFF;  // a later byte does not outweigh an earlier one
    EXPECT_LT(Uuid(high), Uuid(low));
    EXPECT_LT(Uuid(), Uuid(high));
}

}  // namespace
