#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorn {

// CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320): the running value
// and its table. A new state has its table built and is ready for data.
struct Crc32State {
    Crc32State();

    std::uint32_t value;
    std::array<std::uint32_t, 256> table;
};

// Starts a new checksum: the running value becomes 0xFFFFFFFF.
void crc32Init(Crc32State& state);
// Builds the table and starts a new checksum.
void crc32Table(Crc32State& state);
// Feeds bytes and returns the running value.
std::uint32_t crc32Update(Crc32State& state, const void* data, std::size_t length);
// The checksum: the running value complemented.
std::uint32_t crc32Final(const Crc32State& state);

}  // namespace vorn
