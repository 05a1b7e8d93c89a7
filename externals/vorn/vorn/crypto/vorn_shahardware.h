#pragma once

#include <cstddef>
#include <cstdint>

// SHA-1 and SHA-256 block functions on the processor's SHA extensions, for
// the digests to use when hasShaInstructions says they exist.
namespace vorn::detail {

bool hasShaInstructions() noexcept;
void sha1BlocksHardware(std::uint32_t (&state)[5], const std::uint8_t* data, std::size_t blocks) noexcept;
void sha256BlocksHardware(std::uint32_t (&state)[8], const std::uint8_t* data, std::size_t blocks) noexcept;

}  // namespace vorn::detail
