#include "vorn/base/vorn_ecuaddress.h"

namespace vorncom {

namespace {

constexpr std::uint16_t registerPrefix = 0x7F00;
constexpr std::uint16_t wideAccessFlag = 0x2000;
constexpr std::uint32_t address13bitMask = 0x1FFF;

}  // namespace

std::uint16_t packAddress13bit(const EcuAddress& address) {
    if ((address.flags & EcuAddress::registerFlag) != 0) {
        // Masked so that a larger number cannot leave the register range.
        return static_cast<std::uint16_t>(registerPrefix | (address.address & 0xFF));
    }
    const unsigned size = address.flags & EcuAddress::sizeMask;
    if (size == 0) {
        return 0;
    }
    return static_cast<std::uint16_t>((address.address & address13bitMask) | (size >= 2 ? wideAccessFlag : 0));
}

std::uint32_t packAddressExtended(const EcuAddress& address) {
    const std::uint32_t flags = address.flags;
    return (address.address & 0xFFFFFF) | ((flags & 0x7) << 24) | (((flags >> 3) & 0x7) << 29);
}

}  // namespace vorncom
