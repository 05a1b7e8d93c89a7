#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "vorn/base/vorn_string.h"

namespace vorn {

// Writes 16 bytes in memory order as 32 upper-case hexadecimal digits and a
// terminating zero.
void bytes16ToHex(const std::uint8_t (&bytes)[16], char (&out)[33]) noexcept;

// A 16-byte identifier in the GUID memory layout: a 32-bit and two 16-bit
// fields stored little-endian, then eight bytes (see docs/architecture.md).
class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The nil UUID.
    Uuid() noexcept = default;
    // A fresh UUID when bit 0 of flags is set, else nil.
    explicit Uuid(std::uint32_t flags);
    explicit Uuid(const Bytes& bytes) noexcept : bytes_(bytes) {}

    // Fills this with a fresh random (version 4) UUID; false when the system
    // gave no random bytes.
    bool create();

    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case, the first three
    // groups being the fields as numbers.
    String toString() const;
    std::string toStdString() const;
    String toBracedString() const;

    // The 36-character text form without braces; otherwise throws
    // Exception "Could not create UUID".
    static Uuid fromString(std::string_view text);
    static bool tryParse(std::string_view text, Uuid& out);

    // 32 hexadecimal digits of the bytes in memory order; other lengths throw
    // Exception "Invalid packed uuid string". Non-digits count as 0.
    static Uuid fromPackedString(std::string_view text);
    static Uuid fromHexDigits(const char* digits);
    std::string toPackedString() const;
    // Assigns the packed form of a fresh UUID.
    static void newPackedString(std::string& out);
    static void newHexString(std::string& out);

    bool isNil() const noexcept { return bytes_ == Bytes{}; }
    const Bytes& bytes() const noexcept { return bytes_; }

    friend bool operator==(const Uuid&, const Uuid&) = default;
    friend std::strong_ordering operator<=>(const Uuid&, const Uuid&) = default;

private:
    Bytes bytes_{};
};

}  // namespace vorn
