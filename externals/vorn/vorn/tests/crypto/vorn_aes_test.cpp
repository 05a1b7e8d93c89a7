#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "vorn/base/vorn_hex.h"
#include "vorn/crypto/vorn_aes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fromHex(const std::string& text) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(
            vorn::hexPairToByte(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1])));
    }
    return bytes;
}
std::string toHex(const Bytes& bytes) {
    return vorn::toHexLowerString(bytes.data(), bytes.size());
}

constexpr std::uint8_t zeroIv[16] = {};

vorn::AesContext context(const Bytes& key, const std::uint8_t (&iv)[16]) {
    vorn::AesContext ctx;
    vorn::aesSetKey(ctx, key.data(), iv, key.size() == 16 ? vorn::aesKey128 : vorn::aesKey256);
    return ctx;
}

// FIPS-197 appendix C: one block (CBC with a zero vector is the bare cipher).
TEST(Aes, Fips197Blocks) {
    const std::pair<std::string, std::string> cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
    };
    const Bytes plain = fromHex("00112233445566778899aabbccddeeff");
    for (const auto& [key, cipher] : cases) {
        auto ctx = context(fromHex(key), zeroIv);
        Bytes out(16);
        vorn::aesEncryptCbc(ctx, plain.data(), out.data(), 16);
        EXPECT_EQ(toHex(out), cipher);

        auto dec = context(fromHex(key), zeroIv);
        vorn::aesPrepareDecrypt(dec);
        vorn::aesDecryptCbc(dec, out.data(), out.data(), 16);  // in place
        EXPECT_EQ(out, plain);
    }
}

// SP 800-38A F.2.1 and F.2.5, whole and in two calls of two blocks.
TEST(Aes, Sp80038aCbc) {
    const std::uint8_t iv[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const Bytes plain = fromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::pair<std::string, std::string> cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& [key, cipher] : cases) {
        auto whole = context(fromHex(key), iv);
        Bytes out(64);
        vorn::aesEncryptCbc(whole, plain.data(), out.data(), 64);
        EXPECT_EQ(toHex(out), cipher);

        auto split = context(fromHex(key), iv);
        Bytes pieces = plain;
        vorn::aesEncryptCbc(split, pieces.data(), pieces.data(), 32);
        vorn::aesEncryptCbc(split, pieces.data() + 32, pieces.data() + 32, 32);
        EXPECT_EQ(toHex(pieces), cipher);

        auto dec = context(fromHex(key), iv);
        vorn::aesPrepareDecrypt(dec);
        Bytes back(64);
        vorn::aesDecryptCbc(dec, out.data(), back.data(), 32);
        vorn::aesDecryptCbc(dec, out.data() + 32, back.data() + 32, 32);
        EXPECT_EQ(back, plain);
    }
}

TEST(Aes, EdgeCases) {
    const Bytes key(16, 7);
    auto ctx = context(key, zeroIv);
    const vorn::AesContext before = ctx;
    Bytes out(16, 0xEE);
    vorn::aesEncryptCbc(ctx, out.data(), out.data(), 0);
    EXPECT_EQ(out, Bytes(16, 0xEE));
    EXPECT_EQ(0, std::memcmp(ctx.chaining, before.chaining, 16));

    vorn::aesSetKey(ctx, key.data(), zeroIv, 2);  // unknown size: untouched
    EXPECT_EQ(0, std::memcmp(&ctx, &before, sizeof ctx));

    // A partial last block is processed as a whole one.
    Bytes padded(16, 0);
    padded[0] = 1;
    Bytes a(16);
    Bytes b(16);
    auto c1 = context(key, zeroIv);
    auto c2 = context(key, zeroIv);
    vorn::aesEncryptCbc(c1, padded.data(), a.data(), 1);
    vorn::aesEncryptCbc(c2, padded.data(), b.data(), 16);
    EXPECT_EQ(a, b);
}

// Random data against OpenSSL's AES-256-CBC.
TEST(Aes, MatchesOpenSsl) {
    std::mt19937 random(11);
    Bytes key(32);
    std::uint8_t iv[16];
    Bytes data(16 * 37);
    for (auto& b : key)
        b = static_cast<std::uint8_t>(random());
    for (auto& b : iv)
        b = static_cast<std::uint8_t>(random());
    for (auto& b : data)
        b = static_cast<std::uint8_t>(random());

    auto ctx = context(key, iv);
    Bytes ours(data.size());
    vorn::aesEncryptCbc(ctx, data.data(), ours.data(), data.size());

    EVP_CIPHER_CTX* evp = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(evp, EVP_aes_256_cbc(), nullptr, key.data(), iv);
    EVP_CIPHER_CTX_set_padding(evp, 0);
    Bytes theirs(data.size());
    int written = 0;
    EVP_EncryptUpdate(evp, theirs.data(), &written, data.data(), static_cast<int>(data.size()));
    EVP_CIPHER_CTX_free(evp);
    EXPECT_EQ(written, static_cast<int>(data.size()));
    EXPECT_EQ(ours, theirs);
}

// OpenSSL's one-shot CBC without padding: the reference of the tests below.
Bytes openSslCbc(const Bytes& key, const std::uint8_t (&iv)[16], const Bytes& data, bool encrypt) {
    EVP_CIPHER_CTX* evp = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(evp, key.size() == 16 ? EVP_aes_128_cbc() : EVP_aes_256_cbc(), nullptr, key.data(), iv,
                      encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(evp, 0);
    Bytes out(data.size());
    int written = 0;
    EVP_CipherUpdate(evp, out.data(), &written, data.data(), static_cast<int>(data.size()));
    EVP_CIPHER_CTX_free(evp);
    return out;
}

// Random keys of both sizes, vectors and data, cut into random calls (some
// of them not whole blocks), in place or not, both directions.
TEST(Aes, RandomCallsMatchOneShotOpenSsl) {
    std::mt19937 random(2024);
    const auto byte = [&random] { return static_cast<std::uint8_t>(random()); };
    for (int round = 0; round < 300; ++round) {
        Bytes key(round % 2 == 0 ? 16 : 32);
        std::uint8_t iv[16];
        Bytes data(16 * (random() % 40 + 1));
        std::generate(key.begin(), key.end(), byte);
        std::generate(std::begin(iv), std::end(iv), byte);
        std::generate(data.begin(), data.end(), byte);
        const bool inPlace = random() % 2 == 0;
        std::vector<std::size_t> cuts;
        for (std::size_t at = 0; at < data.size();) {
            const std::size_t blocks = random() % 5;
            // A short length rounds up to the whole block it starts.
            const std::size_t length = blocks == 0 ? random() % 15 + 1 : 16 * blocks;
            cuts.push_back(std::min(length, data.size() - at));
            at += (cuts.back() + 15) / 16 * 16;
        }
        const auto inCalls = [&](const Bytes& input, bool encrypt) {
            vorn::AesContext ctx = context(key, iv);
            if (!encrypt) {
                vorn::aesPrepareDecrypt(ctx);
            }
            Bytes output = inPlace ? input : Bytes(input.size(), 0);
            std::size_t at = 0;
            for (const std::size_t length : cuts) {
                const std::uint8_t* from = inPlace ? output.data() + at : input.data() + at;
                (encrypt ? vorn::aesEncryptCbc : vorn::aesDecryptCbc)(ctx, from, output.data() + at, length);
                at += (length + 15) / 16 * 16;
            }
            EXPECT_EQ(0, std::memcmp(ctx.chaining, (encrypt ? output : input).data() + input.size() - 16, 16));
            return output;
        };
        const Bytes cipher = inCalls(data, true);
        ASSERT_EQ(cipher, openSslCbc(key, iv, data, true)) << round;
        ASSERT_EQ(inCalls(cipher, false), data) << round;
    }
}

TEST(Aes, AContextWithoutAKeyGivesZerosNotPlainText) {
    vorn::AesContext ctx;
    vorn::aesSetKey(ctx, Bytes(24, 1).data(), zeroIv, 5);
    Bytes data(32, 0x5A);
    vorn::aesEncryptCbc(ctx, data.data(), data.data(), data.size());
    EXPECT_EQ(data, Bytes(32, 0));
    EXPECT_EQ(0, std::memcmp(ctx.chaining, zeroIv, 16));
}

}  // namespace
