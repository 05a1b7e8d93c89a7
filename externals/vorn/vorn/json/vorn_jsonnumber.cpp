#include "vorn/json/vorn_jsonnumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "vorn/base/vorn_exception.h"

namespace vorn {

namespace {

[[noreturn]] void unhandledKind() {
    throw std::logic_error("JsonNumber: Unhandled type");
}

[[noreturn]] void castFailed(const char* signature) {
    throw narrow_cast_error(std::string(signature) + " failed");
}

// Integer targets from a double: truncated toward zero, then kept modulo the
// target's width, as the cast of the 32-bit tool chain does; the round trip
// decides.
template <class T>
T integerFromDouble(double value, const char* signature) {
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (!(value > -limit && value < limit)) {
        castFailed(signature);
    }
    const auto result = static_cast<T>(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    if (static_cast<double>(result) != value) {
        castFailed(signature);
    }
    return result;
}

// Unsigned targets (bool among them) from integers: the value must lie in
// the target's range.
template <class T, class S>
T integerFromInteger(S value, const char* signature) {
    bool fits = true;
    if constexpr (std::is_signed_v<S>) {
        fits = value >= 0;
    }
    if (!fits || static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
        castFailed(signature);
    }
    return static_cast<T>(value);
}

// The casts' signatures, as the system's messages spell them.
struct CastNames {
    const char* fromDouble;
    const char* fromSigned;
    const char* fromUnsigned;
};

template <class T>
T narrowed(const JsonNumber& number, const CastNames& names) {
    switch (number.kind()) {
        case JsonNumber::Kind::Double:
            return integerFromDouble<T>(number.asDouble(), names.fromDouble);
        case JsonNumber::Kind::Int64:
            return integerFromInteger<T>(number.asInt64(), names.fromSigned);
        case JsonNumber::Kind::UInt64:
            return integerFromInteger<T>(number.asUInt64(), names.fromUnsigned);
    }
    unhandledKind();
}

}  // namespace

void JsonNumber::toDouble(double& out) const {
    switch (kind_) {
        case Kind::Double:
            if (std::isnan(double_)) {
                castFailed("double __cdecl vorn::narrow_cast<double,double>(double)");
            }
            out = double_;
            return;
        case Kind::Int64: {
            const auto value = static_cast<double>(int64_);
            // 2^63 itself does not convert back.
            if (value >= 9223372036854775808.0 || static_cast<std::int64_t>(value) != int64_) {
                castFailed("double __cdecl vorn::narrow_cast<double,__int64>(__int64)");
            }
            out = value;
            return;
        }
        case Kind::UInt64:
            out = static_cast<double>(uint64_);
            return;
    }
    unhandledKind();
}

void JsonNumber::toUInt32(std::uint32_t& out) const {
    out = narrowed<std::uint32_t>(
        *this, {"unsigned int __cdecl vorn::narrow_cast<unsigned int,double>(double)",
                "unsigned int __cdecl vorn::narrow_cast<unsigned int,__int64>(__int64)",
                "unsigned int __cdecl vorn::narrow_cast<unsigned int,unsigned __int64>(unsigned __int64)"});
}

template <>
void JsonNumber::get<std::uint16_t>(std::uint16_t& out) const {
    out = narrowed<std::uint16_t>(
        *this, {"unsigned short __cdecl vorn::narrow_cast<unsigned short,double>(double)",
                "unsigned short __cdecl vorn::narrow_cast<unsigned short,__int64>(__int64)",
                "unsigned short __cdecl vorn::narrow_cast<unsigned short,unsigned __int64>(unsigned __int64)"});
}

// Exactly 0 or 1.
template <>
void JsonNumber::get<bool>(bool& out) const {
    out = narrowed<bool>(*this, {"bool __cdecl vorn::narrow_cast<bool,double>(double)",
                                 "bool __cdecl vorn::narrow_cast<bool,__int64>(__int64)",
                                 "bool __cdecl vorn::narrow_cast<bool,unsigned __int64>(unsigned __int64)"});
}

void JsonNumber::appendText(std::string& out) const {
    // Sized for the longest fixed text of a double (309 digits, sign, six decimals).
    char buffer[400];
    std::to_chars_result result{};
    switch (kind_) {
        case Kind::Double: {
            const bool whole = std::isfinite(double_) && double_ == std::trunc(double_);
            result = std::to_chars(buffer, buffer + sizeof buffer, double_, std::chars_format::fixed, whole ? 0 : 6);
            break;
        }
        case Kind::Int64:
            result = std::to_chars(buffer, buffer + sizeof buffer, int64_);
            break;
        case Kind::UInt64:
            result = std::to_chars(buffer, buffer + sizeof buffer, uint64_);
            break;
        default:
            unhandledKind();
    }
    out.append(buffer, result.ptr);
}

std::string JsonNumber::text() const {
    std::string out;
    appendText(out);
    return out;
}

bool operator==(const JsonNumber& a, const JsonNumber& b) {
    if (a.kind_ != b.kind_) {
        return false;
    }
    switch (a.kind_) {
        case JsonNumber::Kind::Double:
            return a.double_ == b.double_;
        case JsonNumber::Kind::Int64:
            return a.int64_ == b.int64_;
        case JsonNumber::Kind::UInt64:
            return a.uint64_ == b.uint64_;
    }
    unhandledKind();
}

}  // namespace vorn
