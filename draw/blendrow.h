#pragma once

#include <cstdint>

namespace draw {

// Loops over one row of premultiplied pixels (alpha last), four pixels at a
// time where the processor has SSE2. Each gives byte for byte what the
// one-pixel rules of "draw/blendpixel.h" give.

// Writes word, four bytes already in memory order, into count pixels.
void fillRow(std::uint8_t* out, int count, std::uint32_t word);

// Lays top (premultiplied bytes in memory order) whose alpha is alpha over
// count pixels.
void blendColourRow(std::uint8_t* out, int count, std::uint32_t top, std::uint8_t alpha);

// Lays count pixels of in over those of out; a colour byte of in above its
// alpha counts as the alpha. in and out may be the same pixels but must not
// otherwise overlap.
void blendPremultipliedRow(const std::uint8_t* in, std::uint8_t* out, int count);

}  // namespace draw
