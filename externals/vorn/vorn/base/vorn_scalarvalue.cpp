#include "vorn/base/vorn_scalarvalue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "vorn/base/vorn_stringconv.h"

namespace vorn {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "float and double bits are IEEE 754");

namespace {

constexpr std::uint64_t signBit = 0x8000000000000000;
constexpr double twoTo32 = 4294967296.0;
constexpr double twoTo63 = 9223372036854775808.0;
constexpr double twoTo64 = 18446744073709551616.0;

constexpr std::uint64_t bitsOf(std::int64_t value) {
    return static_cast<std::uint64_t>(value);
}

std::uint64_t doubleBits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

std::uint64_t floatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

double doubleOf(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}

float floatOf(std::uint64_t bits) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

// Truncation toward zero; NaN and values outside T's range give T's minimum
// (the pattern 0x80...0).
template <class T>
T truncatedTo(double value) {
    constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
    const double whole = std::trunc(value);
    if (!(whole >= lowest && whole < -lowest)) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(whole);
}

// The low width bits of bits, the highest of them copied upward.
std::uint64_t signExtended(std::uint64_t bits, unsigned width) {
    const unsigned unused = 64 - width;
    return bitsOf(static_cast<std::int64_t>(bits << unused) >> unused);
}

std::uint64_t lowBits(std::uint64_t bits, unsigned width) {
    return width >= 64 ? bits : bits & ((std::uint64_t{1} << width) - 1);
}

struct TypeLimits {
    std::uint32_t type;
    std::uint64_t minimum;
    std::uint64_t maximum;
};

// Every known type code but None.
constexpr TypeLimits typeLimits[] = {
    {ScalarValue::UInt8, 0, 0xFF},
    {ScalarValue::UInt16, 0, 0xFFFF},
    {ScalarValue::UInt24, 0, 0xFFFFFF},
    {ScalarValue::UInt32, 0, 0xFFFFFFFF},
    {ScalarValue::UInt64, 0, 0xFFFFFFFFFFFFFFFF},
    {ScalarValue::Bool, 0, 1},
    {ScalarValue::Address13bit, 0, 0xFFFF},
    {ScalarValue::AddressPaged, 0, 0xFFFFFF},
    {ScalarValue::AddressExtended, 0, 0xFFFFFFFF},
    {ScalarValue::Int8, bitsOf(-128), 127},
    {ScalarValue::Int16, bitsOf(-32768), 32767},
    {ScalarValue::Int24, bitsOf(-8388608), 8388607},
    {ScalarValue::Int32, bitsOf(-2147483648LL), 2147483647},
    {ScalarValue::Int64, signBit, 0x7FFFFFFFFFFFFFFF},
    {ScalarValue::Float, 0xFF7FFFFF, 0x7F7FFFFF},
    {ScalarValue::Double, 0xFFEFFFFFFFFFFFFF, 0x7FEFFFFFFFFFFFFF},
};

const TypeLimits* limitsOf(std::uint32_t type) {
    const auto found = std::find_if(std::begin(typeLimits), std::end(typeLimits),
                                    [type](const TypeLimits& limits) { return limits.type == type; });
    return found == std::end(typeLimits) ? nullptr : found;
}

bool isKnownType(std::uint32_t type) {
    return type == ScalarValue::None || limitsOf(type) != nullptr;
}

struct DataTypeNumber {
    std::uint32_t number;
    ScalarValue::DataType dataType;
};

// The numbers without the alternate byte order are also the reverse map.
constexpr DataTypeNumber dataTypeNumbers[] = {
    {0, {ScalarValue::Double, false}},
    {1, {ScalarValue::Float, false}},
    {2, {ScalarValue::UInt32, true}},
    {3, {ScalarValue::UInt32, false}},
    {4, {ScalarValue::Int32, true}},
    {5, {ScalarValue::Int32, false}},
    {6, {ScalarValue::UInt16, true}},
    {7, {ScalarValue::UInt16, false}},
    {8, {ScalarValue::Int16, true}},
    {9, {ScalarValue::Int16, false}},
    {10, {ScalarValue::Int8, false}},
    {11, {ScalarValue::UInt8, false}},
    {19, {ScalarValue::UInt64, true}},
    {20, {ScalarValue::UInt64, false}},
    {21, {ScalarValue::Int64, true}},
    {22, {ScalarValue::Int64, false}},
    {23, {ScalarValue::UInt24, true}},
    {24, {ScalarValue::UInt24, false}},
    {25, {ScalarValue::Int24, true}},
    {26, {ScalarValue::Int24, false}},
    {27, {ScalarValue::Address13bit, false}},
    {28, {ScalarValue::AddressPaged, false}},
    {29, {ScalarValue::AddressExtended, false}},
    {30, {ScalarValue::Address13bit, true}},
    {31, {ScalarValue::AddressPaged, true}},
    {32, {ScalarValue::AddressExtended, true}},
    {33, {ScalarValue::Double, true}},
    {34, {ScalarValue::Float, true}},
    {35, {ScalarValue::Bool, false}},
};

constexpr std::uint32_t noDataTypeNumber = 255;

struct ByteOrder {
    std::uint32_t order;
    std::array<std::uint8_t, 8> map;  // for 8 bytes
    bool takesLastEntries;            // fewer bytes use the map's last entries
};

constexpr ByteOrder byteOrders[] = {
    {2, {7, 6, 5, 4, 3, 2, 1, 0}, true},
    {3, {1, 0, 3, 2, 5, 4, 7, 6}, false},
    {4, {6, 7, 4, 5, 2, 3, 0, 1}, true},
};
constexpr ByteOrder storedOrder = {0, {0, 1, 2, 3, 4, 5, 6, 7}, false};
constexpr std::uint8_t clearedByte = 0xFF;

// The prefixes and zero padding of the bases toString pads.
struct PaddedBase {
    int base;
    const char* prefix;
    unsigned digitsPerByte;
};

constexpr PaddedBase paddedBases[] = {{16, "0x", 2}, {2, "0b", 8}};

// Integer division on the 64-bit patterns. A zero divisor leaves the
// dividend; the one signed quotient beyond the range (minimum / -1) wraps
// like the other operations.
std::uint64_t integerQuotient(std::uint64_t dividend, std::uint64_t divisor, bool isSigned) {
    if (divisor == 0) {
        return dividend;
    }
    if (!isSigned) {
        return dividend / divisor;
    }
    if (static_cast<std::int64_t>(divisor) == -1) {
        return 0 - dividend;
    }
    return bitsOf(static_cast<std::int64_t>(dividend) / static_cast<std::int64_t>(divisor));
}

// A difference of two integers as its sign and exact magnitude, so that no
// span of 64-bit values overflows.
struct Difference {
    bool negative;
    std::uint64_t magnitude;

    double toDouble(std::uint64_t divisor) const {
        const double value = static_cast<double>(magnitude / divisor);
        return negative ? -value : value;
    }
};

Difference differenceOf(std::uint64_t x, std::uint64_t base, bool isSigned) {
    const bool below = isSigned ? static_cast<std::int64_t>(x) < static_cast<std::int64_t>(base) : x < base;
    return below ? Difference{true, base - x} : Difference{false, x - base};
}

// Whether two ends are interpolated in 64-bit integers rather than doubles.
bool needsIntegerPath(const ScalarValue& a, const ScalarValue& b) {
    return !a.isFloating() && !b.isFloating() &&
           (ScalarValue::sizeOfType(a.type()) > 4 || ScalarValue::sizeOfType(b.type()) > 4);
}

constexpr double largeDouble = 1e24;  // beyond it, spans are scaled down by 1000

// After a type prefix: "0x.." and "0b.." are the value's bits, anything else
// a number of the type's kind. ok is false when nothing could be read.
std::uint64_t readBitsOfType(const String& text, std::uint32_t type, bool& ok) {
    ok = false;
    int base = 0;
    const String digits = detectNumberBase(text, base);
    if (base == 16 || base == 2) {
        return stringToUInt64(digits, &ok, base);
    }
    if (type == ScalarValue::Double) {
        return doubleBits(stringToDouble(text, &ok));
    }
    if (type == ScalarValue::Float) {
        return floatBits(stringToFloat(text, &ok));
    }
    if (ScalarValue::isSignedType(type)) {
        return bitsOf(stringToInt64(text, &ok, 10));
    }
    return stringToUInt64(text, &ok, 10);
}

// The type of a prefix "@<digit><kind>:"; false when the prefix is malformed.
bool typeOfPrefix(const String& text, std::uint32_t& type) {
    constexpr std::size_t prefixLength = 4;
    if (text.length() < prefixLength || text[3] != u':') {
        return false;
    }
    const char16_t digit = text[1];
    if (digit != u'1' && digit != u'2' && digit != u'3' && digit != u'4' && digit != u'8') {
        return false;
    }
    const std::uint32_t size = digit - u'0';
    switch (text[2]) {
        case u'i':
            type = ScalarValue::signedTypeOfSize(size);
            break;
        case u'u':
            type = size;
            break;
        case u'f':
            type = size == 4 ? ScalarValue::Float : size == 8 ? ScalarValue::Double : ScalarValue::None;
            break;
        default:
            type = ScalarValue::None;
            break;
    }
    return true;
}

}  // namespace

// --- construction --------------------------------------------------------------

ScalarValue ScalarValue::fromInt64(std::int64_t value, std::uint32_t type) {
    return {bitsOf(value), type};
}

ScalarValue ScalarValue::fromUInt64(std::uint64_t value, std::uint32_t type) {
    return {value, type};
}

ScalarValue ScalarValue::fromFloat(float value) {
    return {floatBits(value), Float};
}

ScalarValue ScalarValue::fromDouble(double value) {
    return {doubleBits(value), Double};
}

ScalarValue ScalarValue::nan() {
    return {0x7FF8000000000000, Double};
}

double ScalarValue::toDouble() const {
    if (type_ == Double) {
        return doubleOf(bits_);
    }
    if (type_ == Float) {
        return floatOf(bits_);
    }
    return isSignedType(type_) ? static_cast<double>(static_cast<std::int64_t>(bits_)) : static_cast<double>(bits_);
}

float ScalarValue::toFloat() const {
    if (type_ == Float) {
        return floatOf(bits_);
    }
    if (type_ == Double) {
        return static_cast<float>(doubleOf(bits_));
    }
    return isSignedType(type_) ? static_cast<float>(static_cast<std::int64_t>(bits_)) : static_cast<float>(bits_);
}

// --- type operations ---------------------------------------------------------

bool ScalarValue::isNaNOrNone() const {
    return type_ == None || (isFloating() && std::isnan(toDouble()));
}

void ScalarValue::makeSigned() {
    if (!isFloating() && !isAddressType(type_)) {
        type_ |= signedFlag;
    }
}

ScalarValue ScalarValue::minimumOf(std::uint32_t type) {
    const TypeLimits* limits = limitsOf(type);
    return {limits ? limits->minimum : 0, type};
}

ScalarValue ScalarValue::maximumOf(std::uint32_t type) {
    const TypeLimits* limits = limitsOf(type);
    return {limits ? limits->maximum : 0, type};
}

bool ScalarValue::fitToInteger() {
    for (const std::uint32_t type : {Int32, UInt32, Int64, UInt64}) {
        ScalarValue copy = *this;
        copy.convertTo(type);
        if (copy == *this) {
            *this = copy;
            return true;
        }
    }
    return false;
}

// --- conversion --------------------------------------------------------------

std::int64_t ScalarValue::truncatedInt64() const {
    return isFloating() ? truncatedTo<std::int64_t>(toDouble()) : static_cast<std::int64_t>(bits_);
}

std::int32_t ScalarValue::truncatedInt32() const {
    return isFloating() ? truncatedTo<std::int32_t>(toDouble()) : static_cast<std::int32_t>(bits_);
}

// From 2^63 up to 2^64 the value converts as itself; below, as the int64
// truncation's pattern (two's complement for negative values).
std::uint64_t ScalarValue::truncatedUInt64() const {
    if (!isFloating()) {
        return bits_;
    }
    const double value = toDouble();
    if (value >= twoTo63 && value < twoTo64) {
        return static_cast<std::uint64_t>(value - twoTo63) + signBit;
    }
    return bitsOf(truncatedTo<std::int64_t>(value));
}

std::uint64_t ScalarValue::convertedBits(std::uint32_t type) const {
    const unsigned width = 8 * sizeOfType(type);
    switch (type) {
        case UInt8:
        case UInt16:
        case UInt24:
        case UInt32:
            return lowBits(bitsOf(truncatedInt64()), width);
        case UInt64:
            return truncatedUInt64();
        case Int8:
        case Int16:
        case Int32:
            return signExtended(static_cast<std::uint32_t>(truncatedInt32()), width);
        case Int24: {
            // Not sign-extended from bit 23: only a negative 32-bit source
            // makes a negative int24.
            const std::int32_t source = truncatedInt32();
            const auto pattern = static_cast<std::uint32_t>(source);
            return signExtended(source < 0 ? pattern | 0xFF000000u : pattern & 0xFFFFFFu, 32);
        }
        case Int64:
            return bitsOf(truncatedInt64());
        case Bool:
            return bits_ != 0 ? 1 : 0;
        case Float:
            return floatBits(toFloat());
        case Double:
            return doubleBits(toDouble());
        case Address13bit:
        case AddressPaged:
        case AddressExtended:
            return fromEcuAddress(toEcuAddress(), sizeOfType(type)).bits_;
        default:  // None: only the type changes
            return bits_;
    }
}

void ScalarValue::convertTo(std::uint32_t type) {
    if (type == type_ || !isKnownType(type)) {
        return;
    }
    bits_ = convertedBits(type);
    type_ = type;
}

// --- ECU addresses -------------------------------------------------------------

vorncom::EcuAddress ScalarValue::toEcuAddress() const {
    const auto n = static_cast<std::uint32_t>(truncatedInt64());
    switch (sizeOfType(type_)) {
        case 2: {
            constexpr std::int16_t highestAddress = 0x7EFF;  // above: 0x7F00 | register
            if (static_cast<std::int16_t>(n) > highestAddress) {
                return {n & 0xFF, vorncom::EcuAddress::registerFlag | 1};
            }
            const std::uint8_t size = n == 0 ? 0 : (n & 0x2000) != 0 ? 2 : 1;
            return {n & 0x1FFF, size};
        }
        case 3:
            return {n & 0xFFFF, static_cast<std::uint8_t>((((n >> 21) << 3) & 0x38) | ((n >> 16) & 0x7))};
        default:
            return {n & 0xFFFFFF, static_cast<std::uint8_t>(((n >> 29) << 3) | ((n >> 24) & 0x7))};
    }
}

ScalarValue ScalarValue::fromEcuAddress(const vorncom::EcuAddress& address, std::uint32_t form) {
    switch (form) {
        case 2:
            return {vorncom::packAddress13bit(address), Address13bit};
        case 3: {
            const std::uint32_t flags = address.flags;
            const std::uint32_t packed =
                ((flags << 16) & 0x7FFFF) | (address.address & 0xFFFF) | (((flags >> 3) << 21) & 0xFFFFFF);
            return {packed, AddressPaged};
        }
        default:
            return {vorncom::packAddressExtended(address), AddressExtended};
    }
}

// --- data type numbers and byte orders ------------------------------------------

std::uint32_t ScalarValue::dataTypeCode(std::uint32_t type) {
    const auto found = std::find_if(std::begin(dataTypeNumbers), std::end(dataTypeNumbers), [type](const auto& entry) {
        return entry.dataType.type == type && !entry.dataType.alternateByteOrder;
    });
    return found == std::end(dataTypeNumbers) ? noDataTypeNumber : found->number;
}

ScalarValue::DataType ScalarValue::typeOfDataTypeCode(std::uint32_t number) {
    const auto found = std::find_if(std::begin(dataTypeNumbers), std::end(dataTypeNumbers),
                                    [number](const auto& entry) { return entry.number == number; });
    return found == std::end(dataTypeNumbers) ? DataType{} : found->dataType;
}

ScalarValue::TypedPointer ScalarValue::makeTypedPointer(std::uint32_t number, void* data) {
    return {data, typeOfDataTypeCode(number).type};
}

std::array<std::uint8_t, 8> ScalarValue::byteOrderMap(std::uint32_t order, std::uint32_t size) {
    const auto found = std::find_if(std::begin(byteOrders), std::end(byteOrders),
                                    [order](const ByteOrder& entry) { return entry.order == order; });
    const ByteOrder& byteOrder = found == std::end(byteOrders) ? storedOrder : *found;
    const std::uint32_t count = std::min<std::uint32_t>(size, 8);
    const std::uint32_t first = byteOrder.takesLastEntries ? 8 - count : 0;
    std::array<std::uint8_t, 8> map;
    map.fill(clearedByte);
    std::copy_n(byteOrder.map.begin() + first, count, map.begin());
    return map;
}

// --- arithmetic ----------------------------------------------------------------

ScalarValue ScalarValue::combine(Operation operation, const ScalarValue& a, const ScalarValue& b) {
    ScalarValue result = a;
    if (isAddressType(result.type_)) {
        result.convertTo(sizeOfType(result.type_));
    }
    if (b.type_ == Double) {
        result.convertTo(Double);
    } else if (b.type_ == Float && result.type_ != Double) {
        result.convertTo(Float);
    }
    const bool signedDivision = isSignedType(result.type_) && isSignedType(b.type_);
    const auto apply = [operation, signedDivision](auto x, auto y) -> decltype(x) {
        switch (operation) {
            case Operation::Add:
                return x + y;
            case Operation::Subtract:
                return x - y;
            case Operation::Multiply:
                return x * y;
            case Operation::Divide:
                break;
        }
        if constexpr (std::is_integral_v<decltype(x)>) {
            return integerQuotient(x, y, signedDivision);
        } else {
            return x / y;
        }
    };
    if (result.type_ == Double) {
        result.bits_ = doubleBits(apply(result.toDouble(), b.toDouble()));
    } else if (result.type_ == Float) {
        result.bits_ = floatBits(apply(result.toFloat(), b.toFloat()));
    } else {
        result.bits_ = apply(result.bits_, b.bits_);
    }
    return result;
}

ScalarValue ScalarValue::add(const ScalarValue& a, const ScalarValue& b) {
    return combine(Operation::Add, a, b);
}

ScalarValue ScalarValue::subtract(const ScalarValue& a, const ScalarValue& b) {
    return combine(Operation::Subtract, a, b);
}

ScalarValue ScalarValue::multiply(const ScalarValue& a, const ScalarValue& b) {
    return combine(Operation::Multiply, a, b);
}

ScalarValue ScalarValue::divide(const ScalarValue& a, const ScalarValue& b) {
    return combine(Operation::Divide, a, b);
}

ScalarValue ScalarValue::negated() const {
    if (type_ == Double) {
        return {bits_ ^ signBit, type_};
    }
    if (type_ == Float) {
        return {bits_ ^ 0x80000000u, type_};
    }
    const bool unsignedInteger = type_ != None && (type_ & (signedFlag | floatingFlag | addressFlag)) == 0;
    return {0 - bits_, unsignedInteger ? signedTypeOfSize(type_) : type_};
}

ScalarValue ScalarValue::abs() const {
    if (type_ == Double) {
        return {bits_ & ~signBit, type_};
    }
    if (type_ == Float) {
        return {bits_ & ~std::uint64_t{0x80000000}, type_};
    }
    if (isSignedType(type_) && (bits_ & signBit) != 0) {
        return {0 - bits_, type_};
    }
    return *this;
}

ScalarValue ScalarValue::shiftedRight(std::uint32_t count) const {
    const unsigned n = count & 63;
    if (isSignedType(type_)) {
        return {bitsOf(static_cast<std::int64_t>(bits_) >> n), type_};
    }
    return {bits_ >> n, type_};
}

ScalarValue ScalarValue::shiftedLeft(std::uint32_t count) const {
    return {bits_ << (count & 63), type_};
}

// value + steps, first saturated at the 64-bit range of the type's
// signedness, then clamped to the type's own range.
std::uint64_t ScalarValue::steppedBits(std::int64_t steps) const {
    const TypeLimits* limits = limitsOf(type_);
    const std::uint64_t minimum = limits ? limits->minimum : 0;
    const std::uint64_t maximum = limits ? limits->maximum : 0;
    if (isSignedType(type_)) {
        constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
        constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
        const auto value = static_cast<std::int64_t>(bits_);
        std::int64_t sum = 0;
        if (steps > 0 && value > highest - steps) {
            sum = highest;
        } else if (steps < 0 && value < lowest - steps) {
            sum = lowest;
        } else {
            sum = value + steps;
        }
        return bitsOf(std::clamp(sum, static_cast<std::int64_t>(minimum), static_cast<std::int64_t>(maximum)));
    }
    const std::uint64_t magnitude = steps < 0 ? 0 - bitsOf(steps) : bitsOf(steps);
    std::uint64_t sum = 0;
    if (steps < 0) {
        sum = magnitude > bits_ ? 0 : bits_ - magnitude;
    } else {
        sum = magnitude > ~bits_ ? ~std::uint64_t{0} : bits_ + magnitude;
    }
    return std::clamp(sum, minimum, maximum);
}

ScalarValue ScalarValue::stepped(std::int64_t steps) const {
    if (steps == 0 || isAddressType(type_)) {
        return *this;
    }
    if (type_ == Double) {
        const double value = toDouble();
        return fromDouble(value + value / 100 * static_cast<double>(steps));
    }
    if (type_ == Float) {
        const float value = toFloat();
        return fromFloat(value + value / 100 * static_cast<float>(steps));
    }
    return {steppedBits(steps), type_};
}

// --- comparison ----------------------------------------------------------------

bool operator==(const ScalarValue& a, const ScalarValue& b) {
    if (a.type_ == b.type_) {
        return a.isFloating() ? a.toDouble() == b.toDouble() : a.bits_ == b.bits_;
    }
    if (ScalarValue::isAddressType(a.type_)) {
        return a.toEcuAddress() == b.toEcuAddress();
    }
    if (a.isFloating() || b.isFloating()) {
        return a.toDouble() == b.toDouble();
    }
    return a.bits_ == b.bits_;
}

// Mixed signedness compares the numbers: an unsigned value from 2^63 up is
// above every signed one.
bool operator<(const ScalarValue& a, const ScalarValue& b) {
    if (a.isFloating() || b.isFloating()) {
        return a.toDouble() < b.toDouble();
    }
    const bool aSigned = ScalarValue::isSignedType(a.type_);
    const bool bSigned = ScalarValue::isSignedType(b.type_);
    const auto aValue = static_cast<std::int64_t>(a.bits_);
    const auto bValue = static_cast<std::int64_t>(b.bits_);
    if (aSigned == bSigned) {
        return aSigned ? aValue < bValue : a.bits_ < b.bits_;
    }
    if (aSigned) {
        return b.bits_ >= signBit || aValue < bValue;
    }
    return a.bits_ < signBit && aValue < bValue;
}

// --- interpolation -------------------------------------------------------------

ScalarValue ScalarValue::interpolate(const ScalarValue& a, const ScalarValue& b, double t) {
    if (!needsIntegerPath(a, b)) {
        const double from = a.toDouble();
        const double to = b.toDouble();
        if (to > largeDouble) {
            return fromDouble(((to / 1000 - from / 1000) * t + from / 1000) * 1000);
        }
        return fromDouble((to - from) * t + from);
    }
    const bool isSigned = isSignedType(a.type_) || isSignedType(b.type_);
    std::uint64_t base = a.bits_;
    std::uint64_t end = b.bits_;
    if (differenceOf(end, base, isSigned).negative) {
        std::swap(base, end);
        t = 1 - t;
    }
    // The span's 32-bit halves times t in 32.32 fixed point: exact where a
    // double would round 64-bit values.
    const std::uint64_t span = end - base;
    const std::uint64_t factor = bitsOf(truncatedTo<std::int64_t>(t * twoTo32));
    const std::uint64_t result = base + ((factor * (span & 0xFFFFFFFF)) >> 32) + factor * (span >> 32);
    return {result, isSigned ? Int64 : UInt64};
}

double ScalarValue::fraction(const ScalarValue& v, const ScalarValue& a, const ScalarValue& b) {
    if (!needsIntegerPath(a, b)) {
        double value = v.toDouble();
        double from = a.toDouble();
        double to = b.toDouble();
        if (to > largeDouble) {
            value /= 1000;
            from /= 1000;
            to /= 1000;
        }
        const double span = to - from;
        return span == 0 ? 0 : (value - from) / span;
    }
    const bool isSigned = isSignedType(v.type_) || isSignedType(b.type_);
    std::uint64_t value = isSigned ? bitsOf(v.truncatedInt64()) : v.truncatedUInt64();
    std::uint64_t from = a.bits_;
    std::uint64_t to = b.bits_;
    constexpr std::int64_t quarter = std::int64_t{1} << 62;
    if (isSigned && static_cast<std::int64_t>(from) <= -quarter && static_cast<std::int64_t>(to) > quarter - 2) {
        for (std::uint64_t* x : {&value, &from, &to}) {
            *x = bitsOf(static_cast<std::int64_t>(*x) / 2);
        }
    }
    const Difference offset = differenceOf(value, from, isSigned);
    const Difference span = differenceOf(to, from, isSigned);
    if (span.magnitude == 0) {
        return 0;
    }
    // Both differences lose their low 12 bits alike, as older files' values
    // were computed.
    constexpr std::uint64_t wideSpan = std::uint64_t{1} << 52;
    const std::uint64_t divisor = !span.negative && span.magnitude >= wideSpan ? 4096 : 1;
    return offset.toDouble(divisor) / span.toDouble(divisor);
}

// --- text ----------------------------------------------------------------------

String ScalarValue::toString(int base) const {
    if (base == 10) {
        return isSignedType(type_) ? String::number(static_cast<std::int64_t>(bits_)) : String::number(bits_);
    }
    const auto found = std::find_if(std::begin(paddedBases), std::end(paddedBases),
                                    [base](const PaddedBase& entry) { return entry.base == base; });
    if (found == std::end(paddedBases)) {
        return {};
    }
    String digits = String::number(bits_, base);
    const auto width = static_cast<int>(found->digitsPerByte * sizeOfType(type_));
    if (static_cast<int>(digits.length()) < width) {
        digits.pad(width, u'0');
    }
    return found->prefix + digits;
}

String ScalarValue::toText() const {
    constexpr int defaultPrecision = -1;
    return toTextFormatted('f', defaultPrecision);
}

String ScalarValue::toTextFormatted(char conversion, int precision) const {
    if (!isFloating()) {
        return toString(10);
    }
    String text;
    String::formatDouble(toDouble(), conversion, precision, text);
    return text;
}

ScalarValue ScalarValue::fromText(const String& text) {
    if (text.isEmpty()) {
        return {};
    }
    bool ok = false;
    if (text[0] == u'@') {
        std::uint32_t type = None;
        if (!typeOfPrefix(text, type)) {
            return {};
        }
        const std::uint64_t bits = readBitsOfType(text.mid(4), type, ok);
        return ok ? ScalarValue(bits, type) : ScalarValue();
    }
    int base = 0;
    const String digits = detectNumberBase(text, base);
    if (base == 16 || base == 2) {
        const std::uint64_t value = stringToUInt64(digits, &ok, base);
        if (!ok) {
            return {};
        }
        return {value, value <= 0xFFFFFFFF ? UInt32 : UInt64};
    }
    const double value = stringToDouble(text, &ok);
    if (!ok) {
        return {};
    }
    // Integers from 2^48 on are kept whole rather than rounded to a double.
    constexpr std::uint64_t wholeFrom = std::uint64_t{1} << 48;
    bool whole = false;
    if (value < 0) {
        const std::int64_t integer = stringToInt64(text, &whole, 10);
        if (whole && integer <= -static_cast<std::int64_t>(wholeFrom)) {
            return fromInt64(integer);
        }
    } else {
        const std::uint64_t integer = stringToUInt64(text, &whole, 10);
        if (whole && integer >= wholeFrom) {
            return fromUInt64(integer);
        }
    }
    return fromDouble(value);
}

}  // namespace vorn
