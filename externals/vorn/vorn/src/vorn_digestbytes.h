#pragma once

#include <cstdint>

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

}  // namespace vorn::bytes
