#include "draw/blendrow.h"

#include "draw/blendpixel.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace draw {

namespace {

#if defined(__SSE2__)
constexpr int kBlock = 16 / kBytesPerPixel;

__m128i load(const std::uint8_t* row, int x) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + std::ptrdiff_t{x} * kBytesPerPixel));
}

void store(std::uint8_t* row, int x, __m128i block) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + std::ptrdiff_t{x} * kBytesPerPixel), block);
}

// multiply(byte, factor) in each of eight 16-bit lanes: t = byte * factor +
// 128 stays inside 16 bits, and (t + (t >> 8)) >> 8 equals (t * 257) >> 16
// for every such t.
__m128i scaleLanes(__m128i bytes, __m128i factors) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(bytes, factors), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Two pixels widened to 16-bit lanes: each pixel's alpha in all four of its lanes.
__m128i spreadAlpha(__m128i lanes) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two source pixels over two target pixels, in 16-bit lanes.
__m128i overLanes(__m128i top, __m128i below) {
    const __m128i alpha = spreadAlpha(top);
    return _mm_add_epi16(_mm_min_epi16(top, alpha), scaleLanes(below, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
}
#endif

void blendPremultipliedPixel(const std::uint8_t* in, std::uint8_t* out) {
    const std::uint8_t alpha = in[3];
    if (alpha == 0) {
        return;
    }
    // Colour bytes above alpha are malformed; limited, they cannot carry into the next byte.
    const std::uint8_t top[4] = {std::min(in[0], alpha), std::min(in[1], alpha), std::min(in[2], alpha), alpha};
    std::uint32_t word = 0;
    std::memcpy(&word, top, sizeof word);
    blendOverPremultiplied(out, word, alpha);
}

}  // namespace

void fillRow(std::uint8_t* out, int count, std::uint32_t word) {
    int x = 0;
#if defined(__SSE2__)
    // A cache line per step: storing one block per step is far slower on
    // large fills.
    const __m128i block = _mm_set1_epi32(static_cast<int>(word));
    for (; x + 4 * kBlock <= count; x += 4 * kBlock) {
        for (int part = 0; part < 4 * kBlock; part += kBlock) {
            store(out, x + part, block);
        }
    }
#endif
    for (; x < count; ++x) {
        // memcpy because rows need not be aligned.
        std::memcpy(out + std::ptrdiff_t{x} * kBytesPerPixel, &word, sizeof word);
    }
}

void blendColourRow(std::uint8_t* out, int count, std::uint32_t top, std::uint8_t alpha) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i topBytes = _mm_set1_epi32(static_cast<int>(top));
    const __m128i factor = _mm_set1_epi16(static_cast<short>(255 - alpha));
    const __m128i zero = _mm_setzero_si128();
    for (; x + kBlock <= count; x += kBlock) {
        const __m128i below = load(out, x);
        const __m128i scaled = _mm_packus_epi16(scaleLanes(_mm_unpacklo_epi8(below, zero), factor),
                                                scaleLanes(_mm_unpackhi_epi8(below, zero), factor));
        store(out, x, _mm_add_epi8(scaled, topBytes));
    }
#endif
    for (; x < count; ++x) {
        blendOverPremultiplied(out + std::ptrdiff_t{x} * kBytesPerPixel, top, alpha);
    }
}

void blendPremultipliedRow(const std::uint8_t* in, std::uint8_t* out, int count) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + kBlock <= count; x += kBlock) {
        // Both blocks are read before the store, so in == out is fine.
        const __m128i top = load(in, x);
        const __m128i below = load(out, x);
        store(out, x,
              _mm_packus_epi16(overLanes(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(below, zero)),
                               overLanes(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(below, zero))));
    }
#endif
    for (; x < count; ++x) {
        const std::ptrdiff_t offset = std::ptrdiff_t{x} * kBytesPerPixel;
        blendPremultipliedPixel(in + offset, out + offset);
    }
}

}  // namespace draw
