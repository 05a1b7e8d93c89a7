#include "vorn/crypto/vorn_sha1.h"

#include <cstring>

#include "vorn/crypto/vorn_digestbytes.h"
#include "vorn/crypto/vorn_shahardware.h"

namespace vorn {

using bytes::rotl;

void Sha1::init() noexcept {
    state_[0] = 0x67452301;
    state_[1] = 0xEFCDAB89;
    state_[2] = 0x98BADCFE;
    state_[3] = 0x10325476;
    state_[4] = 0xC3D2E1F0;
    bitsLow_ = 0;
    bitsHigh_ = 0;
    index_ = 0;
}

void Sha1::processBlock(const std::uint8_t* block) noexcept {
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
        w[i] = bytes::loadBigEndian32(block + 4 * i);
    }
    for (int i = 16; i < 80; ++i) {
        w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4];
    const auto step = [&](std::uint32_t f, std::uint32_t k, std::uint32_t wi) {
        const std::uint32_t t = rotl(a, 5) + f + e + k + wi;
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = t;
    };
    for (int i = 0; i < 20; ++i) {
        step((b & c) | (~b & d), 0x5A827999, w[i]);
    }
    for (int i = 20; i < 40; ++i) {
        step(b ^ c ^ d, 0x6ED9EBA1, w[i]);
    }
    for (int i = 40; i < 60; ++i) {
        step((b & c) | (b & d) | (c & d), 0x8F1BBCDC, w[i]);
    }
    for (int i = 60; i < 80; ++i) {
        step(b ^ c ^ d, 0xCA62C1D6, w[i]);
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
}

void Sha1::update(const void* data, std::uint64_t length) noexcept {
    if (length == 0) {
        return;
    }
    bytes::addBitCount(bitsLow_, bitsHigh_, length);
    std::size_t index = index_;
    bytes::feedBlocks(
        block_, index, static_cast<const std::uint8_t*>(data), length,
        [this](const std::uint8_t* block) { processBlock(block); },
        [this](const std::uint8_t* in, std::size_t blocks) {
            if (detail::hasShaInstructions()) {
                detail::sha1BlocksHardware(state_, in, blocks);
                return;
            }
            for (; blocks != 0; --blocks, in += 64) {
                processBlock(in);
            }
        });
    index_ = static_cast<std::uint8_t>(index);
}

void Sha1::final(std::uint8_t (&digest)[digestSize]) noexcept {
    std::uint8_t length[8];
    bytes::storeBigEndian32(length, bitsHigh_);
    bytes::storeBigEndian32(length + 4, bitsLow_);
    static constexpr std::uint8_t padding[64] = {0x80};
    update(padding, 1 + ((119 - index_) % 64));
    update(length, 8);
    for (int i = 0; i < 5; ++i) {
        bytes::storeBigEndian32(digest + 4 * i, state_[i]);
    }
    bitsLow_ = 0;
    bitsHigh_ = 0;
}

void sha1(const void* data, std::uint64_t length, std::uint8_t (&digest)[Sha1::digestSize]) noexcept {
    Sha1 context;
    context.update(data, length);
    context.final(digest);
}

}  // namespace vorn
