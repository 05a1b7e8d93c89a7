#pragma once

#include <cstdint>
#include <functional>

#include "vorn/base/vorn_exception.h"

namespace vorn {

// "LZMA Error: %0" with the text of liblzma's return code, which it keeps.
class LzmaException : public Exception {
public:
    explicit LzmaException(std::int32_t code);
    std::int32_t code() const noexcept { return code_; }

private:
    std::int32_t code_;
};

// The text of a liblzma return code.
String lzmaErrorText(std::int32_t code);

// The two ends that the coder works between: the bytes the source has left
// and a reader of them, and a writer into the sink. Made from any stream
// with size, position, read and write (the framework's byte streams).
struct LzmaSource {
    std::function<std::uint64_t()> remaining;
    std::function<void(void*, std::uint64_t)> read;
};
using LzmaSink = std::function<void(const void*, std::uint64_t)>;

template <class Stream>
LzmaSource lzmaSourceOf(Stream& stream) {
    return {[&stream] { return static_cast<std::uint64_t>(stream.size() - stream.position()); },
            [&stream](void* to, std::uint64_t count) { stream.read(to, count); }};
}
template <class Stream>
LzmaSink lzmaSinkOf(Stream& stream) {
    return [&stream](const void* from, std::uint64_t count) { stream.write(from, count); };
}

// Compresses into an .xz stream with a CRC64 check.
class LzmaCompressor {
public:
    explicit LzmaCompressor(std::int32_t preset = 3) : preset_(preset) {}

    void compress(const LzmaSource& source, const LzmaSink& sink) const;
    template <class Source, class Sink>
    void compress(Source& source, Sink& sink) const {
        compress(lzmaSourceOf(source), lzmaSinkOf(sink));
    }

private:
    std::int32_t preset_;
};

// Decompresses one or more concatenated .xz streams; corrupt or truncated
// input throws LzmaException.
void lzmaDecompress(const LzmaSource& source, const LzmaSink& sink);
template <class Source, class Sink>
void lzmaDecompress(Source& source, Sink& sink) {
    lzmaDecompress(lzmaSourceOf(source), lzmaSinkOf(sink));
}

}  // namespace vorn
