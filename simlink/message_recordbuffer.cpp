#include "simlink/message_recordbuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "vorn/base/vorn_exception.h"

namespace simlink::message {

RecordBuffer::RecordBuffer() {
    start();
}

void RecordBuffer::start() {
    chunks_.reserve(2);  // the header and, for most records, one body chunk
    chunks_.emplace_back(RecordHeader::size);
    used_ = 0;
    earlierBytes_ = 0;
    hasBodyChunk_ = false;
}

void RecordBuffer::append(const void* data, std::size_t size) {
    if (chunks_.empty()) {
        start();
    }
    const auto* source = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const std::size_t room = hasBodyChunk_ ? chunks_.back().size() - used_ : 0;
        if (room == 0) {
            if (hasBodyChunk_) {
                earlierBytes_ += used_;
            }
            chunks_.emplace_back(std::max(minChunk, std::bit_ceil(size)));
            used_ = 0;
            hasBodyChunk_ = true;
            continue;
        }
        const std::size_t piece = std::min(room, size);
        std::memcpy(chunks_.back().data() + used_, source, piece);
        used_ += piece;
        source += piece;
        size -= piece;
    }
}

std::vector<RecordBuffer::Chunk> RecordBuffer::finish(std::uint16_t id) {
    if (chunks_.empty()) {
        start();
    }
    if (hasBodyChunk_) {
        chunks_.back().resize(used_);
    }
    const auto length = vorn::narrow_cast<std::uint32_t>(bodySize());
    RecordHeader{id, length}.encode(chunks_.front().data());
    // The next record starts on its first use: a buffer made for one record
    // allocates nothing more here.
    std::vector<Chunk> result = std::move(chunks_);
    chunks_.clear();
    return result;
}

}  // namespace simlink::message
