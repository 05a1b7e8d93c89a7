#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "vorn/base/vorn_hex.h"
#include "vorn/crypto/vorn_md5.h"
#include "vorn/crypto/vorn_sha1.h"
#include "vorn/crypto/vorn_sha256.h"
#include "vorn/crypto/vorn_xxhash.h"

namespace {

template <std::size_t N>
std::string hex(const std::uint8_t (&digest)[N]) {
    return vorn::toHexLowerString(digest, N);
}
std::string hex(const std::uint8_t* digest, std::size_t n) {
    return vorn::toHexLowerString(digest, n);
}

std::string sha1Hex(const std::string& text) {
    std::uint8_t digest[20];
    vorn::sha1(text.data(), text.size(), digest);
    return hex(digest);
}
std::string sha256Hex(const std::string& text) {
    std::uint8_t digest[32];
    vorn::sha256(text.data(), text.size(), digest);
    return hex(digest);
}
std::string md5Hex(const std::string& text) {
    vorn::Md5 md5;
    md5.update(text.data(), text.size());
    return hex(md5.final(), 16);
}

std::string openSslHex(const EVP_MD* md, const std::vector<std::uint8_t>& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest, &size, md, nullptr);
    return hex(digest, size);
}

const std::string abc = "abc";
const std::string two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
const std::string million_a(1000000, 'a');

TEST(Digest, Fips180Sha1) {
    EXPECT_EQ(sha1Hex(abc), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1Hex(two_blocks), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(sha1Hex(million_a), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Digest, Fips180Sha256) {
    EXPECT_EQ(sha256Hex(abc), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(two_blocks), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha256Hex(million_a), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Digest, Rfc1321Md5) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(md5Hex(text), digest) << text;
    }
}

// Every length around the padding boundaries, fed whole and in pieces,
// against OpenSSL.
TEST(Digest, PaddingBoundariesAndSplitUpdates) {
    std::mt19937 random(7);
    for (std::size_t length : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000}) {
        std::vector<std::uint8_t> data(length);
        for (auto& b : data) {
            b = static_cast<std::uint8_t>(random());
        }
        const std::size_t cut = length / 3;
        vorn::Sha1 sha1;
        vorn::Sha256 sha256;
        vorn::Md5 md5;
        for (auto [from, to] : {std::pair{std::size_t{0}, cut}, std::pair{cut, length}}) {
            sha1.update(data.data() + from, to - from);
            sha256.update(data.data() + from, to - from);
            md5.update(data.data() + from, to - from);
        }
        std::uint8_t d1[20];
        std::uint8_t d256[32];
        sha1.final(d1);
        sha256.final(d256);
        EXPECT_EQ(hex(d1), openSslHex(EVP_sha1(), data)) << length;
        EXPECT_EQ(hex(d256), openSslHex(EVP_sha256(), data)) << length;
        EXPECT_EQ(hex(md5.final(), 16), openSslHex(EVP_md5(), data)) << length;
    }
}

// Pieces shorter than a block go through the buffered (portable) block
// function even where the processor's SHA instructions take bulk input.
TEST(Digest, BufferedPathMatchesBulk) {
    const std::string text(100000, 'q');
    vorn::Sha1 sha1;
    vorn::Sha256 sha256;
    for (std::size_t at = 0; at < text.size(); at += 63) {
        const std::size_t n = std::min<std::size_t>(63, text.size() - at);
        sha1.update(text.data() + at, n);
        sha256.update(text.data() + at, n);
    }
    std::uint8_t d1[20];
    std::uint8_t d256[32];
    sha1.final(d1);
    sha256.final(d256);
    EXPECT_EQ(hex(d1), sha1Hex(text));
    EXPECT_EQ(hex(d256), sha256Hex(text));
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(hex(d1), openSslHex(EVP_sha1(), bytes));
    EXPECT_EQ(hex(d256), openSslHex(EVP_sha256(), bytes));
}

// The keyed construction: SHA-256(outer pad, SHA-256(outer pad, message)).
TEST(Digest, KeyedSha256) {
    const auto expected = [](const std::vector<std::uint8_t>& key, const std::string& message) {
        std::vector<std::uint8_t> outer(64, 0x5C);
        for (std::size_t i = 0; i < key.size(); ++i) {
            outer[i] = static_cast<std::uint8_t>(key[i] ^ 0x5C);
        }
        std::vector<std::uint8_t> first = outer;
        first.insert(first.end(), message.begin(), message.end());
        unsigned char inner[32];
        unsigned int size = 0;
        EVP_Digest(first.data(), first.size(), inner, &size, EVP_sha256(), nullptr);
        std::vector<std::uint8_t> second = outer;
        second.insert(second.end(), inner, inner + 32);
        return openSslHex(EVP_sha256(), second);
    };
    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        {{'k', 'e', 'y'}, "The quick brown fox jumps over the lazy dog"},
        {{}, "message"},
        {std::vector<std::uint8_t>(64, 0xAA), std::string(200, 'x')},
    };
    for (const auto& [key, message] : cases) {
        vorn::Sha256 context;
        vorn::HmacSha256::Pads pads;
        vorn::HmacSha256::prepare(context, key.data(), static_cast<std::uint8_t>(key.size()), pads);
        context.update(message.data(), message.size());
        std::uint8_t digest[32];
        vorn::HmacSha256::finish(context, pads, digest);
        const std::vector<std::uint8_t> effectiveKey = key.empty() ? std::vector<std::uint8_t>{0} : key;
        EXPECT_EQ(hex(digest), expected(effectiveKey, message));
    }
}

TEST(Digest, XxHashSanity) {
    EXPECT_EQ(vorn::xxHash64("", 0), 0xEF46DB3751D8E999u);
    EXPECT_EQ(vorn::xxHash32("", 0, 0), 0x02CC5D05u);
    EXPECT_EQ(vorn::xxHash64("abc", 3), 0x44BC2CF5AD770999u);
    EXPECT_EQ(vorn::xxHash32("abc", 3, 0), 0x32D153FFu);
    // Chaining passes an earlier result as the seed.
    EXPECT_NE(vorn::xxHash32("abc", 3, vorn::xxHash32("abc", 3, 0)), vorn::xxHash32("abc", 3, 0));
}

}  // namespace
