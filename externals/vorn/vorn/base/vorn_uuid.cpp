#include "vorn/base/vorn_uuid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_hex.h"
#include "vorn/base/vorn_tr.h"

namespace vorn {
namespace {

// Text form groups: byte ranges of the GUID layout and whether the group is
// a little-endian number (the three fields) or bytes in memory order.
struct Group {
    int first;
    int count;
    bool littleEndian;
};
constexpr Group groups[] = {{0, 4, true}, {4, 2, true}, {6, 2, true}, {8, 2, false}, {10, 6, false}};
constexpr std::size_t textLength = 36;

}  // namespace

void bytes16ToHex(const std::uint8_t (&bytes)[16], char (&out)[33]) noexcept {
    toHexUpper(bytes, 16, out);
    out[32] = '\0';
}

Uuid::Uuid(std::uint32_t flags) {
    if ((flags & 1u) != 0) {
        create();
    }
}

bool Uuid::create() {
    Bytes fresh;
    std::size_t filled = 0;
    while (filled < fresh.size()) {
        const ssize_t got = getrandom(fresh.data() + filled, fresh.size() - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (errno != EINTR) {
            return false;
        }
    }
    fresh[7] = static_cast<std::uint8_t>((fresh[7] & 0x0F) | 0x40);  // version 4: high nibble of the third field
    fresh[8] = static_cast<std::uint8_t>((fresh[8] & 0x3F) | 0x80);  // the standard variant
    bytes_ = fresh;
    return true;
}

std::string Uuid::toStdString() const {
    std::string text;
    text.reserve(textLength);
    for (const Group& g : groups) {
        std::uint8_t field[6];
        for (int i = 0; i < g.count; ++i) {
            field[i] = bytes_[static_cast<std::size_t>(g.littleEndian ? g.first + g.count - 1 - i : g.first + i)];
        }
        char digits[2 * sizeof field + 1];
        toHexLower(field, static_cast<std::size_t>(g.count), digits);
        if (!text.empty()) {
            text += '-';
        }
        text += digits;
    }
    return text;
}

String Uuid::toString() const {
    return String(toStdString().c_str());
}

String Uuid::toBracedString() const {
    return String("{") + toString() + String("}");
}

bool Uuid::tryParse(std::string_view text, Uuid& out) {
    if (text.size() != textLength) {
        return false;
    }
    Bytes parsed{};
    std::size_t at = 0;
    for (const Group& g : groups) {
        if (at != 0 && text[at++] != '-') {
            return false;
        }
        for (int i = 0; i < g.count; ++i, at += 2) {
            std::uint8_t byte = 0;
            if (!hexPairToByteChecked(static_cast<unsigned char>(text[at]), static_cast<unsigned char>(text[at + 1]),
                                      byte)) {
                return false;
            }
            parsed[static_cast<std::size_t>(g.littleEndian ? g.first + g.count - 1 - i : g.first + i)] = byte;
        }
    }
    out = Uuid(parsed);
    return true;
}

Uuid Uuid::fromString(std::string_view text) {
    Uuid result;
    if (!tryParse(text, result)) {
        throw Exception(tr("Could not create UUID"));
    }
    return result;
}

Uuid Uuid::fromHexDigits(const char* digits) {
    Bytes parsed;
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        parsed[i] = static_cast<std::uint8_t>(hexDigitValue(static_cast<unsigned char>(digits[2 * i])) << 4 |
                                              hexDigitValue(static_cast<unsigned char>(digits[2 * i + 1])));
    }
    return Uuid(parsed);
}

Uuid Uuid::fromPackedString(std::string_view text) {
    if (text.size() != 32) {
        throw Exception(tr("Invalid packed uuid string"));
    }
    return fromHexDigits(text.data());
}

std::string Uuid::toPackedString() const {
    std::uint8_t raw[16];
    std::copy(bytes_.begin(), bytes_.end(), raw);
    char text[33];
    bytes16ToHex(raw, text);
    return text;
}

void Uuid::newPackedString(std::string& out) {
    out = Uuid(1).toPackedString();
}

void Uuid::newHexString(std::string& out) {
    newPackedString(out);
}

}  // namespace vorn
