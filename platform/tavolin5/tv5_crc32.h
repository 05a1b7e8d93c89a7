// CRC-32 (the polynomial of zlib and PNG), computed by zlib.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tv5 {

// Continues crc over the bytes; start with 0.
uint32_t crc32(const void* bytes, size_t count, uint32_t crc = 0);

}  // namespace tv5
