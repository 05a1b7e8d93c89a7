#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestal {

// The SHA-1 digest of a byte range.
std::array<uint8_t, 20> sha1Digest(const void* bytes, std::size_t length);

}  // namespace kestal
