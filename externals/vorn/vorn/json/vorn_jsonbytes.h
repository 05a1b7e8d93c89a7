#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Byte runs of JSON text, taken sixteen at a time where the processor can:
// the whole-text readers spend most of their time in blanks and strings.
namespace vorn::jsonbytes {

// The character a one-letter escape stands for ("\n" for 'n'); 0 when the
// letter is no such escape. JSON and jsonx share these; jsonx adds '`'.
inline char plainOfEscape(char letter) {
    switch (letter) {
        case '"':
        case '/':
        case '\\':
            return letter;
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return 0;
    }
}

inline bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

#if defined(__SSE2__)
inline __m128i load(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

#endif

// The first byte from p on that is no space, tab, line feed or carriage return.
inline const char* skipBlanks(const char* p, const char* end) {
    while (p != end && isBlank(*p)) {
        ++p;
#if defined(__SSE2__)
        // Indentation comes in runs: past the first blank, take blocks.
        for (; end - p >= 16; p += 16) {
            const __m128i block = load(p);
            const __m128i blank = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))),
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\t'))));
            const int other = ~_mm_movemask_epi8(blank) & 0xFFFF;
            if (other != 0) {
                return p + __builtin_ctz(static_cast<unsigned>(other));
            }
        }
#endif
    }
    return p;
}

// The first byte from p on that is one of a, b or c.
inline const char* findAny(const char* p, const char* end, char a, char b, char c) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const __m128i block = load(p);
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(a)), _mm_cmpeq_epi8(block, _mm_set1_epi8(b))),
                         _mm_cmpeq_epi8(block, _mm_set1_epi8(c)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
    }
#endif
    while (p != end && *p != a && *p != b && *p != c) {
        ++p;
    }
    return p;
}

// The first byte from p on that is the quote, a backslash, a control
// character or a byte of a multi-byte UTF-8 sequence.
inline const char* findQuoteOrSpecial(const char* p, const char* end, char quote) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const __m128i block = load(p);
        // As signed bytes, those from 0x80 up are below 0x20 too.
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(quote)), _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))),
            _mm_cmplt_epi8(block, _mm_set1_epi8(0x20)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
    }
#endif
    while (p != end && *p != quote && *p != '\\' && static_cast<signed char>(*p) >= 0x20) {
        ++p;
    }
    return p;
}

// The length of the well-formed UTF-8 sequence at p (shortest form, no
// surrogate, at most U+10FFFF), or 0 for any other bytes.
inline std::size_t utf8Length(const char* p, const char* end) {
    const auto byte = [p](int i) { return static_cast<unsigned char>(p[i]); };
    const auto continued = [&](int count) {
        for (int i = 1; i <= count; ++i) {
            if (end - p <= i || (byte(i) & 0xC0) != 0x80) {
                return false;
            }
        }
        return true;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xC2) {
        return 0;
    }
    if (lead < 0xE0) {
        return continued(1) ? 2 : 0;
    }
    if (lead < 0xF0) {
        // Not below U+0800, not a surrogate.
        return continued(2) && (lead != 0xE0 || byte(1) >= 0xA0) && (lead != 0xED || byte(1) < 0xA0) ? 3 : 0;
    }
    if (lead < 0xF5) {
        // Not below U+10000, not above U+10FFFF.
        return continued(3) && (lead != 0xF0 || byte(1) >= 0x90) && (lead != 0xF4 || byte(1) < 0x90) ? 4 : 0;
    }
    return 0;
}

// The number of bytes c in [p, end).
inline std::size_t count(const char* p, const char* end, char c) {
    std::size_t found = 0;
#if defined(__SSE2__)
    // Each match subtracts -1 from a byte counter; the counters are summed
    // before they could overflow.
    while (end - p >= 16) {
        __m128i counters = _mm_setzero_si128();
        for (int blocks = 0; blocks < 255 && end - p >= 16; ++blocks, p += 16) {
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(load(p), _mm_set1_epi8(c)));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        found += static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; p != end; ++p) {
        found += *p == c ? 1 : 0;
    }
    return found;
}

// Adds the decimal digits from p on to value, as value × 10 + digit each
// (modulo 2^64), and counts them; returns the end of the digits. Eight
// bytes are tested and converted at once where eight can be read.
inline const char* addDigits(const char* p, const char* end, std::uint64_t& value, int& count) {
    static constexpr std::uint64_t powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    constexpr std::uint64_t zeros = 0x3030303030303030u;
    constexpr std::uint64_t highs = 0xF0F0F0F0F0F0F0F0u;
    while (end - p >= 8) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, p, 8);
        // A byte of 0 for each digit ("0" to "9"); the first byte in memory is the lowest.
        const std::uint64_t other =
            ((bytes & highs) | (((bytes + 0x0606060606060606u) & highs) >> 4)) ^ 0x3333333333333333u;
        const int digits = other == 0 ? 8 : __builtin_ctzll(other) / 8;
        if (digits == 0) {
            return p;
        }
        // The digits' values, moved up so that missing digits lead as zeros.
        std::uint64_t eight = bytes - zeros;
        eight = digits == 8 ? eight : (eight & ((std::uint64_t{1} << (8 * digits)) - 1)) << (8 * (8 - digits));
        eight = eight * 10 + (eight >> 8);
        eight = (((eight & 0x000000FF000000FFu) * 0x000F424000000064u) +
                 (((eight >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >>
                32;
        value = value * powers[digits] + (eight & 0xFFFFFFFFu);
        count += digits;
        p += digits;
        if (digits < 8) {
            return p;
        }
    }
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++count) {
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return p;
}

// A decoded text written at the end of a buffer that is kept from text to
// text, so that writing is a copy and no check of the string's own.
class TextBuffer {
public:
    void clear() { size_ = 0; }
    void append(const char* first, const char* last) {
        const auto count = static_cast<std::size_t>(last - first);
        std::memcpy(room(count), first, count);
        size_ += count;
    }
    void append(const char* bytes, int count) { append(bytes, bytes + count); }
    void append(char c) {
        *room(1) = c;
        ++size_;
    }
    std::string_view view() const { return std::string_view(bytes_.data(), size_); }

private:
    char* room(std::size_t count) {
        if (bytes_.size() - size_ < count) {
            bytes_.resize(std::max(2 * bytes_.size(), size_ + count));
        }
        return bytes_.data() + size_;
    }

    std::string bytes_;
    std::size_t size_ = 0;
};

}  // namespace vorn::jsonbytes
