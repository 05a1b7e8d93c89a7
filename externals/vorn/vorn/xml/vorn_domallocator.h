#pragma once

#include <cstddef>
#include <limits>
#include <new>

namespace vorn {

namespace detail {

// Memory of the object model's nodes, child lists and attribute lists.
// Small blocks are cut in order from 64 KiB slabs of the calling thread, so
// that a document's nodes lie together and cost no heap search; a slab goes
// back to the heap when the last block cut from it is released, on any
// thread. Larger blocks come from the heap.
void* domAllocate(std::size_t size);
void domDeallocate(void* block, std::size_t size) noexcept;

}  // namespace detail

template <class T>
class DomAllocator {
public:
    using value_type = T;

    DomAllocator() = default;
    template <class U>
    DomAllocator(const DomAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(detail::domAllocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { detail::domDeallocate(block, count * sizeof(T)); }

    template <class U>
    friend bool operator==(const DomAllocator&, const DomAllocator<U>&) {
        return true;
    }
};

}  // namespace vorn
