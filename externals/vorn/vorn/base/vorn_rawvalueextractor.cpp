#include "vorn/base/vorn_rawvalueextractor.h"

#include <bit>

namespace vorn {
namespace {

std::uint64_t lowBits(unsigned count) {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

std::uint8_t byteAt(std::uint64_t map, unsigned i) {
    return static_cast<std::uint8_t>(map >> (8 * i));
}

std::uint64_t withByte(std::uint64_t map, unsigned i, std::uint8_t value) {
    return (map & ~(std::uint64_t{0xFF} << (8 * i))) | (std::uint64_t{value} << (8 * i));
}

// The first n bytes reversed; the bytes beyond them become zero (0xFF).
std::uint64_t reverseFirst(std::uint64_t map, unsigned n) {
    std::uint64_t result = ~std::uint64_t{0};
    for (unsigned i = 0; i < n; ++i) {
        result = withByte(result, i, byteAt(map, n - 1 - i));
    }
    return result;
}

}  // namespace

RawValueExtractor::RawValueExtractor(const RawValueLayout& layout, std::uint8_t containerSize) {
    const unsigned n = layout.byteCount;
    const unsigned c = containerSize == 0 ? n : containerSize;
    byteMap = layout.byteMap == RawValueLayout::noByteMap ? identityMap : layout.byteMap;
    const std::uint64_t byteMask = (n == 0 || n >= 8) ? ~std::uint64_t{0} : lowBits(n * 8);

    if (layout.byteOrder == RawValueLayout::reversedBytes) {
        if (c == 8) {
            byteMap = __builtin_bswap64(byteMap);
        } else {
            byteMap = reverseFirst(byteMap, n);
        }
    }

    if (layout.bitCount > 0) {
        valueMask = lowBits(layout.bitCount);
        if (layout.valueMask != 0) {
            valueMask &= layout.valueMask;
        }
    } else {
        valueMask = layout.valueMask != 0 ? layout.valueMask : byteMask;
    }

    if (layout.shift > 0) {
        rightShift = static_cast<std::uint8_t>(layout.shift);
    } else if (layout.shift < 0) {
        leftShift = static_cast<std::uint8_t>(-layout.shift);
    }

    if (valueMask == 0) {
        valueMask = byteMask;
    }
    signBit =
        layout.signedness == RawValueLayout::signedValue ? std::uint64_t{1} << (63 - std::countl_zero(valueMask)) : 0;
    byteMapCopy = byteMap;
}

std::uint64_t byteGatherMap(std::uint8_t mask) {
    std::uint64_t map = 0;
    int next = std::popcount(mask) - 1;
    for (int bit = 7; bit >= 0; --bit) {
        const bool set = ((mask >> bit) & 1) != 0;
        map = withByte(map, static_cast<unsigned>(bit), set ? static_cast<std::uint8_t>(next--) : 0xFF);
    }
    return map;
}

}  // namespace vorn
