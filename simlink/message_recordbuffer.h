#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "simlink/message_record.h"

namespace simlink::message {

// One record being assembled: a 6-byte header chunk, then body chunks that
// grow by whole new chunks so bytes already written never move.
class RecordBuffer {
public:
    using Chunk = std::vector<std::uint8_t>;
    static constexpr std::size_t minChunk = 512;

    RecordBuffer();

    void append(const void* data, std::size_t size);
    void append(std::span<const std::uint8_t> bytes) { append(bytes.data(), bytes.size()); }

    template <class T>
    requires std::is_integral_v<T>
    void appendValue(T value) {
        std::uint8_t bytes[sizeof(T)];
        storeLittleEndian(bytes, value);
        append(bytes, sizeof(T));
    }

    std::uint64_t bodySize() const { return chunks_.empty() ? 0 : earlierBytes_ + used_; }

    // Cuts the last chunk to its used bytes and writes the header; returns
    // the chunks, header first. The buffer then starts a new record.
    std::vector<Chunk> finish(std::uint16_t id);

    const std::vector<Chunk>& chunks() const { return chunks_; }

private:
    void start();

    std::vector<Chunk> chunks_;
    std::size_t used_ = 0;            // bytes used in the current (last) body chunk
    std::uint64_t earlierBytes_ = 0;  // body bytes in the chunks before it
    bool hasBodyChunk_ = false;
};

}  // namespace simlink::message
