#include "vorn/base/vorn_hex.h"

namespace vorn {
namespace {

constexpr char lowerDigits[] = "0123456789abcdef";
constexpr char upperDigits[] = "0123456789ABCDEF";

void toHex(const unsigned char* bytes, std::size_t count, char* out, const char* digits) {
    for (std::size_t i = 0; i < count; ++i) {
        *out++ = digits[bytes[i] >> 4];
        *out++ = digits[bytes[i] & 0x0F];
    }
    *out = '\0';
}

}  // namespace

char hexDigit(unsigned value) {
    return lowerDigits[value & 0x0F];
}

bool isHexDigit(char32_t c) {
    unsigned ignored = 0;
    return hexDigitValueChecked(c, ignored);
}

bool hexDigitValueChecked(char32_t c, unsigned& value) {
    if (c >= U'0' && c <= U'9') {
        value = c - U'0';
    } else if (c >= U'A' && c <= U'F') {
        value = c - U'A' + 10;
    } else if (c >= U'a' && c <= U'f') {
        value = c - U'a' + 10;
    } else {
        return false;
    }
    return true;
}

unsigned hexDigitValue(char32_t c) {
    unsigned value = 0;
    return hexDigitValueChecked(c, value) ? value : 0;
}

unsigned char hexPairToByte(char32_t high, char32_t low) {
    return static_cast<unsigned char>(hexDigitValue(high) * 16 + hexDigitValue(low));
}

bool hexPairToByteChecked(char32_t high, char32_t low, unsigned char& byte) {
    unsigned h = 0, l = 0;
    if (!hexDigitValueChecked(high, h) || !hexDigitValueChecked(low, l)) {
        return false;
    }
    byte = static_cast<unsigned char>(h * 16 + l);
    return true;
}

void toHexLower(const unsigned char* bytes, std::size_t count, char* out) {
    toHex(bytes, count, out, lowerDigits);
}

void toHexUpper(const unsigned char* bytes, std::size_t count, char* out) {
    toHex(bytes, count, out, upperDigits);
}

std::string toHexLowerString(const unsigned char* bytes, std::size_t count) {
    std::string out(2 * count + 1, '\0');
    toHexLower(bytes, count, out.data());
    out.pop_back();
    return out;
}

std::string byteToHexUpper(unsigned char byte) {
    return {upperDigits[byte >> 4], upperDigits[byte & 0x0F]};
}

String bytesToHexUpper(const unsigned char* bytes, std::size_t count) {
    std::string digits(2 * count + 1, '\0');
    toHexUpper(bytes, count, digits.data());
    digits.pop_back();
    return String::fromAnsi(digits.c_str(), static_cast<int>(digits.size()));
}

String digestToHex(const unsigned char (&digest)[20]) {
    return bytesToHexUpper(digest, sizeof digest);
}

}  // namespace vorn
