#pragma once

#include <cstdint>

namespace vorn {

// CRC-16/CCITT-FALSE: polynomial 0x1021, most significant bit first, no
// reflection, no final XOR; start value 0xFFFF unless given.
std::uint16_t crc16(const void* data, std::uint32_t length) noexcept;
std::uint16_t crc16(const void* data, std::uint32_t length, std::uint16_t start) noexcept;

}  // namespace vorn
