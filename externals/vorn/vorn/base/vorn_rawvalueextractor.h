#pragma once

#include <cstdint>

namespace vorn {

// How the ECU object model lays out a raw value of up to eight bytes.
struct RawValueLayout {
    static constexpr std::uint64_t noByteMap = ~std::uint64_t{0};
    static constexpr std::int32_t reversedBytes = 2;
    static constexpr std::int32_t signedValue = 2;

    std::uint8_t byteCount = 0;
    std::uint64_t byteMap = noByteMap;
    std::uint64_t valueMask = 0;  // 0: none given
    std::int16_t shift = 0;       // positive: right, negative: left
    std::uint8_t bitCount = 0;
    std::int32_t byteOrder = 0;
    std::int32_t signedness = 0;
};

// The plan for reading a raw value: (raw & mask) shifted left, then right,
// with the bytes rearranged by the byte map (byte i, from the least
// significant, takes source byte map[i]; 0xFF makes it zero).
struct RawValueExtractor {
    static constexpr std::uint64_t identityMap = 0x0706050403020100;

    std::uint64_t byteMap = identityMap;
    std::uint64_t byteMapCopy = identityMap;
    std::uint64_t valueMask = ~std::uint64_t{0};
    std::uint64_t signBit = 0;
    std::uint8_t rightShift = 0;
    std::uint8_t leftShift = 0;

    RawValueExtractor() = default;
    // containerSize 0 means the layout's byte count.
    RawValueExtractor(const RawValueLayout& layout, std::uint8_t containerSize = 0);
};

// The byte map selecting the bytes whose bits are set in mask (0x0F gives
// 0xFFFFFFFF03020100).
std::uint64_t byteGatherMap(std::uint8_t mask);

}  // namespace vorn
