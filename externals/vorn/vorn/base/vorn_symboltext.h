#pragma once

#include <cstddef>
#include <cstdint>

#include "vorn/base/vorn_string.h"

namespace vorn {

// The 28 symbols, digit 0 first. Tags made with them are stored, so the
// alphabet never changes.
inline constexpr char symbolTextAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQR";

// Each group of three bytes, read as a big-endian 24-bit number, becomes five
// base-28 symbols, lowest digit first; groups are joined by "-". A length
// that is not a multiple of 3 throws std::runtime_error.
String bytesToSymbolText(const std::uint8_t* bytes, std::size_t length);

}  // namespace vorn
