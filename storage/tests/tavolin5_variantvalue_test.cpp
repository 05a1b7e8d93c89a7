#include "storage/tavolin5_variantvalue.h"

#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tavolin5 {

using namespace tavolin5;

namespace {

std::vector<uint8_t> stored(TV5_ITEM item, TV5_VID vid) {
    std::vector<uint8_t> bytes(static_cast<size_t>(TV5_getValueSize(item, vid)));
    TV5_getValue(item, vid, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

template <class T>
std::vector<uint8_t> bytesOf(T value) {
    std::vector<uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

}  // namespace

TEST(VariantValue, VariantsAreStoredInTheFormOfTheirValueId) {
    struct Case {
        const char* what;
        TV5_VID vid;
        vorn::Variant value;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"text to 4 bytes", 10000, vorn::Variant("12"), {12, 0, 0, 0}},
        {"unsigned to 4 bytes", 10000, vorn::Variant(uint32_t{4000000000u}), bytesOf(uint32_t{4000000000u})},
        {"integer to 2 bytes", VID_IDNUM, vorn::Variant(int32_t{-2}), {0xFE, 0xFF}},
        {"double to 1 byte", 6000, vorn::Variant(7.9), {7}},
        {"integer to double", 12000, vorn::Variant(int32_t{3}), bytesOf(3.0)},
        {"64-bit past 13500", 13500, vorn::Variant(uint64_t{(uint64_t{1} << 60) + 1}),
         bytesOf((uint64_t{1} << 60) + 1)},
        {"number to text", VID_NAME, vorn::Variant(int32_t{12}), {'1', '2', 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LegacySession session;
        writeVariantValue(session.root(), c.vid, c.value);
        EXPECT_EQ(stored(session.root(), c.vid), c.expected);
    }
}

TEST(VariantValue, EmptyVariantsDeleteValuesOfEveryForm) {
    LegacySession session;
    for (TV5_VID vid : {VID_NAME, VID_IDNUM, TV5_VID(12000), VID_DATA}) {
        SCOPED_TRACE(vid);
        TV5_setValue(session.root(), vid, "ab", 2);
        writeVariantValue(session.root(), vid, vorn::Variant());
        EXPECT_EQ(TV5_valueHandle(session.root(), vid), nullptr);
        TV5_setValue(session.root(), vid, "ab", 2);
        writeVariantValue(session.root(), vid, vorn::Variant::null());
        EXPECT_EQ(TV5_valueHandle(session.root(), vid), nullptr);
    }
}

TEST(VariantValue, OnlyByteVectorsBecomeTheDataBlock) {
    LegacySession session;
    writeVariantValue(session.root(), VID_DATA, vorn::Variant("not bytes"));
    EXPECT_EQ(TV5_getValueList(session.root(), nullptr, 0), 0u);
    writeVariantValue(session.root(), VID_SHA_DIGEST, vorn::Variant(vorn::VariantBytes{1, 2, 3}));
    EXPECT_EQ(stored(session.root(), VID_DATA), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(stored(session.root(), VID_DATA_SIZE), bytesOf(uint32_t{3}));
    EXPECT_EQ(TV5_valueHandle(session.root(), VID_SHA_DIGEST), nullptr);
}

}  // namespace tavolin5
