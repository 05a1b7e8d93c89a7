#include "platform/tavolin5/tv5_crc32.h"

#include <zlib.h>

namespace tv5 {

uint32_t crc32(const void* bytes, size_t count, uint32_t crc) {
    return static_cast<uint32_t>(::crc32_z(crc, static_cast<const Bytef*>(bytes), count));
}

}  // namespace tv5
