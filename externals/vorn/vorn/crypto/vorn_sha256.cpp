#include "vorn/crypto/vorn_sha256.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "vorn/crypto/vorn_digestbytes.h"
#include "vorn/crypto/vorn_shahardware.h"

namespace vorn {
namespace {

using bytes::rotr;

}  // namespace

const std::uint32_t detail::sha256RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

void Sha256::init() noexcept {
    static constexpr std::uint32_t initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::copy(std::begin(initial), std::end(initial), state_);
    blockBytes_ = 0;
    index_ = 0;
}

void Sha256::processBlock(const std::uint8_t* block) noexcept {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
        w[i] = bytes::loadBigEndian32(block + 4 * i);
    }
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        const std::uint32_t ch = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + ch + detail::sha256RoundConstants[i] + w[i];
        const std::uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + s0 + maj;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
    blockBytes_ += 64;
}

void Sha256::update(const void* data, std::uint64_t length) noexcept {
    if (length == 0) {
        return;
    }
    std::size_t index = index_;
    bytes::feedBlocks(
        block_, index, static_cast<const std::uint8_t*>(data), length,
        [this](const std::uint8_t* block) { processBlock(block); },
        [this](const std::uint8_t* in, std::size_t blocks) {
            if (detail::hasShaInstructions()) {
                detail::sha256BlocksHardware(state_, in, blocks);
                blockBytes_ += std::uint64_t{blocks} * 64;
                return;
            }
            for (; blocks != 0; --blocks, in += 64) {
                processBlock(in);
            }
        });
    index_ = static_cast<std::uint8_t>(index);
}

void Sha256::final(std::uint8_t (&digest)[digestSize]) noexcept {
    const std::uint64_t bits = (blockBytes_ + index_) * 8;
    block_[index_++] = 0x80;
    if (index_ > 56) {
        std::memset(block_ + index_, 0, 64u - index_);
        processBlock(block_);
        index_ = 0;
    }
    std::memset(block_ + index_, 0, 56u - index_);
    bytes::storeBigEndian64(block_ + 56, bits);
    processBlock(block_);
    index_ = 0;
    for (int i = 0; i < 8; ++i) {
        bytes::storeBigEndian32(digest + 4 * i, state_[i]);
    }
}

void sha256(const void* data, std::uint64_t length, std::uint8_t (&digest)[Sha256::digestSize]) noexcept {
    Sha256 context;
    context.update(data, length);
    context.final(digest);
}

void HmacSha256::prepare(Sha256& context, const std::uint8_t* key, std::uint8_t keyLength, Pads& pads) noexcept {
    static constexpr std::uint8_t zeroKey = 0;
    if (keyLength == 0) {
        key = &zeroKey;
        keyLength = 1;
    }
    const std::size_t used = std::min<std::size_t>(keyLength, 64);
    const auto padState = [&](std::uint8_t fill, std::uint32_t* words) {
        std::uint8_t block[64];
        std::memset(block, fill, sizeof block);
        for (std::size_t i = 0; i < used; ++i) {
            block[i] = static_cast<std::uint8_t>(key[i] ^ fill);
        }
        context.init();
        context.update(block, sizeof block);
        std::copy(context.state_, context.state_ + 8, words);
    };
    padState(0x36, pads);
    padState(0x5C, pads + 8);
}

void HmacSha256::finish(Sha256& context, const Pads& pads, std::uint8_t (&digest)[Sha256::digestSize]) noexcept {
    context.final(digest);
    std::copy(pads + 8, pads + 16, context.state_);
    context.blockBytes_ = 64;
    context.index_ = 0;
    context.update(digest, sizeof digest);
    context.final(digest);
}

}  // namespace vorn
