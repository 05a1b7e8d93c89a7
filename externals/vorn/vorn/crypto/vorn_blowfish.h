#pragma once

#include <cstddef>
#include <cstdint>

namespace vorn {

// The Blowfish block cipher in electronic code book mode over byte buffers.
class Blowfish {
public:
    // The key length the system's stored data use.
    static constexpr std::size_t keyLength = 38;

    // The key schedule over keyLength bytes of key (cycled through for the
    // P-array), keeping the start value beside it.
    void init(const std::uint8_t* key, std::size_t length, std::uint64_t startValue) noexcept;

    // Transform buffer in place, every 8-byte block alone (halves read
    // big-endian). A length of 0 or not a multiple of 8 throws
    // std::length_error "Incorrect buffer length" before anything changes.
    void encrypt(std::uint8_t* buffer, std::size_t length) const;
    void decrypt(std::uint8_t* buffer, std::size_t length) const;

    void encryptBlock(std::uint32_t& left, std::uint32_t& right) const noexcept;
    void decryptBlock(std::uint32_t& left, std::uint32_t& right) const noexcept;

private:
    std::uint32_t round(std::uint32_t half) const noexcept;
    void rounds(std::uint32_t& left, std::uint32_t& right, int first, int step) const noexcept;
    template <class Block>
    void transform(std::uint8_t* buffer, std::size_t length, Block block) const;

    std::uint32_t start_[2] = {};
    std::uint32_t startCopy_[2] = {};
    std::uint32_t p_[18] = {};
    std::uint32_t s_[4][256] = {};
};

}  // namespace vorn
