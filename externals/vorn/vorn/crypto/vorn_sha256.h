#pragma once

#include <cstdint>

namespace vorn {

namespace detail {
extern const std::uint32_t sha256RoundConstants[64];
}  // namespace detail

// SHA-256 of FIPS 180-4.
class Sha256 {
public:
    static constexpr std::size_t digestSize = 32;

    Sha256() noexcept { init(); }
    void init() noexcept;
    void update(const void* data, std::uint64_t length) noexcept;
    // Writes the digest (the eight words big-endian).
    void final(std::uint8_t (&digest)[digestSize]) noexcept;

private:
    friend class HmacSha256;
    void processBlock(const std::uint8_t* block) noexcept;

    std::uint32_t state_[8];
    std::uint64_t blockBytes_;  // bytes of all completed blocks
    std::uint8_t index_;
    std::uint8_t block_[64];
};

// One-shot SHA-256.
void sha256(const void* data, std::uint64_t length, std::uint8_t (&digest)[Sha256::digestSize]) noexcept;

// The keyed SHA-256 that checks calibration data: the message is fed after
// the outer pad block, so the result is
// SHA-256(outer pad, SHA-256(outer pad, message)). It is not RFC 2104 HMAC;
// stored checks depend on exactly this result.
class HmacSha256 {
public:
    // Chaining words after the inner pad block, then after the outer one.
    using Pads = std::uint32_t[16];

    // Leaves context ready for the message (outer pad absorbed). An empty
    // key counts as one zero byte; keys longer than 64 bytes are cut to 64.
    static void prepare(Sha256& context, const std::uint8_t* key, std::uint8_t keyLength, Pads& pads) noexcept;
    static void finish(Sha256& context, const Pads& pads, std::uint8_t (&digest)[Sha256::digestSize]) noexcept;
};

}  // namespace vorn
