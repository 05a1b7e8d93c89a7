#pragma once

#include <cstdint>

namespace vorn {

// XXH64 with seed 0: the hash of string keys in the program's hash tables.
std::uint64_t xxHash64(const void* data, std::uint64_t length) noexcept;
// XXH32; callers chain it by passing an earlier result as the seed.
std::uint32_t xxHash32(const void* data, std::uint64_t length, std::uint32_t seed) noexcept;

}  // namespace vorn
