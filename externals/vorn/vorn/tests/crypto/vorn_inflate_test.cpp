#include "vorn/crypto/vorn_inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "vorn/crypto/vorn_deflate.h"

using namespace vorn;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Compressible bytes: words from a small vocabulary with some noise.
Bytes sample(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    static const char* words[] = {"gauge ", "needle ", "screen ", "channel ", "value "};
    Bytes data;
    while (data.size() < size) {
        const std::string word = random() % 8 == 0 ? std::string(1, static_cast<char>(random())) : words[random() % 5];
        data.insert(data.end(), word.begin(), word.end());
    }
    data.resize(size);
    return data;
}

Bytes deflated(const Bytes& plain) {
    Bytes packed;
    EXPECT_TRUE(deflateToBytes(plain.data(), static_cast<std::uint32_t>(plain.size()), packed));
    return packed;
}

// zlib's own writer with window bits: 15 zlib, 31 gzip, -15 raw deflate.
Bytes zlibDeflated(const Bytes& plain, int windowBits, const std::string& dictionary = "") {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    if (!dictionary.empty()) {
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()),
                             static_cast<uInt>(dictionary.size()));
    }
    Bytes packed(deflateBound(&stream, static_cast<uLong>(plain.size())) + 32);
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

bool inflate(const Bytes& packed, Bytes& out) {
    return inflateBuffer(packed.data(), static_cast<std::uint32_t>(packed.size()), out);
}

}  // namespace

TEST(InflateBuffer, RoundTripsThroughSeveralOutputPasses) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{131072}, std::size_t{300 * 1024}}) {
        const Bytes plain = sample(size, static_cast<unsigned>(size));
        Bytes out{1, 2, 3};
        EXPECT_TRUE(inflate(deflated(plain), out)) << size;
        EXPECT_EQ(out, plain) << size;
        EXPECT_TRUE(inflate(zlibDeflated(plain, 15), out)) << size;
        EXPECT_EQ(out, plain) << size;
    }
}

TEST(InflateBuffer, RefusesWhatIsNoCompleteZlibStream) {
    const Bytes plain = sample(200000, 9);
    const Bytes packed = deflated(plain);

    Bytes truncated(packed.begin(), packed.end() - 5);
    Bytes corruptHeader = packed;
    corruptHeader[1] ^= 0x01;  // the header check fails
    Bytes corruptBody = packed;
    corruptBody[packed.size() / 2] ^= 0xFF;
    Bytes corruptChecksum = packed;
    corruptChecksum.back() ^= 0x01;

    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"truncated", truncated},
        {"only the header", Bytes(packed.begin(), packed.begin() + 2)},
        {"corrupt header", corruptHeader},
        {"corrupt body", corruptBody},
        {"corrupt checksum", corruptChecksum},
        {"gzip", zlibDeflated(plain, 31)},
        {"raw deflate", zlibDeflated(plain, -15)},
        {"preset dictionary", zlibDeflated(plain, 15, "gauge needle screen")},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_FALSE(inflate(c.bytes, out)) << c.name;
    }
    // What came before the failure is kept, so a cut stream gives a prefix.
    Bytes out;
    EXPECT_FALSE(inflate(truncated, out));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), plain.begin()));
}
