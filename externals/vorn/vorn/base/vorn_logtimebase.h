#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

// A rational number num/den of signed 64-bit parts.
struct Rational {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    friend bool operator==(const Rational&, const Rational&) = default;
};

// Product in lowest terms; a zero numerator gives 0/1. Throws
// std::overflow_error when the reduced product does not fit.
Rational multiply(const Rational& a, const Rational& b);

// The time base of a log-data source: two rationals read from the store.
struct LogTimeBase {
    Rational first{1, 1};
    Rational second{0, 1};

    // Value ids of the four parts in the store item.
    static constexpr std::uint32_t firstNumeratorId = 13508;
    static constexpr std::uint32_t firstDenominatorId = 13509;
    static constexpr std::uint32_t secondNumeratorId = 13510;
    static constexpr std::uint32_t secondDenominatorId = 13511;

    // Reads the four values through valueOf (the bytes of a value id, empty
    // when missing); a value that is not exactly 8 bytes keeps its default.
    static LogTimeBase read(const std::function<std::vector<std::uint8_t>(std::uint32_t)>& valueOf);

    // Both rationals times 1,000,000,000.
    LogTimeBase toNanoseconds() const;
};

}  // namespace vorn
