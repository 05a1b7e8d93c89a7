#include "vorn/crypto/vorn_crc32.h"

namespace vorn {

Crc32State::Crc32State() {
    crc32Table(*this);
}

void crc32Init(Crc32State& state) {
    state.value = 0xFFFFFFFF;
}

void crc32Table(Crc32State& state) {
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t entry = byte;
        for (int bit = 0; bit < 8; ++bit) {
            entry = (entry & 1) != 0 ? (entry >> 1) ^ 0xEDB88320 : entry >> 1;
        }
        state.table[byte] = entry;
    }
    crc32Init(state);
}

std::uint32_t crc32Update(Crc32State& state, const void* data, std::size_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t value = state.value;
    for (std::size_t i = 0; i < length; ++i) {
        value = (value >> 8) ^ state.table[(value ^ bytes[i]) & 0xFF];
    }
    state.value = value;
    return value;
}

std::uint32_t crc32Final(const Crc32State& state) {
    return ~state.value;
}

}  // namespace vorn
