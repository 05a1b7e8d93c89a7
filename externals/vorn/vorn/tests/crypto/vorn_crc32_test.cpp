#include "vorn/crypto/vorn_crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

using namespace vorn;

TEST(Crc32, KnownValues) {
    Crc32State state;
    EXPECT_EQ(crc32Final(state), 0u);
    crc32Init(state);
    EXPECT_EQ(crc32Final(state), 0u);

    const std::string check = "123456789";
    const std::uint32_t running = crc32Update(state, check.data(), check.size());
    EXPECT_EQ(running, state.value);
    EXPECT_EQ(crc32Final(state), 0xCBF43926u);

    // Building the table again starts a new checksum.
    crc32Table(state);
    EXPECT_EQ(crc32Final(state), 0u);
    EXPECT_EQ(state.table[1], 0x77073096u);
    EXPECT_EQ(state.table[255], 0x2D02EF8Du);
}

// zlib computes the same checksum; data fed in random pieces must agree.
TEST(Crc32, AgreesWithZlibOnRandomData) {
    std::mt19937 random(42);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> data(random() % 5000);
        for (auto& byte : data) {
            byte = static_cast<std::uint8_t>(random());
        }
        Crc32State state;
        std::size_t at = 0;
        while (at < data.size()) {
            const std::size_t piece = std::min<std::size_t>(data.size() - at, random() % 300);
            crc32Update(state, data.data() + at, piece);
            at += piece;
        }
        const auto expected = static_cast<std::uint32_t>(::crc32_z(0, data.data(), data.size()));
        ASSERT_EQ(crc32Final(state), expected) << data.size();
    }
}
