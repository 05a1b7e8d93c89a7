#pragma once

#include <cstdint>
#include <vector>

namespace vorn {

// Replaces out with the zlib stream (level 9) of the bytes; false only when
// zlib cannot be initialised.
bool deflateToBytes(const std::uint8_t* data, std::uint32_t length, std::vector<std::uint8_t>& out);

}  // namespace vorn
