#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "simlink/message_record.h"

namespace simlink::message {

// Records assembled back to back in one block of bytes that goes out in one
// write. A record opens with its first append (or its finish): six header
// bytes are reserved then and filled in by finish once the body is complete.
// Clearing keeps the block's capacity, so a buffer that is reused allocates
// nothing for records that fit, and a fresh one at most once for a small one.
class RecordBuffer {
public:
    static constexpr std::size_t initialCapacity = 512;

    void append(const void* data, std::size_t size);
    void append(std::span<const std::uint8_t> bytes) { append(bytes.data(), bytes.size()); }

    template <class T>
    requires std::is_integral_v<T>
    void appendValue(T value) {
        std::uint8_t bytes[sizeof(T)];
        storeLittleEndian(bytes, value);
        append(bytes, sizeof(T));
    }

    // The body bytes of the open record so far.
    std::uint64_t bodySize() const { return open_ ? bytes_.size() - finished_ - RecordHeader::size : 0; }

    // Closes the open record with its header (an empty body when nothing was
    // appended) and returns its bytes, header first. The next append opens
    // a new record.
    std::span<const std::uint8_t> finish(std::uint16_t id);
    // Drops the open record; the finished ones stay.
    void discardOpen();

    // Every finished record, in order.
    std::span<const std::uint8_t> bytes() const { return {bytes_.data(), finished_}; }
    bool empty() const { return finished_ == 0 && !open_; }
    std::size_t capacity() const { return bytes_.capacity(); }
    // Drops every record, keeping the capacity.
    void clear();

private:
    void open();

    std::vector<std::uint8_t> bytes_;
    std::size_t finished_ = 0;  // bytes of the finished records
    bool open_ = false;
};

}  // namespace simlink::message
