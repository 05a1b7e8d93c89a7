#pragma once

#include "draw/pixelbuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace draw {

// Source-over in premultiplied pixels is the same rule for all four bytes:
// result = top + below * (255 - top alpha) / 255, which never exceeds 255
// while each colour byte of top is at most its alpha.

// multiply(byte, factor) on the four bytes of a word at once, two per 16-bit lane.
inline std::uint32_t scaleBytes(std::uint32_t word, unsigned factor) {
    constexpr std::uint32_t kLanes = 0x00FF00FFu;
    std::uint32_t low = (word & kLanes) * factor + 0x00800080u;
    low = ((low + ((low >> 8) & kLanes)) >> 8) & kLanes;
    std::uint32_t high = ((word >> 8) & kLanes) * factor + 0x00800080u;
    high = (high + ((high >> 8) & kLanes)) & ~kLanes;
    return low | high;
}

// top: premultiplied bytes in the pixel's own order, alpha last.
inline void blendOverPremultiplied(std::uint8_t* pixel, std::uint32_t top, std::uint8_t alpha) {
    std::uint32_t below = 0;
    std::memcpy(&below, pixel, sizeof below);
    const std::uint32_t result = top + scaleBytes(below, 255u - alpha);
    std::memcpy(pixel, &result, sizeof result);
}

inline void blendOver(std::uint8_t* pixel, PixelFormat format, Premultiplied colour) {
    const Premultiplied below = loadPremultiplied(pixel, format);
    const auto over = [&](std::uint8_t top, std::uint8_t under) {
        return static_cast<std::uint8_t>(top + multiply(under, static_cast<std::uint8_t>(255 - colour.a)));
    };
    storePremultiplied(
        {over(colour.r, below.r), over(colour.g, below.g), over(colour.b, below.b), over(colour.a, below.a)}, pixel,
        format);
}

}  // namespace draw
