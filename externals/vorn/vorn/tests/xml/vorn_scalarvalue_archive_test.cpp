#include <gtest/gtest.h>

#include <cstdint>

#include "vorn/base/vorn_scalarvalue.h"
#include "vorn/xml/vorn_archive.h"
#include "vorn/xml/vorn_archivexmldoc.h"

namespace {

using vorn::Archive;
using vorn::ArchiveXmlDoc;
using vorn::ScalarValue;
using vorn::String;

using enum ScalarValue::Type;

constexpr std::uint64_t int64Min = 0x8000000000000000;
constexpr std::uint64_t allOnes = 0xFFFFFFFFFFFFFFFF;

ScalarValue integer(std::int64_t value, std::uint32_t type) {
    return ScalarValue::fromInt64(value, type);
}
ScalarValue pattern(std::uint64_t bits, std::uint32_t type = UInt64) {
    return ScalarValue::fromUInt64(bits, type);
}
ScalarValue real(double value) {
    return ScalarValue::fromDouble(value);
}
ScalarValue single(float value) {
    return ScalarValue::fromFloat(value);
}

// Same type and same bits: stricter than the value's own ==.
void expectIdentical(const ScalarValue& actual, const ScalarValue& expected) {
    EXPECT_EQ(actual.type(), expected.type());
    EXPECT_EQ(actual.bits(), expected.bits());
}

// --- archive transfer --------------------------------------------------------------------------

constexpr std::uint32_t saving = Archive::FlagText;
constexpr std::uint32_t loading = Archive::FlagText | Archive::FlagLoading;

class ScalarValueArchive : public testing::Test {
protected:
    // Loads a and a_t from <r>body</r> into start.
    static ScalarValue load(const char* body, ScalarValue start,
                            ScalarValue::TypeWhenMissing whenMissing = ScalarValue::TypeWhenMissing::Current) {
        ArchiveXmlDoc in(loading);
        in.fromString(String("<r>") + body + "</r>");
        EXPECT_TRUE(in.enterElement("r"));
        start.serializeNamed(in, "a", "a_t", whenMissing);
        in.leaveElement();
        return start;
    }

    static String saved(ScalarValue value) {
        ArchiveXmlDoc out(saving);
        out.enterElement("r");
        value.serializeNamed(out, "a", "a_t");
        out.leaveElement();
        return out.toString();
    }
};

TEST_F(ScalarValueArchive, RoundTripsEveryKind) {
    const ScalarValue values[] = {
        pattern(200, UInt8),
        pattern(int64Min, Int64),
        pattern(allOnes),
        integer(-5, Int24),
        single(1.5f),
        single(-0.125f),
        real(0.1),
        real(-123456.75),
        pattern(0x2123, Address13bit),
        pattern(1, Bool),
        pattern(allOnes, None),
        pattern(12, None),
    };
    for (const auto& value : values) {
        const String text = saved(value);
        SCOPED_TRACE(toUtf8(text));
        ArchiveXmlDoc in(loading);
        in.fromString(text);
        ASSERT_TRUE(in.enterElement("r"));
        ScalarValue loaded = integer(99, Int8);
        loaded.serializeNamed(in, "a", "a_t");
        expectIdentical(loaded, value);
    }
}

TEST_F(ScalarValueArchive, EntriesHoldTheTypeCodeAndTheNumber) {
    EXPECT_NE(saved(integer(-5, Int32)).indexOf("<a_t>132</a_t>"), -1);
    EXPECT_NE(saved(integer(-5, Int32)).indexOf("<a>-5</a>"), -1);
    EXPECT_NE(saved(pattern(allOnes)).indexOf("<a>18446744073709551615</a>"), -1);
    EXPECT_NE(saved(pattern(allOnes, None)).indexOf("<a>-1</a>"), -1);  // type 0 as signed
    EXPECT_NE(saved(real(2.5)).indexOf("<a>2.5</a>"), -1);
}

TEST_F(ScalarValueArchive, OlderFilesWithoutType) {
    using Missing = ScalarValue::TypeWhenMissing;
    // The value's own type, int64 when it has none.
    expectIdentical(load("<a>-7</a>", ScalarValue()), integer(-7, Int64));
    expectIdentical(load("<a>7</a>", pattern(1, UInt16)), pattern(7, UInt16));
    expectIdentical(load("<a>2.5</a>", single(0.0f)), single(2.5f));
    // The two variants for older files.
    expectIdentical(load("<a>-7</a>", real(1.0), Missing::Int64), integer(-7, Int64));
    expectIdentical(load("<a>2.5</a>", integer(1, Int8), Missing::Double), real(2.5));
    // A present type wins over the variant.
    expectIdentical(load("<a_t>2</a_t><a>9</a>", ScalarValue(), Missing::Double), pattern(9, UInt16));
}

TEST_F(ScalarValueArchive, TypeZeroReadsUnsignedTexts) {
    expectIdentical(load("<a_t>0</a_t><a>18446744073709551615</a>", ScalarValue()), pattern(allOnes, None));
    expectIdentical(load("<a_t>0</a_t><a>12345678901234567890</a>", ScalarValue()),
                    pattern(12345678901234567890u, None));
    expectIdentical(load("<a_t>0</a_t><a>-3</a>", ScalarValue()), integer(-3, None));
}

}  // namespace
