#include "vorn/crypto/vorn_deflate.h"

#include <zlib.h>

#include <array>
#include <memory>

namespace vorn {

bool deflateToBytes(const std::uint8_t* data, std::uint32_t length, std::vector<std::uint8_t>& out) {
    out.clear();
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK) {
        return false;
    }
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, &deflateEnd);
    auto chunk = std::make_unique<std::array<std::uint8_t, 0x20000>>();
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = length;
    int flush = Z_NO_FLUSH;
    for (;;) {
        if (stream.avail_in == 0) {
            flush = Z_FINISH;
        }
        stream.next_out = chunk->data();
        stream.avail_out = static_cast<uInt>(chunk->size());
        const int result = deflate(&stream, flush);
        out.insert(out.end(), chunk->data(), chunk->data() + (chunk->size() - stream.avail_out));
        if (result == Z_STREAM_END) {
            return true;
        }
        if (result != Z_OK && result != Z_BUF_ERROR) {
            return false;
        }
    }
}

}  // namespace vorn
