#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "vorn/base/vorn_ecuaddress.h"
#include "vorn/base/vorn_string.h"

namespace vorn {

// One raw ECU number with the machine type it came from, so that 64-bit
// integers keep their precision through comparison, arithmetic, text and
// archives. Integer, boolean and address values are a 64-bit pattern (signed
// types sign-extended, unsigned ones zero-extended, results of arithmetic not
// reduced to their width); a double is its bits, a float its bits in the low
// 32 bits. Copies are cheap; only the text and archive forms allocate.
class ScalarValue {
public:
    // The low 4 bits are the size in bytes; 0x80 marks signed integers, 0x40
    // floating point, 0x20 the packed ECU address forms, 0x10 the boolean.
    enum Type : std::uint32_t {
        None = 0x00,
        UInt8 = 0x01,
        UInt16 = 0x02,
        UInt24 = 0x03,
        UInt32 = 0x04,
        UInt64 = 0x08,
        Bool = 0x11,
        Address13bit = 0x22,     // 16 bits, the 13-bit protocol's form
        AddressPaged = 0x23,     // 24 bits, a 16-bit address plus page bits
        AddressExtended = 0x24,  // 32 bits, the extended protocol's form
        Float = 0x44,
        Double = 0x48,
        Int8 = 0x81,
        Int16 = 0x82,
        Int24 = 0x83,
        Int32 = 0x84,
        Int64 = 0x88,
    };
    static constexpr std::uint32_t sizeBits = 0x0F;
    static constexpr std::uint32_t signedFlag = 0x80;
    static constexpr std::uint32_t floatingFlag = 0x40;
    static constexpr std::uint32_t addressFlag = 0x20;

    // The type code of an ECU file's data type number and whether its bytes
    // are stored in the alternate byte order.
    struct DataType {
        std::uint32_t type = None;
        bool alternateByteOrder = false;
    };

    // Raw ECU bytes with the type code they hold.
    struct TypedPointer {
        void* data = nullptr;
        std::uint32_t type = None;
    };

    // What a load assumes when the type entry is missing: the value's own
    // type (int64 when it has none), or int64 or double for older files.
    enum class TypeWhenMissing { Current, Int64, Double };

    ScalarValue() = default;
    // The value's pattern is stored as given, whatever the type's width.
    static ScalarValue fromInt64(std::int64_t value, std::uint32_t type = Int64);
    static ScalarValue fromUInt64(std::uint64_t value, std::uint32_t type = UInt64);
    static ScalarValue fromFloat(float value);
    static ScalarValue fromDouble(double value);
    // A double holding the quiet NaN 0x7FF8000000000000.
    static ScalarValue nan();

    std::uint32_t type() const { return type_; }
    std::uint64_t bits() const { return bits_; }
    // The number as a double: integers by their type's signedness.
    double toDouble() const;

    static constexpr std::uint32_t sizeOfType(std::uint32_t type) { return type & sizeBits; }
    static constexpr std::uint32_t signedTypeOfSize(std::uint32_t type) { return (type & sizeBits) | signedFlag; }
    static constexpr bool isFloatingType(std::uint32_t type) { return type == Float || type == Double; }
    static constexpr bool isSignedType(std::uint32_t type) { return (type & signedFlag) != 0; }
    static constexpr bool isAddressType(std::uint32_t type) { return (type & addressFlag) != 0; }
    bool isFloating() const { return isFloatingType(type_); }
    // A NaN double or float, or no type.
    bool isNaNOrNone() const;
    // Sets the signed flag unless the value is floating or an address form.
    void makeSigned();

    // The type's range as values of that type; both 0 for an unknown code.
    static ScalarValue minimumOf(std::uint32_t type);
    static ScalarValue maximumOf(std::uint32_t type);

    // Becomes the first of int32, uint32, int64 and uint64 that holds the
    // same number; false and unchanged when none does (1.5, NaN).
    bool fitToInteger();
    // Converts to another type; unknown codes are ignored. Out-of-range
    // floating values give the pattern 0x80...0 of the target's width.
    void convertTo(std::uint32_t type);

    // Unpacks the value as an address in the form its size selects (2: the
    // 13-bit protocol's, 3: the paged one, else the extended one).
    vorncom::EcuAddress toEcuAddress() const;
    // Packs an address in form 2, 3 or (any other) the extended form.
    static ScalarValue fromEcuAddress(const vorncom::EcuAddress& address, std::uint32_t form);

    // The ECU files' data type numbers (0-35): 255 for a code without one,
    // no type for an unknown number.
    static std::uint32_t dataTypeCode(std::uint32_t type);
    static DataType typeOfDataTypeCode(std::uint32_t number);
    static TypedPointer makeTypedPointer(std::uint32_t number, void* data);

    // For each output byte the index of the raw byte it takes (0xFF: cleared)
    // for byte order 2 (reversed), 3 (bytes swapped in 16-bit words), 4 (16-bit
    // words reversed) or any other (as stored), for 1-8 raw bytes.
    static std::array<std::uint8_t, 8> byteOrderMap(std::uint32_t order, std::uint32_t size);

    // a combined with b in the wider of their kinds (double, float, integer);
    // the result keeps a's type (an address form becomes its unsigned type).
    // Integers wrap modulo 2^64; dividing by an integer zero leaves a.
    static ScalarValue add(const ScalarValue& a, const ScalarValue& b);
    static ScalarValue subtract(const ScalarValue& a, const ScalarValue& b);
    static ScalarValue multiply(const ScalarValue& a, const ScalarValue& b);
    static ScalarValue divide(const ScalarValue& a, const ScalarValue& b);

    // An unsigned integer type becomes the signed type of its size.
    ScalarValue negated() const;
    // Unchanged for unsigned and address types; int64's minimum stays.
    ScalarValue abs() const;
    // By count & 63; arithmetic for signed types.
    ScalarValue shiftedRight(std::uint32_t count) const;
    ScalarValue shiftedLeft(std::uint32_t count) const;
    // Floating values by steps per cent of themselves; integers by steps,
    // saturated at their type's range. Address forms stay.
    ScalarValue stepped(std::int64_t steps) const;

    // The value at fraction t from a to b; int64 or uint64 when both are
    // integers and one is wider than 4 bytes, else a double.
    static ScalarValue interpolate(const ScalarValue& a, const ScalarValue& b, double t);
    // (v - a) / (b - a); 0 when the ends are equal.
    static double fraction(const ScalarValue& v, const ScalarValue& a, const ScalarValue& b);

    // Base 10 by the type's signedness; base 16 ("0x") and 2 ("0b") print the
    // 64-bit pattern padded to the type's size; other bases give "".
    String toString(int base = 10) const;
    // Floating values in fixed notation at the default precision, or in the
    // given conversion and precision; integers in decimal.
    String toText() const;
    String toTextFormatted(char conversion, int precision) const;
    // "@2u:16", "@4f:0x3F800000", "1.5", "0x1F" and such; a malformed text
    // gives no type.
    static ScalarValue fromText(const String& text);

    // The value as two entries of a structured archive: typeName the type
    // code, name the number in the type's own kind. Any archive with
    // element(name, value) and isLoading() serves, so values stay below the
    // archive library.
    template <class ArchiveT>
    void serializeNamed(ArchiveT& archive, const String& name, const String& typeName,
                        TypeWhenMissing whenMissing = TypeWhenMissing::Current);

    friend bool operator==(const ScalarValue& a, const ScalarValue& b);
    friend bool operator<(const ScalarValue& a, const ScalarValue& b);
    friend bool operator>(const ScalarValue& a, const ScalarValue& b) { return b < a; }
    friend bool operator<=(const ScalarValue& a, const ScalarValue& b) { return a == b || a < b; }
    friend bool operator>=(const ScalarValue& a, const ScalarValue& b) { return a == b || a > b; }

private:
    enum class Operation { Add, Subtract, Multiply, Divide };

    ScalarValue(std::uint64_t bits, std::uint32_t type) : bits_(bits), type_(type) {}

    static ScalarValue combine(Operation operation, const ScalarValue& a, const ScalarValue& b);
    float toFloat() const;
    std::int64_t truncatedInt64() const;
    std::int32_t truncatedInt32() const;
    std::uint64_t truncatedUInt64() const;
    std::uint64_t convertedBits(std::uint32_t type) const;
    std::uint64_t steppedBits(std::int64_t steps) const;

    std::uint64_t bits_ = 0;
    std::uint32_t type_ = None;
};

static_assert(std::is_trivially_copyable_v<ScalarValue>, "ECU tables copy values in bulk");

template <class ArchiveT>
void ScalarValue::serializeNamed(ArchiveT& archive, const String& name, const String& typeName,
                                 TypeWhenMissing whenMissing) {
    std::uint32_t type = type_;
    const bool typed = archive.element(typeName, type);
    if (archive.isLoading()) {
        if (typed) {
            type_ = type;
        } else if (whenMissing == TypeWhenMissing::Double) {
            type_ = Double;
        } else if (whenMissing == TypeWhenMissing::Int64 || type_ == None) {
            type_ = Int64;
        }
    }
    const auto transfer = [&](auto number) {
        archive.element(name, number);
        if (archive.isLoading()) {
            if constexpr (sizeof(number) == 4) {
                bits_ = std::bit_cast<std::uint32_t>(number);
            } else {
                bits_ = std::bit_cast<std::uint64_t>(number);
            }
        }
    };
    if (type_ == Float) {
        transfer(std::bit_cast<float>(static_cast<std::uint32_t>(bits_)));
    } else if (type_ == Double) {
        transfer(std::bit_cast<double>(bits_));
    } else if (type_ == None || isSignedType(type_)) {
        // The archive's signed reader keeps the pattern of a text beyond
        // int64, so an unsigned number in a type-less entry survives.
        transfer(static_cast<std::int64_t>(bits_));
    } else {
        transfer(bits_);
    }
}

}  // namespace vorn
