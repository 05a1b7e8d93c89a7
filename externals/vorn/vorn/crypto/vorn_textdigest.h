#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vorn/base/vorn_string.h"

namespace vorn {

// GOST R 34.11-94 with the test parameter set and a zero starting hash: the
// digest that names an object by its text (the text's UTF-16 units in memory
// order). 256-bit numbers are 8 words, least significant first.
struct TextDigestContext {
    std::array<std::uint32_t, 8> hash;
    std::array<std::uint32_t, 8> sum;   // of all message blocks
    std::array<std::uint32_t, 8> bits;  // the message length
    std::array<std::uint8_t, 32> partial;
    std::size_t partialSize;
};

inline constexpr std::size_t textDigestSize = 32;

// Zeroes the context; the first one made builds the substitution tables.
void digestInit(TextDigestContext& context);
void digestUpdate(TextDigestContext& context, const void* bytes, std::size_t length);
// The hash words, each least significant byte first.
void digestFinal(TextDigestContext& context, std::uint8_t (&digest)[textDigestSize]);
// The 8 words of a digest in upper-case hexadecimal without leading zeros,
// joined by single spaces.
String digestText(const std::uint8_t (&digest)[textDigestSize]);

}  // namespace vorn
