#include "vorn/crypto/vorn_lzma.h"

#include <lzma.h>

#include <algorithm>
#include <array>

#include "vorn/base/vorn_tr.h"

namespace vorn {
namespace {

constexpr std::size_t bufferSize = 4096;

constexpr const char* errorTexts[] = {
    "Operation completed successfully",       "End of stream was reached",
    "Input stream has no integrity check",    "Cannot calculate the integrity check",
    "Integrity check type is now available",  "Cannot allocate memory",
    "Memory usage limit was reached",         "File format not recognized",
    "Invalid or unsupported options",         "Data is corrupt",
    "No progress is possible (buffer error)", "Programming error",
};

// Ends the coder however the coding ends.
struct Coder {
    lzma_stream stream = LZMA_STREAM_INIT;
    ~Coder() { lzma_end(&stream); }
};

void lzmaCode(lzma_stream& stream, const LzmaSource& source, const LzmaSink& sink) {
    std::array<std::uint8_t, bufferSize> in;
    std::array<std::uint8_t, bufferSize> out;
    // An empty source finishes at once: the result is an empty .xz stream
    // when compressing and an error when decompressing.
    lzma_action action = source.remaining() == 0 ? LZMA_FINISH : LZMA_RUN;
    stream.next_in = nullptr;
    stream.avail_in = 0;
    stream.next_out = out.data();
    stream.avail_out = out.size();
    lzma_ret result;
    do {
        if (stream.avail_in == 0 && action == LZMA_RUN) {
            const std::uint64_t left = source.remaining();
            const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize, left));
            source.read(in.data(), count);
            stream.next_in = in.data();
            stream.avail_in = count;
            if (count == left) {
                action = LZMA_FINISH;
            }
        }
        result = lzma_code(&stream, action);
        if (stream.avail_out == 0 || result == LZMA_STREAM_END) {
            sink(out.data(), out.size() - stream.avail_out);
            stream.next_out = out.data();
            stream.avail_out = out.size();
        }
    } while (result == LZMA_OK);
    if (result != LZMA_STREAM_END) {
        throw LzmaException(static_cast<std::int32_t>(result));
    }
}

}  // namespace

String lzmaErrorText(std::int32_t code) {
    if (code < 0 || static_cast<std::size_t>(code) >= std::size(errorTexts)) {
        return tr("Unknown Error");
    }
    return tr(errorTexts[code]);
}

LzmaException::LzmaException(std::int32_t code)
    : Exception(tr("LZMA Error: %0").arg(lzmaErrorText(code))), code_(code) {}

void LzmaCompressor::compress(const LzmaSource& source, const LzmaSink& sink) const {
    Coder coder;
    const lzma_ret start = lzma_easy_encoder(&coder.stream, static_cast<std::uint32_t>(preset_), LZMA_CHECK_CRC64);
    if (start != LZMA_OK) {
        throw LzmaException(static_cast<std::int32_t>(start));
    }
    lzmaCode(coder.stream, source, sink);
}

void lzmaDecompress(const LzmaSource& source, const LzmaSink& sink) {
    Coder coder;
    const lzma_ret start = lzma_stream_decoder(&coder.stream, UINT64_MAX, LZMA_CONCATENATED);
    if (start != LZMA_OK) {
        throw LzmaException(static_cast<std::int32_t>(start));
    }
    lzmaCode(coder.stream, source, sink);
}

}  // namespace vorn
