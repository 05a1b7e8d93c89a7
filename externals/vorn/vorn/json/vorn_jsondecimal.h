#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// The exact conversion of short decimal numbers to doubles that the JSON
// readers take before the general one (std::from_chars), which is several
// times slower. Both give the correctly rounded double, so they agree.
namespace vorn::jsondecimal {

// Decimal digits whose integer always fits 64 bits.
inline constexpr int maxDigits = 19;

// The powers of ten a double holds exactly, and those the 64-bit mantissa of
// the x87 extended format holds exactly.
inline constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr long double exactExtendedPowers[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

template <class T, std::size_t count>
bool inRange(int scale, const T (&)[count]) {
    return scale > -static_cast<int>(count) && scale < static_cast<int>(count);
}

// digits × 10^scale, correctly rounded, when one multiplication or division
// of exact operands gives it; false when the number is beyond this path.
inline bool exactValue(std::uint64_t digits, int scale, bool negative, double& value) {
    if (digits <= (std::uint64_t{1} << 53) && inRange(scale, exactPowers)) {
        // One rounding of the exact result.
        const auto exact = static_cast<double>(digits);
        value = scale < 0 ? exact / exactPowers[-scale] : exact * exactPowers[scale];
    } else if constexpr (std::numeric_limits<long double>::digits == 64) {
        if (!inRange(scale, exactExtendedPowers)) {
            return false;
        }
        // Rounded once to the 64-bit mantissa, then to the 53 bits of a
        // double. The second rounding can only go wrong when the first
        // landed on a point halfway between two doubles: the eleven bits
        // below the double's are then 10000000000, and the number is left to
        // the general conversion.
        const auto exact = static_cast<long double>(digits);
        const long double rounded =
            scale < 0 ? exact / exactExtendedPowers[-scale] : exact * exactExtendedPowers[scale];
        std::uint64_t mantissa = 0;
        std::memcpy(&mantissa, &rounded, sizeof mantissa);
        if ((mantissa & 0x7FF) == 0x400) {
            return false;
        }
        value = static_cast<double>(rounded);
    } else {
        return false;
    }
    value = negative ? -value : value;
    return true;
}

}  // namespace vorn::jsondecimal
