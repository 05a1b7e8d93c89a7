#include "simlink/message_recordbuffer.h"

#include "vorn/base/vorn_exception.h"

namespace simlink::message {

void RecordBuffer::open() {
    if (bytes_.capacity() == 0) {
        bytes_.reserve(initialCapacity);
    }
    bytes_.resize(finished_ + RecordHeader::size);
    open_ = true;
}

void RecordBuffer::append(const void* data, std::size_t size) {
    if (!open_) {
        open();
    }
    const auto* source = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), source, source + size);
}

std::span<const std::uint8_t> RecordBuffer::finish(std::uint16_t id) {
    if (!open_) {
        open();
    }
    const auto length = vorn::narrow_cast<std::uint32_t>(bodySize());
    const std::size_t start = finished_;
    RecordHeader{id, length}.encode(bytes_.data() + start);
    finished_ = bytes_.size();
    open_ = false;
    return std::span<const std::uint8_t>(bytes_).subspan(start);
}

void RecordBuffer::discardOpen() {
    bytes_.resize(finished_);
    open_ = false;
}

void RecordBuffer::clear() {
    bytes_.clear();
    finished_ = 0;
    open_ = false;
}

}  // namespace simlink::message
