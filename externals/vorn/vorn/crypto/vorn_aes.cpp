#include "vorn/crypto/vorn_aes.h"

#include <array>
#include <cstring>

#include "vorn/crypto/vorn_digestbytes.h"

namespace vorn {
namespace {

using Block = std::array<std::uint8_t, 16>;  // the state, column by column

constexpr std::uint8_t xtime(std::uint8_t b) {
    return static_cast<std::uint8_t>((b << 1) ^ ((b & 0x80) != 0 ? 0x1B : 0));
}

// The S-box of FIPS-197: the multiplicative inverse (through powers of the
// generator 3) followed by the affine map.
constexpr std::array<std::uint8_t, 256> makeSbox() {
    std::array<std::uint8_t, 256> power{};
    std::array<std::uint8_t, 256> logarithm{};
    std::uint8_t x = 1;
    for (int i = 0; i < 255; ++i) {
        power[static_cast<std::size_t>(i)] = x;
        logarithm[x] = static_cast<std::uint8_t>(i);
        x = static_cast<std::uint8_t>(x ^ xtime(x));  // x * 3
    }
    std::array<std::uint8_t, 256> box{};
    for (int v = 0; v < 256; ++v) {
        const std::uint8_t inverse =
            v == 0 ? 0 : power[static_cast<std::size_t>((255 - logarithm[static_cast<std::size_t>(v)]) % 255)];
        std::uint8_t s = inverse;
        for (int shift = 1; shift <= 4; ++shift) {
            s ^= static_cast<std::uint8_t>((inverse << shift) | (inverse >> (8 - shift)));
        }
        box[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(s ^ 0x63);
    }
    return box;
}

constexpr std::array<std::uint8_t, 256> makeInverse(const std::array<std::uint8_t, 256>& box) {
    std::array<std::uint8_t, 256> inverse{};
    for (std::size_t i = 0; i < 256; ++i) {
        inverse[box[i]] = static_cast<std::uint8_t>(i);
    }
    return inverse;
}

constexpr auto sbox = makeSbox();
constexpr auto inverseSbox = makeInverse(sbox);
static_assert(sbox[0x00] == 0x63 && sbox[0x53] == 0xED && inverseSbox[0x63] == 0x00);

std::uint32_t subWord(std::uint32_t w) {
    return std::uint32_t{sbox[w >> 24]} << 24 | std::uint32_t{sbox[(w >> 16) & 0xFF]} << 16 |
           std::uint32_t{sbox[(w >> 8) & 0xFF]} << 8 | sbox[w & 0xFF];
}

void addRoundKey(Block& s, const std::uint32_t* key) {
    for (int c = 0; c < 4; ++c) {
        std::uint8_t k[4];
        bytes::storeBigEndian32(k, key[c]);
        for (int r = 0; r < 4; ++r) {
            s[static_cast<std::size_t>(4 * c + r)] ^= k[r];
        }
    }
}

// SubBytes and ShiftRows together (or their inverses): row r moves r
// columns left for encryption and right for decryption.
void substituteAndShift(Block& s, const std::array<std::uint8_t, 256>& box, int direction) {
    const Block in = s;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            const int from = (c + direction * r + 4) % 4;
            s[static_cast<std::size_t>(4 * c + r)] = box[in[static_cast<std::size_t>(4 * from + r)]];
        }
    }
}

void mixColumn(std::uint8_t* col) {
    const std::uint8_t all = static_cast<std::uint8_t>(col[0] ^ col[1] ^ col[2] ^ col[3]);
    const std::uint8_t first = col[0];
    for (int r = 0; r < 4; ++r) {
        const std::uint8_t next = r == 3 ? first : col[r + 1];
        col[r] = static_cast<std::uint8_t>(col[r] ^ all ^ xtime(static_cast<std::uint8_t>(col[r] ^ next)));
    }
}

// InvMixColumns as a pre-step followed by MixColumns.
void inverseMixColumn(std::uint8_t* col) {
    const auto u = xtime(xtime(static_cast<std::uint8_t>(col[0] ^ col[2])));
    const auto v = xtime(xtime(static_cast<std::uint8_t>(col[1] ^ col[3])));
    col[0] ^= u;
    col[1] ^= v;
    col[2] ^= u;
    col[3] ^= v;
    mixColumn(col);
}

void mixColumns(Block& s, void (*mix)(std::uint8_t*)) {
    for (int c = 0; c < 4; ++c) {
        mix(s.data() + 4 * c);
    }
}

void encryptBlock(const AesContext& ctx, Block& s) {
    addRoundKey(s, ctx.roundKeys);
    for (int round = 1; round <= ctx.rounds; ++round) {
        substituteAndShift(s, sbox, 1);
        if (round != ctx.rounds) {
            mixColumns(s, &mixColumn);
        }
        addRoundKey(s, ctx.roundKeys + 4 * round);
    }
}

// The equivalent inverse cipher over the prepared key schedule.
void decryptBlock(const AesContext& ctx, Block& s) {
    addRoundKey(s, ctx.roundKeys + 4 * ctx.rounds);
    for (int round = ctx.rounds - 1; round >= 0; --round) {
        substituteAndShift(s, inverseSbox, -1);
        if (round != 0) {
            mixColumns(s, &inverseMixColumn);
        }
        addRoundKey(s, ctx.roundKeys + 4 * round);
    }
}

std::size_t blockCount(std::size_t length) {
    return length == 0 ? 0 : (length - 1) / 16 + 1;
}

}  // namespace

void aesSetKey(AesContext& ctx, const std::uint8_t* key, const std::uint8_t (&iv)[16], int size) noexcept {
    if (size != aesKey128 && size != aesKey256) {
        return;
    }
    const int nk = size == aesKey128 ? 4 : 8;
    ctx.keyWords = static_cast<std::uint16_t>(nk);
    ctx.rounds = static_cast<std::uint16_t>(nk + 6);
    const int words = 4 * (ctx.rounds + 1);
    for (int i = 0; i < nk; ++i) {
        ctx.roundKeys[i] = bytes::loadBigEndian32(key + 4 * i);
    }
    std::uint32_t rcon = 0x01;
    for (int i = nk; i < words; ++i) {
        std::uint32_t t = ctx.roundKeys[i - 1];
        if (i % nk == 0) {
            t = subWord(bytes::rotl(t, 8)) ^ (rcon << 24);
            rcon = xtime(static_cast<std::uint8_t>(rcon));
        } else if (nk > 6 && i % nk == 4) {
            t = subWord(t);
        }
        ctx.roundKeys[i] = ctx.roundKeys[i - nk] ^ t;
    }
    std::memcpy(ctx.chaining, iv, sizeof ctx.chaining);
}

void aesPrepareDecrypt(AesContext& ctx) noexcept {
    for (int i = 4; i < 4 * ctx.rounds; ++i) {
        std::uint8_t column[4];
        bytes::storeBigEndian32(column, ctx.roundKeys[i]);
        inverseMixColumn(column);
        ctx.roundKeys[i] = bytes::loadBigEndian32(column);
    }
}

void aesEncryptCbc(AesContext& ctx, const std::uint8_t* input, std::uint8_t* output, std::size_t length) noexcept {
    Block chain;
    std::memcpy(chain.data(), ctx.chaining, 16);
    for (std::size_t b = 0; b < blockCount(length); ++b) {
        for (std::size_t i = 0; i < 16; ++i) {
            chain[i] ^= input[16 * b + i];
        }
        encryptBlock(ctx, chain);
        std::memcpy(output + 16 * b, chain.data(), 16);
    }
    std::memcpy(ctx.chaining, chain.data(), 16);
}

void aesDecryptCbc(AesContext& ctx, const std::uint8_t* input, std::uint8_t* output, std::size_t length) noexcept {
    Block chain;
    std::memcpy(chain.data(), ctx.chaining, 16);
    for (std::size_t b = 0; b < blockCount(length); ++b) {
        Block cipher;
        std::memcpy(cipher.data(), input + 16 * b, 16);  // kept before output may overwrite it
        Block plain = cipher;
        decryptBlock(ctx, plain);
        for (std::size_t i = 0; i < 16; ++i) {
            output[16 * b + i] = static_cast<std::uint8_t>(plain[i] ^ chain[i]);
        }
        chain = cipher;
    }
    std::memcpy(ctx.chaining, chain.data(), 16);
}

}  // namespace vorn
