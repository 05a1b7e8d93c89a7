#pragma once

#include "platform/tavolin5/tavolin5.h"

namespace tavolin5 {

// Where a store is read from or written to: the library's 40-byte record,
// zeroed, then filled by one of the makers.
struct StreamDescriptor : TV5_DESCRIPTOR {
    StreamDescriptor() : TV5_DESCRIPTOR{} {}

    // A file named by a NUL-terminated UTF-16 path, which must outlive the descriptor.
    static StreamDescriptor file(const char16_t* path, uint32_t options = 0);
    // A block of memory: the bytes to read, or the buffer to save into.
    static StreamDescriptor memory(const void* bytes, uint64_t size);
};

static_assert(sizeof(StreamDescriptor) == 40, "the library reads a 40-byte record");

}  // namespace tavolin5
