#pragma once

#include <cstddef>
#include <string>

#include "vorn/base/vorn_string.h"

namespace vorn {

// Characters are taken as code points, so narrow and UTF-16 text both fit.
bool isHexDigit(char32_t c);
// 0..15, or 0 for a character that is not a hexadecimal digit.
unsigned hexDigitValue(char32_t c);
bool hexDigitValueChecked(char32_t c, unsigned& value);
// high × 16 + low, non-digits counting as 0.
unsigned char hexPairToByte(char32_t high, char32_t low);
bool hexPairToByteChecked(char32_t high, char32_t low, unsigned char& byte);

// The lower-case digit of the low four bits of value.
char hexDigit(unsigned value);

// Two digits per byte, high nibble first, then a NUL: out holds 2 × count + 1.
void toHexLower(const unsigned char* bytes, std::size_t count, char* out);
void toHexUpper(const unsigned char* bytes, std::size_t count, char* out);
std::string toHexLowerString(const unsigned char* bytes, std::size_t count);
std::string byteToHexUpper(unsigned char byte);
// The 40 upper-case digits of a SHA-1 digest.
String digestToHex(const unsigned char (&digest)[20]);
// Upper-case digits of any byte run as a String.
String bytesToHexUpper(const unsigned char* bytes, std::size_t count);

}  // namespace vorn
