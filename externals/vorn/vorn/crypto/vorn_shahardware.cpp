#include "vorn/crypto/vorn_shahardware.h"

#include "vorn/crypto/vorn_sha256.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define VORN_SHA_X86 1
#endif

namespace vorn::detail {

#ifdef VORN_SHA_X86

// Asked of cpuid itself: not every compiler's __builtin_cpu_supports knows "sha".
bool hasShaInstructions() noexcept {
    static const bool has = [] {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_SSE4_1)) {
            return false;
        }
        return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) && (ebx & bit_SHA) != 0;
    }();
    return has;
}

namespace {

__attribute__((target("sha,sse4.1"))) __m128i loadSwapped(const std::uint8_t* p, __m128i mask) {
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), mask);
}

// Four SHA-1 rounds with the round function of group / 5 (an immediate).
__attribute__((target("sha,sse4.1"))) __m128i sha1Rounds(__m128i abcd, __m128i e, int group) {
    switch (group / 5) {
        case 0:
            return _mm_sha1rnds4_epu32(abcd, e, 0);
        case 1:
            return _mm_sha1rnds4_epu32(abcd, e, 1);
        case 2:
            return _mm_sha1rnds4_epu32(abcd, e, 2);
        default:
            return _mm_sha1rnds4_epu32(abcd, e, 3);
    }
}

}  // namespace

__attribute__((target("sha,sse4.1"))) void sha1BlocksHardware(std::uint32_t (&state)[5], const std::uint8_t* data,
                                                              std::size_t blocks) noexcept {
    const __m128i mask = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    __m128i e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
    for (; blocks != 0; --blocks, data += 64) {
        const __m128i abcdSaved = abcd;
        const __m128i eSaved = e0;
        __m128i m[4];
        __m128i previous = abcd;
        // 20 groups of four rounds; the schedule runs three groups ahead.
#pragma GCC unroll 20
        for (int g = 0; g < 20; ++g) {
            if (g < 4) {
                m[g] = loadSwapped(data + 16 * g, mask);
            }
            const __m128i current = m[g % 4];
            const __m128i e = g == 0 ? _mm_add_epi32(e0, current) : _mm_sha1nexte_epu32(previous, current);
            if (g >= 3 && g <= 18) {
                m[(g + 1) % 4] = _mm_sha1msg2_epu32(m[(g + 1) % 4], current);
            }
            previous = abcd;
            abcd = sha1Rounds(abcd, e, g);
            if (g >= 1 && g <= 16) {
                m[(g + 3) % 4] = _mm_sha1msg1_epu32(m[(g + 3) % 4], current);
            }
            if (g >= 2 && g <= 17) {
                m[(g + 2) % 4] = _mm_xor_si128(m[(g + 2) % 4], current);
            }
        }
        e0 = _mm_sha1nexte_epu32(previous, eSaved);
        abcd = _mm_add_epi32(abcd, abcdSaved);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e0, 3));
}

__attribute__((target("sha,sse4.1"))) void sha256BlocksHardware(std::uint32_t (&state)[8], const std::uint8_t* data,
                                                                std::size_t blocks) noexcept {
    const __m128i mask = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);         // CDAB
    __m128i state1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);  // EFGH
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);                                                        // ABEF
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);                                                             // CDGH
    for (; blocks != 0; --blocks, data += 64) {
        const __m128i abefSaved = state0;
        const __m128i cdghSaved = state1;
        __m128i w[16];
#pragma GCC unroll 16
        for (int g = 0; g < 16; ++g) {
            if (g < 4) {
                w[g] = loadSwapped(data + 16 * g, mask);
            } else {
                const __m128i mixed =
                    _mm_add_epi32(_mm_sha256msg1_epu32(w[g - 4], w[g - 3]), _mm_alignr_epi8(w[g - 1], w[g - 2], 4));
                w[g] = _mm_sha256msg2_epu32(mixed, w[g - 1]);
            }
            const __m128i k =
                _mm_add_epi32(w[g], _mm_loadu_si128(reinterpret_cast<const __m128i*>(sha256RoundConstants + 4 * g)));
            state1 = _mm_sha256rnds2_epu32(state1, state0, k);
            state0 = _mm_sha256rnds2_epu32(state0, state1, _mm_shuffle_epi32(k, 0x0E));
        }
        state0 = _mm_add_epi32(state0, abefSaved);
        state1 = _mm_add_epi32(state1, cdghSaved);
    }
    tmp = _mm_shuffle_epi32(state0, 0x1B);        // FEBA
    state1 = _mm_shuffle_epi32(state1, 0xB1);     // DCHG
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);  // DCBA
    state1 = _mm_alignr_epi8(state1, tmp, 8);     // HGFE
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), state1);
}

#else

bool hasShaInstructions() noexcept {
    return false;
}
void sha1BlocksHardware(std::uint32_t (&)[5], const std::uint8_t*, std::size_t) noexcept {}
void sha256BlocksHardware(std::uint32_t (&)[8], const std::uint8_t*, std::size_t) noexcept {}

#endif

}  // namespace vorn::detail
