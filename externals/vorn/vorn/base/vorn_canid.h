#pragma once

#include <cstdint>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_stringview.h"

namespace vorn {

// A CAN identifier word: bits 0-28 the identifier, bit 29 marks an extended one.
inline constexpr std::uint32_t canIdExtendedFlag = 0x20000000;
inline constexpr std::uint32_t canIdExtendedMask = 0x1FFFFFFF;
inline constexpr std::uint32_t canIdStandardMask = 0x7FF;

// A CAN identifier word as a value of its own.
struct CanId {
    std::uint32_t value = 0;

    friend bool operator==(const CanId&, const CanId&) = default;
};

// Reads "#" and hexadecimal digits from the trimmed text, which is left just
// past the "#". More than three characters after it make an extended
// identifier. Returns whether digits were read; id is written only then.
bool canIdFromText(NarrowStringView& text, std::uint32_t& id);

// "#" and the identifier in upper-case hexadecimal, at least 8 digits for an
// extended identifier and 3 for a standard one.
String canIdToText(std::uint32_t id);

}  // namespace vorn
