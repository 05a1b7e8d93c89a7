#include "vorn/crypto/vorn_base64.h"

#include <array>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"

namespace vorn {
namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t invalid = 0xFF;

constexpr std::array<std::uint8_t, 256> makeReverse() {
    std::array<std::uint8_t, 256> reverse{};
    reverse.fill(invalid);
    for (std::uint8_t i = 0; i < 64; ++i) {
        reverse[static_cast<unsigned char>(alphabet[i])] = i;
    }
    return reverse;
}

constexpr auto reverse = makeReverse();

std::size_t encodedLength(std::size_t count) {
    return (count + 2) / 3 * 4;
}

void encodeInto(const char* data, std::size_t count, char* out) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < count; i += 3, out += 4) {
        const std::size_t left = count - i;
        const std::uint32_t bits =
            std::uint32_t{in[i]} << 16 | (left > 1 ? std::uint32_t{in[i + 1]} << 8 : 0) | (left > 2 ? in[i + 2] : 0u);
        out[0] = alphabet[bits >> 18];
        out[1] = alphabet[(bits >> 12) & 63];
        out[2] = left > 1 ? alphabet[(bits >> 6) & 63] : '=';
        out[3] = left > 2 ? alphabet[bits & 63] : '=';
    }
}

// Decodes the whole groups of text into out; returns the bytes written.
template <class Byte>
std::size_t decodeInto(const char* text, std::size_t length, Byte* out, std::size_t& written) {
    written = 0;
    for (std::size_t i = 0; i + 4 <= length; i += 4) {
        const char group[4] = {text[i], text[i + 1], text[i + 2], text[i + 3]};
        std::uint8_t bytes[3];
        const std::size_t n = detail::base64DecodeGroup(group, bytes);
        for (std::size_t k = 0; k < n; ++k) {
            out[written++] = static_cast<Byte>(bytes[k]);
        }
    }
    return written;
}

template <class Byte>
void decodeVector(const char* text, std::size_t length, std::vector<Byte>& out) {
    out.resize(length / 4 * 3);
    std::size_t written = 0;
    try {
        decodeInto(text, length, out.data(), written);
    } catch (...) {
        out.resize(written);
        throw;
    }
    out.resize(written);
}

}  // namespace

std::size_t detail::base64DecodeGroup(const char (&group)[4], std::uint8_t (&out)[3]) {
    const bool fourthPad = group[3] == '=';
    const bool thirdPad = fourthPad && group[2] == '=';
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        const bool pad = (i == 3 && fourthPad) || (i == 2 && thirdPad);
        const std::uint8_t value = pad ? 0 : reverse[static_cast<unsigned char>(group[i])];
        if (value == invalid) {
            throw Exception(tr("bad Base64 sequence"));
        }
        bits = bits << 6 | value;
    }
    out[0] = static_cast<std::uint8_t>(bits >> 16);
    out[1] = static_cast<std::uint8_t>(bits >> 8);
    out[2] = static_cast<std::uint8_t>(bits);
    return thirdPad ? 1 : (fourthPad ? 2 : 3);
}

std::string base64Encode(const char* data, std::size_t count) {
    std::string text(encodedLength(count), '\0');
    encodeInto(data, count, text.data());
    return text;
}

String base64EncodeString(const char* data, std::size_t count) {
    return String(base64Encode(data, count).c_str());
}

void base64Encode(const char* data, std::size_t count, std::vector<char>& out) {
    out.resize(encodedLength(count));
    encodeInto(data, count, out.data());
}

void base64Decode(const char* text, std::size_t length, std::vector<std::uint8_t>& out) {
    decodeVector(text, length, out);
}

void base64Decode(const char* text, std::size_t length, std::vector<char>& out) {
    decodeVector(text, length, out);
}

void base64Decode(const String& text, std::vector<std::uint8_t>& out) {
    const std::string narrow = toAnsi(text);
    decodeVector(narrow.data(), narrow.size(), out);
}

}  // namespace vorn
