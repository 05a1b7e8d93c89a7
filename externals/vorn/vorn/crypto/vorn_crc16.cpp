#include "vorn/crypto/vorn_crc16.h"

#include <array>

namespace vorn {
namespace {

constexpr std::array<std::uint16_t, 256> makeTable() {
    std::array<std::uint16_t, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1;
        }
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr auto table = makeTable();

}  // namespace

std::uint16_t crc16(const void* data, std::uint32_t length, std::uint16_t start) noexcept {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint16_t crc = start;
    for (std::uint32_t i = 0; i < length; ++i) {
        crc = static_cast<std::uint16_t>((crc << 8) ^ table[((crc >> 8) ^ bytes[i]) & 0xFF]);
    }
    return crc;
}

std::uint16_t crc16(const void* data, std::uint32_t length) noexcept {
    return crc16(data, length, 0xFFFF);
}

}  // namespace vorn
