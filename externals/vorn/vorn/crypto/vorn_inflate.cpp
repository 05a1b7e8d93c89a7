#include "vorn/crypto/vorn_inflate.h"

#include <zlib.h>

#include <memory>

namespace vorn {

bool inflateBuffer(const std::uint8_t* data, std::uint32_t size, std::vector<std::uint8_t>& out) {
    out.clear();
    if (size == 0) {
        return false;
    }
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = size;
    if (inflateInit(&stream) != Z_OK) {
        return false;
    }
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, &inflateEnd);
    constexpr uInt bufferSize = 0x20000;
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(bufferSize);
    for (;;) {
        stream.next_out = buffer.get();
        stream.avail_out = bufferSize;
        const int result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), buffer.get(), buffer.get() + (bufferSize - stream.avail_out));
        if (result == Z_STREAM_END) {
            return true;
        }
        // Z_BUF_ERROR: the input is used up before the end of the stream.
        if (result != Z_OK) {
            return false;
        }
    }
}

}  // namespace vorn
