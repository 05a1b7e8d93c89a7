#pragma once

#include <cstdint>
#include <string>

namespace vorn {

// The number of a JSON value: a double, a signed or an unsigned 64-bit
// integer, whichever the reader chose. The typed reads go through a
// verifying cast: the value must survive the conversion unchanged, else
// narrow_cast_error names the cast. A failed read leaves the target as it was.
class JsonNumber {
public:
    enum class Kind : std::int32_t { Double = 0, Int64 = 1, UInt64 = 2 };

    JsonNumber() = default;
    explicit JsonNumber(double value) : kind_(Kind::Double), double_(value) {}
    explicit JsonNumber(std::int64_t value) : kind_(Kind::Int64), int64_(value) {}
    explicit JsonNumber(std::uint64_t value) : kind_(Kind::UInt64), uint64_(value) {}

    Kind kind() const { return kind_; }
    double asDouble() const { return double_; }
    std::int64_t asInt64() const { return int64_; }
    std::uint64_t asUInt64() const { return uint64_; }

    void toDouble(double& out) const;
    void toUInt32(std::uint32_t& out) const;

    // The typed getters: std::uint16_t, and bool (exactly 0 or 1).
    template <class T>
    void get(T& out) const;

    // Integers in decimal; a double without decimals when it is whole,
    // else with six ("%.f" / "%f" in the classic locale).
    std::string text() const;
    void appendText(std::string& out) const;

    friend bool operator==(const JsonNumber& a, const JsonNumber& b);

private:
    Kind kind_ = Kind::Double;
    union {
        double double_ = 0.0;
        std::int64_t int64_;
        std::uint64_t uint64_;
    };
};

template <>
void JsonNumber::get<std::uint16_t>(std::uint16_t& out) const;
template <>
void JsonNumber::get<bool>(bool& out) const;

}  // namespace vorn
