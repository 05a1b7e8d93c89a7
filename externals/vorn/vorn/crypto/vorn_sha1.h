#pragma once

#include <cstdint>

namespace vorn {

// SHA-1 of FIPS 180-4.
class Sha1 {
public:
    static constexpr std::size_t digestSize = 20;

    Sha1() noexcept { init(); }
    void init() noexcept;
    void update(const void* data, std::uint64_t length) noexcept;
    // Writes the digest (the five words big-endian) and clears the bit count.
    void final(std::uint8_t (&digest)[digestSize]) noexcept;

private:
    void processBlock(const std::uint8_t* block) noexcept;

    std::uint32_t state_[5];
    std::uint32_t bitsLow_;
    std::uint32_t bitsHigh_;
    std::uint8_t index_;
    std::uint8_t block_[64];
};

// One-shot SHA-1.
void sha1(const void* data, std::uint64_t length, std::uint8_t (&digest)[Sha1::digestSize]) noexcept;

}  // namespace vorn
