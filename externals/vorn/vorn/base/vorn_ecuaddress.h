#pragma once

#include <cstdint>

// The ECU library's address record and its two packed forms. The ECU library
// sits above the framework; these few declarations live here because the
// framework's typed scalar value packs and unpacks ECU addresses.
namespace vorncom {

// An ECU memory address with its flags: bits 0-2 the size code, bit 6 a
// register (whose number is the address).
struct EcuAddress {
    static constexpr std::uint8_t sizeMask = 0x07;
    static constexpr std::uint8_t registerFlag = 0x40;

    std::uint32_t address = 0;
    std::uint8_t flags = 0;

    friend bool operator==(const EcuAddress&, const EcuAddress&) = default;
};

// The 16-bit form of the 13-bit protocol: 0x7F00 | number for a register
// (numbers 0-255), 0 for size code 0, else address bits 12-0 with 0x2000 for
// sizes of two bytes or more.
std::uint16_t packAddress13bit(const EcuAddress& address);

// The 32-bit form of the extended protocol: the 24-bit address, flag bits 0-2
// in bits 24-26 and flag bits 3-5 in bits 29-31.
std::uint32_t packAddressExtended(const EcuAddress& address);

}  // namespace vorncom
