#include "vorn/crypto/vorn_textdigest.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "vorn/crypto/vorn_digestbytes.h"

namespace vorn {
namespace {

using Block = std::array<std::uint32_t, 8>;
using Words16 = std::array<std::uint16_t, 16>;

// The eight 4-bit substitution boxes of the test parameter set, box 1 first.
constexpr std::uint8_t substitutionBoxes[8][16] = {
    {4, 10, 9, 2, 13, 8, 0, 14, 6, 11, 1, 12, 7, 15, 5, 3}, {14, 11, 4, 12, 6, 13, 15, 10, 2, 3, 8, 1, 0, 7, 5, 9},
    {5, 8, 1, 13, 10, 3, 4, 2, 14, 15, 12, 7, 6, 0, 9, 11}, {7, 13, 10, 1, 0, 8, 9, 15, 14, 4, 6, 12, 11, 2, 5, 3},
    {6, 12, 7, 1, 5, 15, 13, 8, 4, 10, 9, 14, 0, 3, 11, 2}, {4, 11, 10, 0, 7, 2, 1, 13, 3, 6, 8, 5, 9, 12, 15, 14},
    {13, 11, 4, 1, 3, 15, 5, 9, 0, 10, 14, 7, 6, 8, 2, 12}, {1, 15, 13, 0, 5, 7, 10, 4, 9, 2, 3, 14, 6, 11, 8, 12},
};

// The key schedule's constant C3.
constexpr Block c3 = {0xff00ff00, 0xff00ff00, 0x00ff00ff, 0x00ff00ff, 0x00ffff00, 0xff0000ff, 0x000000ff, 0xff00ffff};

// Table j substitutes byte j of a word through boxes 2j and 2j+1 and applies
// the cipher's rotation by 11 bits, so one round function is four lookups.
struct RoundTables {
    std::uint32_t table[4][256];
};

const RoundTables& roundTables() {
    static const RoundTables tables = [] {
        RoundTables built{};
        for (int j = 0; j < 4; ++j) {
            for (std::uint32_t byte = 0; byte < 256; ++byte) {
                const std::uint32_t substituted =
                    substitutionBoxes[2 * j][byte & 15] | std::uint32_t{substitutionBoxes[2 * j + 1][byte >> 4]} << 4;
                built.table[j][byte] = bytes::rotl(substituted << (8 * j), 11);
            }
        }
        return built;
    }();
    return tables;
}

std::uint32_t roundFunction(const RoundTables& tables, std::uint32_t x) {
    return tables.table[0][x & 0xFF] ^ tables.table[1][(x >> 8) & 0xFF] ^ tables.table[2][(x >> 16) & 0xFF] ^
           tables.table[3][x >> 24];
}

// GOST 28147-89 encryption of one 64-bit block: keys 1..8 three times, then
// 8..1.
void encrypt(const RoundTables& tables, const Block& key, std::uint32_t& low, std::uint32_t& high) {
    std::uint32_t n1 = low;
    std::uint32_t n2 = high;
    for (int round = 0; round < 32; round += 2) {
        const int k = round < 24 ? round % 8 : 7 - round % 8;
        n2 ^= roundFunction(tables, n1 + key[k]);
        n1 ^= roundFunction(tables, n2 + key[round < 24 ? k + 1 : k - 1]);
    }
    low = n2;
    high = n1;
}

Block operator^(const Block& a, const Block& b) {
    Block result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i] = a[i] ^ b[i];
    }
    return result;
}

// A: (y4, y3, y2, y1) -> (y1 ^ y2, y4, y3, y2) over 64-bit parts.
Block transformA(const Block& y) {
    return {y[2], y[3], y[4], y[5], y[6], y[7], y[0] ^ y[2], y[1] ^ y[3]};
}

// P: key byte i + 4k is byte 8i + k of w.
Block transformP(const Block& w) {
    Block key{};
    for (int k = 0; k < 8; ++k) {
        for (int i = 0; i < 4; ++i) {
            const int from = 8 * i + k;
            key[k] |= ((w[from / 4] >> (8 * (from % 4))) & 0xFF) << (8 * i);
        }
    }
    return key;
}

Words16 toWords16(const Block& block) {
    Words16 words;
    for (std::size_t i = 0; i < block.size(); ++i) {
        words[2 * i] = static_cast<std::uint16_t>(block[i]);
        words[2 * i + 1] = static_cast<std::uint16_t>(block[i] >> 16);
    }
    return words;
}

Block toBlock(const Words16& words) {
    Block block;
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = words[2 * i] | std::uint32_t{words[2 * i + 1]} << 16;
    }
    return block;
}

// The shuffle psi applied times times: the 16-bit words move down by one and
// the top one becomes y1 ^ y2 ^ y3 ^ y4 ^ y13 ^ y16.
Words16 psi(Words16 y, int times) {
    for (; times > 0; --times) {
        const auto top = static_cast<std::uint16_t>(y[0] ^ y[1] ^ y[2] ^ y[3] ^ y[12] ^ y[15]);
        std::copy(y.begin() + 1, y.end(), y.begin());
        y[15] = top;
    }
    return y;
}

// The compression function: H := psi^61(H ^ psi(M ^ psi^12(S))), S being H's
// four parts encrypted under the keys made from H and M.
void step(Block& hash, const Block& message) {
    const RoundTables& tables = roundTables();
    const Block h = hash;
    Block u = h;
    Block v = message;
    Block s = h;
    for (int part = 0; part < 4; ++part) {
        if (part != 0) {
            u = transformA(u);
            if (part == 2) {
                u = u ^ c3;
            }
            v = transformA(transformA(v));
        }
        encrypt(tables, transformP(u ^ v), s[2 * part], s[2 * part + 1]);
    }
    const Block shuffled = toBlock(psi(toWords16(s), 12));
    const Block mixed = toBlock(psi(toWords16(message ^ shuffled), 1)) ^ h;
    hash = toBlock(psi(toWords16(mixed), 61));
}

void add(Block& sum, const Block& value) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::uint64_t total = std::uint64_t{sum[i]} + value[i] + carry;
        sum[i] = static_cast<std::uint32_t>(total);
        carry = total >> 32;
    }
}

void processBlock(TextDigestContext& context, const std::uint8_t* block, std::uint32_t bitCount) {
    Block message;
    for (std::size_t i = 0; i < message.size(); ++i) {
        message[i] = bytes::loadLittleEndian32(block + 4 * i);
    }
    add(context.sum, message);
    step(context.hash, message);
    add(context.bits, Block{bitCount});
}

}  // namespace

void digestInit(TextDigestContext& context) {
    roundTables();
    context = TextDigestContext{};
}

void digestUpdate(TextDigestContext& context, const void* bytes, std::size_t length) {
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    while (length != 0) {
        const std::size_t take = std::min(length, context.partial.size() - context.partialSize);
        std::memcpy(context.partial.data() + context.partialSize, in, take);
        context.partialSize += take;
        in += take;
        length -= take;
        if (context.partialSize == context.partial.size()) {
            processBlock(context, context.partial.data(), 256);
            context.partialSize = 0;
        }
    }
}

void digestFinal(TextDigestContext& context, std::uint8_t (&digest)[textDigestSize]) {
    if (context.partialSize != 0) {
        std::fill(context.partial.begin() + static_cast<std::ptrdiff_t>(context.partialSize), context.partial.end(), 0);
        processBlock(context, context.partial.data(), static_cast<std::uint32_t>(context.partialSize * 8));
        context.partialSize = 0;
    }
    step(context.hash, context.bits);
    step(context.hash, context.sum);
    for (std::size_t i = 0; i < 8; ++i) {
        bytes::storeLittleEndian32(digest + 4 * i, context.hash[i]);
    }
}

String digestText(const std::uint8_t (&digest)[textDigestSize]) {
    String text;
    for (std::size_t i = 0; i < 8; ++i) {
        if (i != 0) {
            text += u' ';
        }
        text += String::numberHex(bytes::loadLittleEndian32(digest + 4 * i));
    }
    return text;
}

}  // namespace vorn
