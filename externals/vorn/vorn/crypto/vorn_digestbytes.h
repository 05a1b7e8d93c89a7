#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Big- and little-endian word access shared by the digests and ciphers.
namespace vorn::bytes {

inline std::uint32_t loadBigEndian32(const std::uint8_t* p) noexcept {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
inline void storeBigEndian32(std::uint8_t* p, std::uint32_t v) noexcept {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}
inline std::uint32_t loadLittleEndian32(const std::uint8_t* p) noexcept {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}
inline void storeLittleEndian32(std::uint8_t* p, std::uint32_t v) noexcept {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}
inline void storeBigEndian64(std::uint8_t* p, std::uint64_t v) noexcept {
    storeBigEndian32(p, static_cast<std::uint32_t>(v >> 32));
    storeBigEndian32(p + 4, static_cast<std::uint32_t>(v));
}
inline constexpr std::uint32_t rotl(std::uint32_t v, int n) noexcept {
    return (v << n) | (v >> (32 - n));
}
inline constexpr std::uint32_t rotr(std::uint32_t v, int n) noexcept {
    return (v >> n) | (v << (32 - n));
}

// Adds length bytes to a bit count kept as two 32-bit words (low first).
inline void addBitCount(std::uint32_t& low, std::uint32_t& high, std::uint64_t length) noexcept {
    const std::uint32_t sum = low + static_cast<std::uint32_t>(length << 3);
    high += static_cast<std::uint32_t>(length >> 29) + (sum < low ? 1u : 0u);
    low = sum;
}

// Feeds bytes through a 64-byte block buffer holding index bytes: a filled
// buffer goes to buffered, whole blocks of the input go to bulk (pointer and
// block count) without a copy, and the rest stays in the buffer.
template <class Buffered, class Bulk>
void feedBlocks(std::uint8_t (&block)[64], std::size_t& index, const std::uint8_t* in, std::uint64_t length,
                Buffered buffered, Bulk bulk) {
    if (index != 0) {
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(length, 64 - index));
        std::memcpy(block + index, in, take);
        index += take;
        in += take;
        length -= take;
        if (index < 64) {
            return;
        }
        buffered(block);
        index = 0;
    }
    const std::uint64_t blocks = length / 64;
    if (blocks != 0) {
        bulk(in, static_cast<std::size_t>(blocks));
        in += blocks * 64;
        length -= blocks * 64;
    }
    if (length != 0) {
        std::memcpy(block, in, static_cast<std::size_t>(length));
    }
    index = static_cast<std::size_t>(length);
}

}  // namespace vorn::bytes
