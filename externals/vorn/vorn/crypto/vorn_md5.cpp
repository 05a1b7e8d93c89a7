#include "vorn/crypto/vorn_md5.h"

#include "vorn/crypto/vorn_digestbytes.h"

namespace vorn {
namespace {

using bytes::rotl;

constexpr std::uint32_t sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Bytes waiting in the block, from the bit count.
std::size_t blockIndex(std::uint32_t bitsLow) {
    return (bitsLow >> 3) & 63u;
}

}  // namespace

void Md5::init() noexcept {
    bitsLow_ = 0;
    bitsHigh_ = 0;
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
}

void Md5::processBlock(const std::uint8_t* block) noexcept {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = bytes::loadLittleEndian32(block + 4 * i);
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        std::uint32_t f;
        int g;
        switch (round) {
            case 0:
                f = (b & c) | (~b & d);
                g = i;
                break;
            case 1:
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
                break;
            case 2:
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
                break;
            default:
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
                break;
        }
        const std::uint32_t next = b + rotl(a + f + sines[i] + x[g], shifts[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5::update(const void* data, std::uint64_t length) noexcept {
    if (length == 0) {
        return;
    }
    std::size_t index = blockIndex(bitsLow_);
    bytes::addBitCount(bitsLow_, bitsHigh_, length);
    bytes::feedBlocks(
        block_, index, static_cast<const std::uint8_t*>(data), length,
        [this](const std::uint8_t* block) { processBlock(block); },
        [this](const std::uint8_t* in, std::size_t blocks) {
            for (; blocks != 0; --blocks, in += 64) {
                processBlock(in);
            }
        });
}

const std::uint8_t* Md5::final() noexcept {
    std::uint8_t length[8];
    bytes::storeLittleEndian32(length, bitsLow_);
    bytes::storeLittleEndian32(length + 4, bitsHigh_);
    static constexpr std::uint8_t padding[64] = {0x80};
    const std::size_t index = blockIndex(bitsLow_);
    update(padding, 1 + ((119 - index) % 64));
    update(length, 8);
    for (int i = 0; i < 4; ++i) {
        bytes::storeLittleEndian32(digest_ + 4 * i, state_[i]);
    }
    return digest_;
}

}  // namespace vorn
