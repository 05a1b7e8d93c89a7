#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "vorn/crypto/vorn_blowfish.h"
#include "vorn/crypto/vorn_crc16.h"
#include "vorn/crypto/vorn_deflate.h"
#include "vorn/crypto/vorn_lzma.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A byte stream over memory with the members the coders use.
struct MemoryStream {
    Bytes bytes;
    std::int64_t at = 0;

    std::int64_t size() const { return static_cast<std::int64_t>(bytes.size()); }
    std::int64_t position() const { return at; }
    void read(void* to, std::uint64_t count) {
        if (count > bytes.size() - static_cast<std::size_t>(at)) {
            throw std::out_of_range("read past the end");
        }
        std::memcpy(to, bytes.data() + at, static_cast<std::size_t>(count));
        at += static_cast<std::int64_t>(count);
    }
    void write(const void* from, std::uint64_t count) {
        const auto* p = static_cast<const std::uint8_t*>(from);
        bytes.insert(bytes.end(), p, p + count);
    }
};

Bytes sampleBytes(std::size_t size) {
    std::mt19937 random(3);
    Bytes bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>("abcdefgh"[random() % 8]);  // compressible, not trivial
    }
    return bytes;
}

Bytes xz(const Bytes& plain) {
    MemoryStream source{plain};
    MemoryStream sink;
    vorn::LzmaCompressor().compress(source, sink);
    return sink.bytes;
}

Bytes unxz(const Bytes& packed) {
    MemoryStream source{packed};
    MemoryStream sink;
    vorn::lzmaDecompress(source, sink);
    return sink.bytes;
}

TEST(Lzma, RoundTripsAndConcatenates) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{100000}}) {
        const Bytes plain = sampleBytes(size);
        const Bytes packed = xz(plain);
        ASSERT_GE(packed.size(), 12u);
        EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 6), (Bytes{0xFD, '7', 'z', 'X', 'Z', 0x00}));
        EXPECT_EQ(packed[7], 0x04);  // stream flags: CRC64
        EXPECT_EQ(unxz(packed), plain) << size;
    }
    const Bytes a = sampleBytes(5000);
    const Bytes b(300, 'z');
    Bytes both = xz(a);
    const Bytes second = xz(b);
    both.insert(both.end(), second.begin(), second.end());
    Bytes expected = a;
    expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(unxz(both), expected);
}

std::string lzmaFailure(const Bytes& packed) {
    try {
        unxz(packed);
    } catch (const vorn::LzmaException& e) {
        return vorn::toUtf8(e.message());
    }
    return "no error";
}

// Bad streams fail with the coder's error, never by reading or writing out
// of bounds (ASan watches).
TEST(Lzma, BadStreamsFailCleanly) {
    const Bytes good = xz(sampleBytes(20000));
    EXPECT_EQ(lzmaFailure(Bytes{'g', 'a', 'r', 'b', 'a', 'g', 'e', '!', '!', '!', '!', '!', '!'}),
              "LZMA Error: File format not recognized");
    EXPECT_EQ(lzmaFailure(Bytes{}), "LZMA Error: No progress is possible (buffer error)");
    for (std::size_t cut : {std::size_t{1}, std::size_t{12}, good.size() / 2, good.size() - 1}) {
        EXPECT_NE(lzmaFailure(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))), "no error") << cut;
    }
    Bytes flipped = good;
    flipped[flipped.size() / 2] ^= 0x40;
    EXPECT_NE(lzmaFailure(flipped), "no error");
    Bytes badCheck = good;
    badCheck[badCheck.size() - 20] ^= 0x01;  // inside the index or the CRC64
    EXPECT_NE(lzmaFailure(badCheck), "no error");
}

TEST(Lzma, ErrorTexts) {
    EXPECT_EQ(vorn::lzmaErrorText(9), vorn::String("Data is corrupt"));
    EXPECT_EQ(vorn::lzmaErrorText(12), vorn::String("Unknown Error"));
    EXPECT_EQ(vorn::lzmaErrorText(-1), vorn::String("Unknown Error"));
    EXPECT_EQ(vorn::LzmaException(7).code(), 7);
}

TEST(Deflate, InflatesBack) {
    for (std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{300000}}) {
        const Bytes plain = sampleBytes(size);
        Bytes packed{1, 2, 3};
        ASSERT_TRUE(vorn::deflateToBytes(plain.data(), static_cast<std::uint32_t>(plain.size()), packed));
        Bytes back(plain.size() + 1);
        uLongf backSize = static_cast<uLongf>(back.size());
        ASSERT_EQ(uncompress(back.data(), &backSize, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
        back.resize(backSize);
        EXPECT_EQ(back, plain);
    }
}

TEST(Crc16, CcittFalse) {
    EXPECT_EQ(vorn::crc16("123456789", 9), 0x29B1);
    EXPECT_EQ(vorn::crc16("", 0), 0xFFFF);
    // Chaining through the start value gives the one-shot result.
    EXPECT_EQ(vorn::crc16("6789", 4, vorn::crc16("12345", 5)), 0x29B1);
}

// Published Blowfish ECB vectors (key, plain, cipher).
TEST(Blowfish, PublishedVectors) {
    struct Case {
        std::uint64_t key;
        std::uint64_t plain;
        std::uint64_t cipher;
    };
    const Case cases[] = {
        {0x0000000000000000, 0x0000000000000000, 0x4EF997456198DD78},
        {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 0x51866FD5B85ECB8A},
        {0x3000000000000000, 0x1000000000000001, 0x7D856F9A613063F2},
        {0x1111111111111111, 0x1111111111111111, 0x2466DD878B963C9D},
        {0x0123456789ABCDEF, 0x1111111111111111, 0x61F9C3802281B096},
        {0xFEDCBA9876543210, 0x0123456789ABCDEF, 0x0ACEAB0FC6A0A28D},
    };
    for (const auto& c : cases) {
        std::uint8_t key[8];
        std::uint8_t block[8];
        for (int i = 0; i < 8; ++i) {
            key[i] = static_cast<std::uint8_t>(c.key >> (56 - 8 * i));
            block[i] = static_cast<std::uint8_t>(c.plain >> (56 - 8 * i));
        }
        vorn::Blowfish cipher;
        cipher.init(key, sizeof key, 0);
        cipher.encrypt(block, 8);
        std::uint64_t out = 0;
        for (std::uint8_t b : block) {
            out = (out << 8) | b;
        }
        EXPECT_EQ(out, c.cipher) << std::hex << c.key;
        cipher.decrypt(block, 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(block[i], static_cast<std::uint8_t>(c.plain >> (56 - 8 * i)));
        }
    }
}

TEST(Blowfish, CodeBookAndLengthChecks) {
    std::uint8_t key[vorn::Blowfish::keyLength];
    for (std::size_t i = 0; i < sizeof key; ++i) {
        key[i] = static_cast<std::uint8_t>(i * 13);
    }
    vorn::Blowfish cipher;
    cipher.init(key, sizeof key, 0x0102030405060708);
    Bytes data(16, 0x5A);
    cipher.encrypt(data.data(), data.size());
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 8), Bytes(data.begin() + 8, data.end()));
    EXPECT_NE(data[0], 0x5A);
    cipher.decrypt(data.data(), data.size());
    EXPECT_EQ(data, Bytes(16, 0x5A));

    Bytes seven(7, 1);
    try {
        cipher.encrypt(seven.data(), seven.size());
        ADD_FAILURE() << "no exception";
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "Incorrect buffer length");
    }
    EXPECT_EQ(seven, Bytes(7, 1));
    EXPECT_THROW(cipher.decrypt(seven.data(), 0), std::length_error);
}

}  // namespace
