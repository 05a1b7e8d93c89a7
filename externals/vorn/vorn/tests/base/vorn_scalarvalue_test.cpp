#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "vorn/base/vorn_ecuaddress.h"
#include "vorn/base/vorn_scalarvalue.h"
#include "vorn/xml/vorn_archive.h"
#include "vorn/xml/vorn_archivexmldoc.h"

namespace vorn {

void PrintTo(const ScalarValue& value, std::ostream* out) {
    *out << "{type 0x" << std::hex << value.type() << ", bits 0x" << value.bits() << std::dec << "}";
}

}  // namespace vorn

namespace {

using vorn::Archive;
using vorn::ArchiveXmlDoc;
using vorn::ScalarValue;
using vorn::String;
using vorncom::EcuAddress;

using enum ScalarValue::Type;

constexpr std::uint64_t int64Min = 0x8000000000000000;
constexpr std::uint64_t allOnes = 0xFFFFFFFFFFFFFFFF;
constexpr double twoTo63 = 9223372036854775808.0;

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

// --- types, limits and conversion ----------------------------------------------

TEST(ScalarValue, DefaultAndNaN) {
    expectIdentical(ScalarValue(), pattern(0, None));
    expectIdentical(ScalarValue::nan(), pattern(0x7FF8000000000000, Double));

    struct Case {
        ScalarValue value;
        bool nanOrNone;
    };
    const Case cases[] = {
        {ScalarValue(), true},
        {ScalarValue::nan(), true},
        {single(std::numeric_limits<float>::quiet_NaN()), true},
        {pattern(0x7FF8000000000000, Int64), false},  // NaN bits count only in a double
        {real(0.0), false},
        {single(std::numeric_limits<float>::infinity()), false},
        {integer(0, Int32), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.isNaNOrNone(), c.nanOrNone) << testing::PrintToString(c.value);
    }
}

TEST(ScalarValue, TypeHelpers) {
    EXPECT_EQ(ScalarValue::sizeOfType(Int24), 3u);
    EXPECT_EQ(ScalarValue::sizeOfType(Double), 8u);
    EXPECT_EQ(ScalarValue::signedTypeOfSize(UInt16), std::uint32_t{Int16});
    EXPECT_EQ(ScalarValue::signedTypeOfSize(AddressExtended), std::uint32_t{Int32});

    struct Case {
        std::uint32_t type;
        std::uint32_t madeSigned;
    };
    const Case cases[] = {{UInt8, Int8},    {UInt64, Int64},
                          {Int32, Int32},   {Float, Float},
                          {Double, Double}, {Address13bit, Address13bit},
                          {Bool, 0x91},     {AddressPaged, AddressPaged}};
    for (const auto& c : cases) {
        ScalarValue value = pattern(5, c.type);
        value.makeSigned();
        expectIdentical(value, pattern(5, c.madeSigned));
    }
}

TEST(ScalarValue, LimitsOfEveryType) {
    struct Case {
        std::uint32_t type;
        std::uint64_t minimum;
        std::uint64_t maximum;
    };
    const Case cases[] = {
        {UInt8, 0, 255},
        {UInt16, 0, 65535},
        {UInt24, 0, 0xFFFFFF},
        {UInt32, 0, 0xFFFFFFFF},
        {UInt64, 0, allOnes},
        {Bool, 0, 1},
        {Address13bit, 0, 0xFFFF},
        {AddressPaged, 0, 0xFFFFFF},
        {AddressExtended, 0, 0xFFFFFFFF},
        {Int8, static_cast<std::uint64_t>(-128), 127},
        {Int16, static_cast<std::uint64_t>(-32768), 32767},
        {Int24, static_cast<std::uint64_t>(-8388608), 8388607},
        {Int32, static_cast<std::uint64_t>(std::int64_t{-2147483648LL}), 2147483647},
        {Int64, int64Min, 0x7FFFFFFFFFFFFFFF},
        {Float, 0xFF7FFFFF, 0x7F7FFFFF},
        {Double, 0xFFEFFFFFFFFFFFFF, 0x7FEFFFFFFFFFFFFF},
        {None, 0, 0},
        {0x05, 0, 0},
        {0x42, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        expectIdentical(ScalarValue::minimumOf(c.type), pattern(c.minimum, c.type));
        expectIdentical(ScalarValue::maximumOf(c.type), pattern(c.maximum, c.type));
    }
    EXPECT_EQ(ScalarValue::maximumOf(Float).toDouble(), FLT_MAX);
    EXPECT_EQ(ScalarValue::minimumOf(Double).toDouble(), -DBL_MAX);
}

TEST(ScalarValue, ConvertTo) {
    struct Case {
        ScalarValue from;
        std::uint32_t to;
        std::uint64_t bits;
    };
    const Case cases[] = {
        // Unsigned targets keep the low bits of the source integer.
        {integer(-1, Int8), UInt32, 0xFFFFFFFF},
        {pattern(0x1FF, UInt32), UInt8, 0xFF},
        {real(-1.5), UInt16, 0xFFFF},
        {real(1e30), UInt32, 0},  // the int64 truncation is out of range: 0x80...0
        {real(70000.9), UInt24, 70000},
        // uint64 from floating values.
        {real(twoTo63), UInt64, int64Min},
        {real(1.8e19), UInt64, 18000000000000000000u},
        {real(18446744073709551616.0), UInt64, int64Min},
        {real(-1.0), UInt64, allOnes},
        {real(-1e19), UInt64, int64Min},
        {pattern(allOnes, Int64), UInt64, allOnes},
        // Signed targets up to 32 bits go through a 32-bit integer.
        {pattern(0x180, UInt32), Int8, static_cast<std::uint64_t>(-128)},
        {pattern(0x100008000, UInt64), Int16, static_cast<std::uint64_t>(-32768)},
        {real(3e9), Int32, 0xFFFFFFFF80000000},
        {real(-2147483648.7), Int32, 0xFFFFFFFF80000000},
        {single(-2.5f), Int32, allOnes - 1},
        {real(std::nan("")), Int16, 0},
        {pattern(0x800000, Int32), Int24, 0x800000},  // positive: masked, not sign-extended
        {pattern(0x1800005, UInt32), Int24, 0x800005},
        {integer(-1, Int32), Int24, allOnes},
        {pattern(0x80000000, UInt32), Int24, 0xFFFFFFFFFF000000},
        // int64 from floating values.
        {real(-5.9), Int64, static_cast<std::uint64_t>(-5)},
        {real(1e30), Int64, int64Min},
        {real(-1e30), Int64, int64Min},
        {real(std::nan("")), Int64, int64Min},
        {pattern(allOnes, UInt64), Int64, allOnes},
        // Boolean: any bit set.
        {pattern(0x100, UInt64), Bool, 1},
        {integer(0, Int16), Bool, 0},
        {real(-0.0), Bool, 1},
        // Floating targets by the source's signedness.
        {integer(-1, Int64), Double, std::bit_cast<std::uint64_t>(-1.0)},
        {pattern(allOnes, UInt64), Double, std::bit_cast<std::uint64_t>(18446744073709551616.0)},
        {pattern(allOnes, Address13bit), Double, std::bit_cast<std::uint64_t>(18446744073709551616.0)},
        {single(0.1f), Double, std::bit_cast<std::uint64_t>(static_cast<double>(0.1f))},
        {real(0.1), Float, std::bit_cast<std::uint32_t>(0.1f)},
        {integer(-3, Int8), Float, std::bit_cast<std::uint32_t>(-3.0f)},
        {pattern(allOnes, UInt64), Float, std::bit_cast<std::uint32_t>(18446744073709551616.0f)},
        // No type: only the type changes.
        {real(1.5), None, std::bit_cast<std::uint64_t>(1.5)},
    };
    for (const auto& c : cases) {
        ScalarValue value = c.from;
        value.convertTo(c.to);
        SCOPED_TRACE(testing::PrintToString(c.from) + " to " + std::to_string(c.to));
        expectIdentical(value, pattern(c.bits, c.to));
    }
}

TEST(ScalarValue, ConvertToIgnoresUnknownAndSameTypes) {
    for (const std::uint32_t code : {0x05u, 0x41u, 0x89u, 0x100u, 0x12u}) {
        ScalarValue value = integer(-7, Int16);
        value.convertTo(code);
        expectIdentical(value, integer(-7, Int16));
    }
    ScalarValue wide = pattern(0x1234567, UInt8);  // not reduced when the type stays
    wide.convertTo(UInt8);
    expectIdentical(wide, pattern(0x1234567, UInt8));
}

TEST(ScalarValue, FitToInteger) {
    struct Case {
        ScalarValue value;
        bool fits;
        ScalarValue result;
    };
    const Case cases[] = {
        {real(3.0), true, integer(3, Int32)},
        {real(5000000000.0), true, integer(5000000000, Int64)},
        {real(3e9), true, pattern(3000000000, UInt32)},
        {real(-3e9), true, integer(-3000000000, Int64)},
        {real(1e19), true, pattern(10000000000000000000u, UInt64)},
        {real(-0.0), true, integer(0, Int32)},
        {single(-2.0f), true, integer(-2, Int32)},
        {pattern(7, UInt8), true, integer(7, Int32)},
        {real(-0.5), false, real(-0.5)},
        {single(1.5f), false, single(1.5f)},
        {real(1e20), false, real(1e20)},
        {ScalarValue::nan(), false, ScalarValue::nan()},
    };
    for (const auto& c : cases) {
        ScalarValue value = c.value;
        SCOPED_TRACE(testing::PrintToString(c.value));
        EXPECT_EQ(value.fitToInteger(), c.fits);
        expectIdentical(value, c.result);
    }
}

// --- ECU addresses -------------------------------------------------------------

TEST(ScalarValueEcuAddress, PackingFunctions) {
    struct Case {
        EcuAddress address;
        std::uint16_t packed13bit;
        std::uint32_t packedExtended;
    };
    const Case cases[] = {
        {{0x12, 0x41}, 0x7F12, 0x01000012},
        {{0x1FF, 0x41}, 0x7FFF, 0x010001FF},  // register numbers stay in 0x7F00-0x7FFF
        {{0x1234, 0}, 0, 0x00001234},         // size 0
        {{0x1234, 1}, 0x1234, 0x01001234},
        {{0xFFFF1234, 2}, 0x3234, 0x02FF1234},
        {{0x123, 4}, 0x2123, 0x04000123},
        {{0xFF123456, 0x3F}, 0x3456, 0xE7123456},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.address);
        EXPECT_EQ(vorncom::packAddress13bit(c.address), c.packed13bit);
        EXPECT_EQ(vorncom::packAddressExtended(c.address), c.packedExtended);
    }
}

TEST(ScalarValueEcuAddress, FormsUnpackAndPackAgain) {
    struct Case {
        ScalarValue packed;
        EcuAddress address;
    };
    const Case cases[] = {
        {pattern(0x7F12, Address13bit), {0x12, 0x41}},  // register
        {pattern(0x2123, Address13bit), {0x123, 2}},
        {pattern(0x0123, Address13bit), {0x123, 1}},
        {pattern(0, Address13bit), {0, 0}},
        {pattern(0xE5ABCD, AddressPaged), {0xABCD, 0x3D}},
        {pattern(0xA3123456, AddressExtended), {0x123456, 0x2B}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.packed));
        EXPECT_EQ(c.packed.toEcuAddress(), c.address);
        expectIdentical(ScalarValue::fromEcuAddress(c.address, ScalarValue::sizeOfType(c.packed.type())), c.packed);
    }
    // Negative as a 16-bit number: not a register.
    EXPECT_EQ(pattern(0x8000, Address13bit).toEcuAddress(), (EcuAddress{0, 1}));
    // Any value unpacks by its size; doubles are truncated first.
    EXPECT_EQ(pattern(0x2005, UInt16).toEcuAddress(), (EcuAddress{5, 2}));
    EXPECT_EQ(real(4660.9).toEcuAddress(), (EcuAddress{0x1234, 0}));
    expectIdentical(ScalarValue::fromEcuAddress({0x1234, 1}, 8), pattern(0x01001234, AddressExtended));
}

TEST(ScalarValueEcuAddress, ConvertBetweenForms) {
    struct Case {
        ScalarValue from;
        std::uint32_t to;
        std::uint64_t bits;
    };
    const Case cases[] = {
        {pattern(0x23001234, UInt32), Address13bit, 0x3234},
        {pattern(0x2123, Address13bit), AddressExtended, 0x02000123},
        {pattern(0x7F05, Address13bit), AddressExtended, 0x01000005},  // the register flag has no place there
        {pattern(0xA3123456, AddressExtended), AddressPaged, 0xA33456},
        {real(4660.0), AddressExtended, 0x1234},
    };
    for (const auto& c : cases) {
        ScalarValue value = c.from;
        value.convertTo(c.to);
        SCOPED_TRACE(testing::PrintToString(c.from));
        expectIdentical(value, pattern(c.bits, c.to));
    }
}

// --- data type numbers and byte orders ---------------------------------------------

TEST(ScalarValue, DataTypeNumbers) {
    struct Case {
        std::uint32_t number;
        std::uint32_t type;
        bool alternate;
    };
    const Case cases[] = {
        {0, Double, false},
        {1, Float, false},
        {2, UInt32, true},
        {3, UInt32, false},
        {4, Int32, true},
        {5, Int32, false},
        {6, UInt16, true},
        {7, UInt16, false},
        {8, Int16, true},
        {9, Int16, false},
        {10, Int8, false},
        {11, UInt8, false},
        {19, UInt64, true},
        {20, UInt64, false},
        {21, Int64, true},
        {22, Int64, false},
        {23, UInt24, true},
        {24, UInt24, false},
        {25, Int24, true},
        {26, Int24, false},
        {27, Address13bit, false},
        {28, AddressPaged, false},
        {29, AddressExtended, false},
        {30, Address13bit, true},
        {31, AddressPaged, true},
        {32, AddressExtended, true},
        {33, Double, true},
        {34, Float, true},
        {35, Bool, false},
    };
    for (std::uint32_t number = 0; number <= 256; ++number) {
        const auto* entry =
            std::find_if(std::begin(cases), std::end(cases), [number](const Case& c) { return c.number == number; });
        const auto dataType = ScalarValue::typeOfDataTypeCode(number);
        SCOPED_TRACE(number);
        if (entry == std::end(cases)) {
            EXPECT_EQ(dataType.type, std::uint32_t{None});
            EXPECT_FALSE(dataType.alternateByteOrder);
            continue;
        }
        EXPECT_EQ(dataType.type, entry->type);
        EXPECT_EQ(dataType.alternateByteOrder, entry->alternate);
        if (!entry->alternate) {
            EXPECT_EQ(ScalarValue::dataTypeCode(entry->type), number);
        }
    }
    for (const std::uint32_t type : {0x00u, 0x05u, 0x44u + 0x80u, 0x10u}) {
        EXPECT_EQ(ScalarValue::dataTypeCode(type), 255u);
    }

    unsigned char raw[4] = {};
    const auto typed = ScalarValue::makeTypedPointer(5, raw);
    EXPECT_EQ(typed.data, static_cast<void*>(raw));
    EXPECT_EQ(typed.type, std::uint32_t{Int32});
    EXPECT_EQ(ScalarValue::makeTypedPointer(12, raw).type, std::uint32_t{None});
}

TEST(ScalarValue, ByteOrderMaps) {
    constexpr std::uint8_t x = 0xFF;
    struct Case {
        std::uint32_t order;
        std::uint32_t size;
        std::array<std::uint8_t, 8> map;
    };
    const Case cases[] = {
        {2, 8, {7, 6, 5, 4, 3, 2, 1, 0}},  {2, 4, {3, 2, 1, 0, x, x, x, x}}, {2, 3, {2, 1, 0, x, x, x, x, x}},
        {2, 2, {1, 0, x, x, x, x, x, x}},  {2, 1, {0, x, x, x, x, x, x, x}}, {3, 8, {1, 0, 3, 2, 5, 4, 7, 6}},
        {3, 4, {1, 0, 3, 2, x, x, x, x}},  {3, 3, {1, 0, 3, x, x, x, x, x}}, {3, 2, {1, 0, x, x, x, x, x, x}},
        {3, 1, {1, x, x, x, x, x, x, x}},  {4, 8, {6, 7, 4, 5, 2, 3, 0, 1}}, {4, 4, {2, 3, 0, 1, x, x, x, x}},
        {4, 3, {3, 0, 1, x, x, x, x, x}},  {4, 2, {0, 1, x, x, x, x, x, x}}, {4, 1, {1, x, x, x, x, x, x, x}},
        {1, 8, {0, 1, 2, 3, 4, 5, 6, 7}},  {1, 3, {0, 1, 2, x, x, x, x, x}}, {1, 1, {0, x, x, x, x, x, x, x}},
        {0, 4, {0, 1, 2, 3, x, x, x, x}},  {9, 2, {0, 1, x, x, x, x, x, x}}, {2, 0, {x, x, x, x, x, x, x, x}},
        {2, 12, {7, 6, 5, 4, 3, 2, 1, 0}},  // more than 8 bytes: as 8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScalarValue::byteOrderMap(c.order, c.size), c.map) << "order " << c.order << ", size " << c.size;
    }
}

// --- arithmetic ------------------------------------------------------------------

TEST(ScalarValue, Arithmetic) {
    using Operation = ScalarValue (*)(const ScalarValue&, const ScalarValue&);
    const Operation add = &ScalarValue::add;
    const Operation subtract = &ScalarValue::subtract;
    const Operation multiply = &ScalarValue::multiply;
    const Operation divide = &ScalarValue::divide;
    struct Case {
        const char* name;
        Operation operation;
        ScalarValue a;
        ScalarValue b;
        ScalarValue result;
    };
    const Case cases[] = {
        // Integers on the 64-bit patterns; the type stays, the width is not applied.
        {"uint8 overflow kept", add, pattern(200, UInt8), pattern(100, UInt8), pattern(300, UInt8)},
        {"mixed signs", add, integer(-1, Int8), pattern(1, UInt64), integer(0, Int8)},
        {"wraps", add, pattern(allOnes), pattern(1, UInt8), pattern(0)},
        {"exact 64 bits", subtract, pattern(int64Min + 1), pattern(1, UInt8), pattern(int64Min)},
        {"multiply wraps", multiply, integer(std::int64_t{1} << 62, Int64), integer(4, Int32), integer(0, Int64)},
        {"signed division", divide, integer(7, Int32), integer(-2, Int32), integer(-3, Int32)},
        {"unsigned when b is", divide, integer(-8, Int32), pattern(2, UInt32), pattern(0x7FFFFFFFFFFFFFFC, Int32)},
        {"unsigned when a is", divide, pattern(allOnes - 7, UInt64), integer(2, Int8), pattern(0x7FFFFFFFFFFFFFFC)},
        {"minimum over -1 wraps", divide, pattern(int64Min, Int64), integer(-1, Int64), pattern(int64Min, Int64)},
        {"integer zero leaves a", divide, pattern(9, UInt16), pattern(0, UInt16), pattern(9, UInt16)},
        {"signed zero leaves a", divide, integer(-9, Int64), integer(0, Int8), integer(-9, Int64)},
        // Address forms become their unsigned type first.
        {"address", add, pattern(0x2010, Address13bit), pattern(1, UInt8), pattern(0x2011, UInt16)},
        {"address 36", subtract, pattern(5, AddressExtended), pattern(6, UInt8), pattern(allOnes, UInt32)},
        // Floating operands widen the result.
        {"double b", multiply, integer(5, Int32), real(0.5), real(2.5)},
        {"float b", subtract, pattern(3, UInt32), single(0.5f), single(2.5f)},
        {"float b on double", add, real(1.5), single(0.25f), real(1.75)},
        {"float a", multiply, single(1.5f), integer(-2, Int32), single(-3.0f)},
        {"float a unsigned b", add, single(0.0f), pattern(allOnes), single(18446744073709551616.0f)},
        {"double a", divide, real(10), pattern(4, UInt64), real(2.5)},
        {"double a signed b", add, real(0.5), integer(-1, Int8), real(-0.5)},
        {"float promoted first", add, single(16777216.0f), real(1.0), real(16777217.0)},
        {"float zero divisor", divide, single(1.0f), pattern(0, UInt8), single(std::numeric_limits<float>::infinity())},
        {"double zero divisor", divide, real(-1.0), integer(0, Int32), real(-std::numeric_limits<double>::infinity())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectIdentical(c.operation(c.a, c.b), c.result);
    }
}

TEST(ScalarValue, NegatedAndAbs) {
    struct Case {
        ScalarValue value;
        ScalarValue negated;
        ScalarValue abs;
    };
    const Case cases[] = {
        {pattern(5, UInt16), integer(-5, Int16), pattern(5, UInt16)},
        {integer(-7, Int32), integer(7, Int32), integer(7, Int32)},
        {pattern(int64Min, Int64), pattern(int64Min, Int64), pattern(int64Min, Int64)},
        {pattern(1, Bool), integer(-1, Int8), pattern(1, Bool)},
        {pattern(1, Address13bit), pattern(allOnes, Address13bit), pattern(1, Address13bit)},
        {pattern(3, None), pattern(allOnes - 2, None), pattern(3, None)},
        {real(0.0), pattern(0x8000000000000000, Double), real(0.0)},
        {real(-2.5), real(2.5), real(2.5)},
        {ScalarValue::nan(), pattern(0xFFF8000000000000, Double), ScalarValue::nan()},
        {single(-0.0f), single(0.0f), single(0.0f)},
        {pattern(0x5500000040000000, Float), pattern(0x55000000C0000000, Float), pattern(0x5500000040000000, Float)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        expectIdentical(c.value.negated(), c.negated);
        expectIdentical(c.value.abs(), c.abs);
    }
}

TEST(ScalarValue, Shifts) {
    expectIdentical(integer(-8, Int8).shiftedRight(1), integer(-4, Int8));
    expectIdentical(pattern(int64Min, UInt64).shiftedRight(63), pattern(1, UInt64));
    expectIdentical(pattern(int64Min, Int64).shiftedRight(63), pattern(allOnes, Int64));
    expectIdentical(pattern(0x81, UInt8).shiftedLeft(1), pattern(0x102, UInt8));
    // Counts are taken modulo 64.
    expectIdentical(pattern(6, UInt32).shiftedRight(64), pattern(6, UInt32));
    expectIdentical(pattern(6, UInt32).shiftedRight(65), pattern(3, UInt32));
    expectIdentical(pattern(6, UInt32).shiftedLeft(64), pattern(6, UInt32));
    expectIdentical(pattern(1, UInt64).shiftedLeft(0xFFFFFFFF), pattern(int64Min, UInt64));
}

TEST(ScalarValue, Stepped) {
    constexpr std::int64_t maxSteps = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t minSteps = std::numeric_limits<std::int64_t>::min();
    struct Case {
        ScalarValue value;
        std::int64_t steps;
        ScalarValue result;
    };
    const Case cases[] = {
        {pattern(255, UInt8), 1, pattern(255, UInt8)},
        {pattern(254, UInt8), 1, pattern(255, UInt8)},
        {pattern(300, UInt8), -1, pattern(255, UInt8)},  // a stored overflow is clamped too
        {pattern(3, UInt64), -5, pattern(0, UInt64)},
        {pattern(3, UInt64), minSteps, pattern(0, UInt64)},
        {pattern(allOnes - 1, UInt64), maxSteps, pattern(allOnes, UInt64)},
        {integer(127, Int8), 1, integer(127, Int8)},
        {integer(-128, Int8), -1, integer(-128, Int8)},
        {integer(8388600, Int24), 100, integer(8388607, Int24)},
        {integer(-5, Int64), 3, integer(-2, Int64)},
        {pattern(0x7FFFFFFFFFFFFFFF, Int64), 5, pattern(0x7FFFFFFFFFFFFFFF, Int64)},
        {pattern(int64Min, Int64), -5, pattern(int64Min, Int64)},
        {integer(5, Int64), minSteps, integer(minSteps + 5, Int64)},
        {pattern(1, Bool), 1, pattern(1, Bool)},
        {pattern(0x1234, Address13bit), 1, pattern(0x1234, Address13bit)},
        {integer(100, Int16), 0, integer(100, Int16)},
        {pattern(9, UInt16), 0, pattern(9, UInt16)},
        {single(200.0f), 10, single(220.0f)},
        {real(50.0), -10, real(45.0)},
        {real(0.0), 1, real(0.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value) + " by " + std::to_string(c.steps));
        expectIdentical(c.value.stepped(c.steps), c.result);
    }
}

// --- comparison ------------------------------------------------------------------

TEST(ScalarValue, Comparison) {
    struct Case {
        ScalarValue a;
        ScalarValue b;
        bool equal;
        bool less;
        bool greater;
    };
    const Case cases[] = {
        {integer(-1, Int32), pattern(int64Min), false, true, false},
        {pattern(int64Min), integer(5, Int32), false, false, true},
        {pattern(allOnes), pattern(0x7FFFFFFFFFFFFFFF, Int64), false, false, true},
        {integer(-1, Int8), pattern(255, UInt8), false, true, false},
        {pattern(3, UInt32), real(3.0), true, false, false},
        {integer(-1, Int16), integer(-1, Int64), true, false, false},  // same pattern
        {pattern(255, UInt8), pattern(255, UInt16), true, false, false},
        {pattern(2, UInt8), pattern(10, UInt8), false, true, false},
        {integer(-3, Int32), integer(2, Int32), false, true, false},
        {real(0.5), pattern(2), false, true, false},
        {integer(-1, Int32), single(0.5f), false, true, false},
        {single(0.1f), real(0.1), false, false, true},
        {real(-0.0), real(0.0), true, false, false},
        // The other four bytes of a float are not part of it.
        {pattern(0xDEAD00003F800000, Float), single(1.0f), true, false, false},
        {ScalarValue::nan(), ScalarValue::nan(), false, false, false},
        {ScalarValue::nan(), real(1.0), false, false, false},
        {integer(1, Int8), ScalarValue::nan(), false, false, false},
        // An address form equals what packs the same address; order stays by pattern.
        {pattern(0x2123, Address13bit), pattern(0x02000123, UInt32), true, true, false},
        {pattern(0x0123, Address13bit), pattern(0x01000123, AddressExtended), true, true, false},
        {pattern(0x2123, Address13bit), pattern(0x0123, UInt16), false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " vs " + testing::PrintToString(c.b));
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a > c.b, c.greater);
        EXPECT_EQ(c.a <= c.b, c.equal || c.less);
        EXPECT_EQ(c.a >= c.b, c.equal || c.greater);
    }
}

// Function table points are sorted by their input value.
TEST(ScalarValue, SortsMixedKindsByNumber) {
    struct Point {
        ScalarValue input;
        int id;
    };
    std::vector<Point> points = {{pattern(2, UInt32), 2}, {integer(-1, Int32), 0}, {real(0.5), 1}};
    const auto byId = [](const Point& a, const Point& b) { return a.id < b.id; };
    std::sort(points.begin(), points.end(), byId);  // the permutations start from the first
    do {
        std::vector<Point> sorted = points;
        std::sort(sorted.begin(), sorted.end(), [](const Point& a, const Point& b) { return a.input < b.input; });
        EXPECT_EQ(sorted[0].id, 0);
        EXPECT_EQ(sorted[1].id, 1);
        EXPECT_EQ(sorted[2].id, 2);
    } while (std::next_permutation(points.begin(), points.end(), byId));

    std::vector<ScalarValue> wide = {pattern(allOnes), integer(std::numeric_limits<std::int64_t>::min(), Int64),
                                     pattern(int64Min), integer(-1, Int8), pattern(0, UInt8)};
    std::sort(wide.begin(), wide.end());
    ASSERT_EQ(wide.size(), 5u);
    expectIdentical(wide[0], pattern(int64Min, Int64));
    expectIdentical(wide[1], integer(-1, Int8));
    expectIdentical(wide[2], pattern(0, UInt8));
    expectIdentical(wide[3], pattern(int64Min));
    expectIdentical(wide[4], pattern(allOnes));
}

// --- interpolation -----------------------------------------------------------------

TEST(ScalarValue, Interpolate) {
    struct Case {
        const char* name;
        ScalarValue a;
        ScalarValue b;
        double t;
        ScalarValue result;
    };
    const Case cases[] = {
        {"exact uint64", pattern(0), pattern(std::uint64_t{1} << 40), 0.5, pattern(std::uint64_t{1} << 39)},
        {"below double precision", pattern((std::uint64_t{1} << 62) + 1), pattern((std::uint64_t{1} << 62) + 3), 0.5,
         pattern((std::uint64_t{1} << 62) + 2)},
        {"whole unsigned range", pattern(0), pattern(allOnes), 1.0, pattern(allOnes)},
        {"whole signed range", pattern(int64Min, Int64), integer(std::numeric_limits<std::int64_t>::max(), Int64), 0.5,
         integer(-1, Int64)},
        {"descending", integer(100, Int64), integer(0, Int32), 0.25, integer(75, Int64)},
        {"unsigned ends", pattern(10, UInt8), pattern(20), 0.0, pattern(10)},
        {"doubles for narrow integers", pattern(10, UInt32), integer(-10, Int8), 0.5, real(0.0)},
        {"narrow integers", pattern(0, UInt16), pattern(100, UInt32), 0.25, real(25.0)},
        {"one floating end", integer(5, Int64), real(10.0), 0.5, real(7.5)},
        {"floats", single(1.0f), single(2.0f), 0.5, real(1.5)},
        {"beyond 1e24", real(-1.5e308), real(1.5e308), 0.5, real(0.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectIdentical(ScalarValue::interpolate(c.a, c.b, c.t), c.result);
    }
    // t outside [0, 1] in the integer path stays defined.
    EXPECT_EQ(ScalarValue::interpolate(pattern(0), pattern(10), std::nan("")).type(), std::uint32_t{UInt64});
}

TEST(ScalarValue, Fraction) {
    struct Case {
        const char* name;
        ScalarValue v;
        ScalarValue a;
        ScalarValue b;
        double fraction;
    };
    const Case cases[] = {
        {"equal integer ends", integer(7, Int32), integer(5, Int32), integer(5, Int32), 0.0},
        {"equal double ends", real(3.0), real(2.0), real(2.0), 0.0},
        {"equal wide ends", pattern(1), pattern(allOnes), pattern(allOnes), 0.0},
        {"equal ends of two types", integer(3, Int64), pattern(5, UInt32), real(5.0), 0.0},
        {"narrow", integer(25, Int32), pattern(0, UInt8), pattern(100, UInt16), 0.25},
        {"wide", pattern(std::uint64_t{1} << 39), pattern(0), pattern(std::uint64_t{1} << 40), 0.5},
        {"wide span", pattern(std::uint64_t{1} << 60), pattern(0), pattern(std::uint64_t{1} << 61), 0.5},
        {"below an unsigned start", pattern(5), pattern(10), pattern(20), -0.5},
        {"descending", integer(5, Int64), integer(10, Int64), integer(0, Int64), 0.5},
        {"floating v truncated", real(2.5), integer(0, Int64), integer(10, Int64), 0.2},
        {"beyond 1e24", real(0.0), real(-1e308), real(1e308), 0.5},
        {"above the end", real(30.0), real(10.0), real(20.0), 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(ScalarValue::fraction(c.v, c.a, c.b), c.fraction);
    }
    // The whole signed range is halved first, then both differences lose
    // their low 12 bits.
    const double middle = ScalarValue::fraction(integer(0, Int64), pattern(int64Min, Int64),
                                                integer(std::numeric_limits<std::int64_t>::max(), Int64));
    EXPECT_NEAR(middle, 0.5, 1e-12);
    EXPECT_NE(middle, 0.5);
}

// --- text ---------------------------------------------------------------------------

TEST(ScalarValue, ToString) {
    struct Case {
        ScalarValue value;
        int base;
        const char* text;
    };
    const Case cases[] = {
        {pattern(10, UInt16), 16, "0x000A"},
        {integer(-1, Int8), 16, "0xFFFFFFFFFFFFFFFF"},
        {pattern(5, UInt8), 2, "0b00000101"},
        {pattern(0xABC, UInt24), 16, "0x000ABC"},
        {pattern(0x1FF, UInt8), 16, "0x1FF"},  // wider than its type: not cut
        {pattern(0, None), 16, "0x0"},
        {integer(-5, Int32), 10, "-5"},
        {pattern(allOnes), 10, "18446744073709551615"},
        {pattern(int64Min, Int64), 10, "-9223372036854775808"},
        {pattern(allOnes, UInt8), 10, "18446744073709551615"},
        {pattern(5, UInt8), 8, ""},
        {pattern(5, UInt8), 3, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toString(c.base), String(c.text)) << c.text;
    }
    EXPECT_EQ(integer(-2, Int8).toString(2), String(("0b" + std::string(63, '1') + "0").c_str()));
}

TEST(ScalarValue, ToText) {
    EXPECT_EQ(real(1.5).toText(), String("1.5"));
    EXPECT_EQ(real(2.0).toText(), String("2"));
    EXPECT_EQ(single(0.25f).toText(), String("0.25"));
    EXPECT_EQ(real(-1.0 / 3).toText(), String("-0.3333333333"));
    EXPECT_EQ(integer(-3, Int16).toText(), String("-3"));
    EXPECT_EQ(pattern(allOnes).toText(), String("18446744073709551615"));
    EXPECT_EQ(real(1234.5).toTextFormatted('e', 2), String("1.23e+03"));
    EXPECT_EQ(single(0.5f).toTextFormatted('f', 3), String("0.500"));
    EXPECT_EQ(integer(7, Int32).toTextFormatted('e', 2), String("7"));
}

TEST(ScalarValue, FromText) {
    struct Case {
        const char* text;
        ScalarValue value;
    };
    const Case cases[] = {
        // Typed texts.
        {"@2u:0x10", pattern(16, UInt16)},
        {"@4f:1.5", single(1.5f)},
        {"@8f:2.25", real(2.25)},
        {"@4f:0x3F800000", single(1.0f)},
        {"@8i:-5", integer(-5, Int64)},
        {"@3i:-5", integer(-5, Int24)},
        {"@1i:0b11111111", pattern(0xFF, Int8)},  // bits as written, not sign-extended
        {"@8u:18446744073709551615", pattern(allOnes)},
        {"@3x:5", pattern(5, None)},
        {"@2f:5", pattern(5, None)},  // f only with 4 and 8
        // Malformed typed texts.
        {"@5u:1", ScalarValue()},
        {"@2u5", ScalarValue()},
        {"@2u", ScalarValue()},
        {"@", ScalarValue()},
        {"@2u:", ScalarValue()},
        {"@2u:abc", ScalarValue()},
        {"@2u:0xZZ", ScalarValue()},
        // Untyped texts.
        {"", ScalarValue()},
        {"1e3", real(1000.0)},
        {"42", real(42.0)},
        {"-1.5", real(-1.5)},
        {"0xFFFFFFFF", pattern(0xFFFFFFFF, UInt32)},
        {"0x1FFFFFFFF", pattern(0x1FFFFFFFF, UInt64)},
        {"0b101", pattern(5, UInt32)},
        {"281474976710655", real(281474976710655.0)},
        {"281474976710656", pattern(281474976710656)},
        {"300000000000000", pattern(300000000000000)},
        {"18446744073709551615", pattern(allOnes)},
        {"-281474976710655", real(-281474976710655.0)},
        {"-281474976710656", integer(-281474976710656, Int64)},
        {"-9223372036854775808", pattern(int64Min, Int64)},
        {"abc", ScalarValue()},
        {"0xZZ", ScalarValue()},
        {"0x1FFFFFFFFFFFFFFFF", ScalarValue()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        expectIdentical(ScalarValue::fromText(String(c.text)), c.value);
    }
}

// --- archive --------------------------------------------------------------------------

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
