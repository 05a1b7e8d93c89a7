#pragma once

#include <cstdint>
#include <ios>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"

namespace vorn {

// The failure of every text-to-value conversion.
class BadStringConversion : public Exception {
public:
    using Exception::Exception;

    // "Converting: \"%1\" to type: %2"
    static BadStringConversion converting(const String& text, const char* typeName);
    // "Unknown base (%1) for conversion of \"%2\""
    static BadStringConversion unknownBase(int base, const String& text);
};

// Base markers: "b"/"0b" + binary digit, "$", "0x"/"0X", a trailing "h", and
// a leading digit or "-" for decimal. Returns the digits without their
// marker and sets base to 2, 10 or 16, or to 0 (with no digits) when none fits.
String detectNumberBase(const String& text, int& base);
int numberBase(const String& text);

// Integer parsers. base: -1 picks the base from the text's marker; 2, 8, 10
// or 16. With ok they never throw and report there; without it failures
// throw BadStringConversion. An empty text gives 0 and leaves ok untouched.
std::int32_t stringToInt32(const String& text, bool* ok = nullptr, int base = 10);
std::uint32_t stringToUInt32(const String& text, bool* ok = nullptr, int base = 10);
std::int64_t stringToInt64(const String& text, bool* ok = nullptr, int base = 10);
std::uint64_t stringToUInt64(const String& text, bool* ok = nullptr, int base = 10);

// "0" or "1".
bool stringToBoolDigit(const String& text, bool* ok = nullptr);
// The words true/t/yes/y and false/f/no/n, then a digit, then any integer.
bool stringToBool(const String& text, bool* ok = nullptr);
// Decimal text in the classic locale; characters after the number are ignored.
float stringToFloat(const String& text, bool* ok = nullptr);
double stringToDouble(const String& text, bool* ok = nullptr);

// strtoull over at most the first 63 bytes of [begin, end); base 0 picks 16
// for a leading "0x" and 10 otherwise. ok tells whether anything was read.
std::uint64_t stringToUInt64Base(const char* begin, const char* end, int base, bool* ok = nullptr);

// Removes trailing zeros after the decimal point, then a trailing point.
void trimDecimalZeros(String& text);

// The decimal point of the stream's locale, read on the first call and kept.
char16_t decimalPointOf(const std::ios_base& stream);

}  // namespace vorn
