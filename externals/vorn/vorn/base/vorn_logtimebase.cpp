#include "vorn/base/vorn_logtimebase.h"

#include <numeric>
#include <stdexcept>

namespace vorn {
namespace {

std::int64_t checkedProduct(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        throw std::overflow_error("rational product out of range");
    }
    return product;
}

// A stored value of exactly 8 bytes, little-endian, or the default.
std::int64_t valueOr(const std::vector<std::uint8_t>& bytes, std::int64_t fallback) {
    if (bytes.size() != 8) {
        return fallback;
    }
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | bytes[static_cast<std::size_t>(i)];
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace

Rational multiply(const Rational& a, const Rational& b) {
    if (a.numerator == 0 || b.numerator == 0) {
        return {0, 1};
    }
    // Cross-reduce first so that the products stay small.
    const std::int64_t g1 = std::gcd(a.numerator, b.denominator);
    const std::int64_t g2 = std::gcd(b.numerator, a.denominator);
    Rational result{checkedProduct(a.numerator / g1, b.numerator / g2),
                    checkedProduct(a.denominator / g2, b.denominator / g1)};
    const std::int64_t g = std::gcd(result.numerator, result.denominator);
    result.numerator /= g;
    result.denominator /= g;
    if (result.denominator < 0) {
        result.numerator = -result.numerator;
        result.denominator = -result.denominator;
    }
    return result;
}

LogTimeBase LogTimeBase::read(const std::function<std::vector<std::uint8_t>(std::uint32_t)>& valueOf) {
    LogTimeBase base;
    base.first.numerator = valueOr(valueOf(firstNumeratorId), 1);
    base.first.denominator = valueOr(valueOf(firstDenominatorId), 1);
    base.second.numerator = valueOr(valueOf(secondNumeratorId), 0);
    base.second.denominator = valueOr(valueOf(secondDenominatorId), 1);
    return base;
}

LogTimeBase LogTimeBase::toNanoseconds() const {
    const Rational nano{1'000'000'000, 1};
    return {multiply(first, nano), multiply(second, nano)};
}

}  // namespace vorn
