#include "storage/tavolin5_streamdescriptor.h"

#include <cstdint>

namespace tavolin5 {

StreamDescriptor StreamDescriptor::file(const char16_t* path, uint32_t options) {
    StreamDescriptor descriptor;
    descriptor.kind = TV5_KIND_FILE | options;
    descriptor.data = reinterpret_cast<uintptr_t>(path);
    return descriptor;
}

StreamDescriptor StreamDescriptor::memory(const void* bytes, uint64_t size) {
    StreamDescriptor descriptor;
    descriptor.kind = TV5_KIND_MEMORY;
    descriptor.length = size;
    descriptor.data = reinterpret_cast<uintptr_t>(bytes);
    return descriptor;
}

}  // namespace tavolin5
