// Outside bytes through the .xz decoder and the Base64 decoder: they must
// fail with the framework's exceptions, never by touching memory outside
// the buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/crypto/vorn_base64.h"
#include "vorn/crypto/vorn_lzma.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    try {
        if (data[0] % 2 == 0) {
            std::size_t at = 0;
            std::size_t produced = 0;
            vorn::LzmaSource source{[&] { return static_cast<std::uint64_t>(length - at); },
                                    [&](void* to, std::uint64_t count) {
                                        std::memcpy(to, body + at, static_cast<std::size_t>(count));
                                        at += static_cast<std::size_t>(count);
                                    }};
            // Bounded output: a small input may expand a lot.
            vorn::lzmaDecompress(source, [&](const void*, std::uint64_t count) {
                produced += static_cast<std::size_t>(count);
                if (produced > (64u << 20)) {
                    throw vorn::InternalException(vorn::String("output cap"));
                }
            });
        } else {
            std::vector<std::uint8_t> out;
            vorn::base64Decode(reinterpret_cast<const char*>(body), length, out);
        }
    } catch (const vorn::Exception&) {
    }
    return 0;
}
