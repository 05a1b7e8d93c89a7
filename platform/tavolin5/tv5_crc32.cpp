#include "platform/tavolin5/tv5_crc32.h"

#include <zlib.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TV5_FOLDED_CRC 1
#endif

namespace tv5 {
namespace {

#ifdef TV5_FOLDED_CRC

constexpr size_t foldMinimum = 64;

#define TV5_CLMUL __attribute__((target("pclmul,sse4.1")))

TV5_CLMUL __m128i load(const uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// x times the two powers of x in k, added to next.
TV5_CLMUL __m128i fold(__m128i x, __m128i k, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00)), next);
}

// CRC-32 folded 64 bytes at a time with carry-less multiplication, then
// reduced (Barrett). count: at least 64 and a multiple of 16; crc and the
// answer are the inverted register, as the fold works on it.
TV5_CLMUL uint32_t foldCrc(const uint8_t* bytes, size_t count, uint32_t crc) {
    // Powers of x modulo the bit-reflected polynomial, and the polynomial with its Barrett constant.
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);

    __m128i x1 = _mm_xor_si128(load(bytes), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(bytes + 16);
    __m128i x3 = load(bytes + 32);
    __m128i x4 = load(bytes + 48);
    bytes += 64;
    count -= 64;
    for (; count >= 64; bytes += 64, count -= 64) {
        x1 = fold(x1, k1k2, load(bytes));
        x2 = fold(x2, k1k2, load(bytes + 16));
        x3 = fold(x3, k1k2, load(bytes + 32));
        x4 = fold(x4, k1k2, load(bytes + 48));
    }
    x1 = fold(fold(fold(x1, k3k4, x2), k3k4, x3), k3k4, x4);
    for (; count >= 16; bytes += 16, count -= 16)
        x1 = fold(x1, k3k4, load(bytes));

    // 128 bits to 64, then to 32.
    __m128i t = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), t);
    t = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00), t);
    t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), poly, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

bool canFold() {
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#endif

}  // namespace

uint32_t crc32(const void* bytes, size_t count, uint32_t crc) {
    auto* at = static_cast<const uint8_t*>(bytes);
#ifdef TV5_FOLDED_CRC
    if (count >= foldMinimum && canFold()) {
        const size_t folded = count & ~size_t{15};
        crc = ~foldCrc(at, folded, ~crc);
        at += folded;
        count -= folded;
    }
#endif
    return static_cast<uint32_t>(::crc32_z(crc, at, count));
}

}  // namespace tv5
