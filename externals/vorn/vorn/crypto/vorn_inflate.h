#pragma once

#include <cstdint>
#include <vector>

namespace vorn {

// Inflates a zlib stream (RFC 1950) held in memory into out, which is emptied
// first. True only when the stream ended; empty input, corrupt data, a
// dictionary demand, lack of memory and a stream cut short give false (out
// then holds what came before the failure). The output has no bound: callers
// reading outside data check its size themselves.
bool inflateBuffer(const std::uint8_t* data, std::uint32_t size, std::vector<std::uint8_t>& out);

}  // namespace vorn
