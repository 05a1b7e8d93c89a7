#pragma once

#include <cstdint>

namespace vorn {

// MD5 of RFC 1321.
class Md5 {
public:
    static constexpr std::size_t digestSize = 16;

    Md5() noexcept { init(); }
    void init() noexcept;
    void update(const void* data, std::uint64_t length) noexcept;
    // The digest, kept inside the context (little-endian words).
    const std::uint8_t* final() noexcept;

private:
    void processBlock(const std::uint8_t* block) noexcept;

    std::uint32_t bitsLow_;
    std::uint32_t bitsHigh_;
    std::uint32_t state_[4];
    std::uint8_t block_[64];
    std::uint8_t digest_[digestSize];
};

}  // namespace vorn
