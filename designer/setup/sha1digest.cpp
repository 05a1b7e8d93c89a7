#include "designer/setup/sha1digest.h"

#include "vorn/crypto/vorn_sha1.h"

#include <algorithm>
#include <iterator>

namespace kestal {

std::array<uint8_t, 20> sha1Digest(const void* bytes, std::size_t length) {
    uint8_t digest[vorn::Sha1::digestSize];
    vorn::sha1(bytes, length, digest);
    std::array<uint8_t, 20> out;
    std::copy(std::begin(digest), std::end(digest), out.begin());
    return out;
}

}  // namespace kestal
