#include "vorn/crypto/vorn_xxhash.h"

#include <xxhash.h>

namespace vorn {

std::uint64_t xxHash64(const void* data, std::uint64_t length) noexcept {
    return XXH64(data, static_cast<std::size_t>(length), 0);
}

std::uint32_t xxHash32(const void* data, std::uint64_t length, std::uint32_t seed) noexcept {
    return XXH32(data, static_cast<std::size_t>(length), seed);
}

}  // namespace vorn
