#include "vorn/xml/vorn_domallocator.h"

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace vorn::detail {

namespace {

constexpr std::size_t slabSize = std::size_t{1} << 16;
constexpr std::size_t blockAlignment = 16;
constexpr std::size_t largestPooled = 1024;
// More blocks than a slab can hold. A slab's count of outstanding blocks
// starts there; the thread cutting it gives back the unused part when it
// moves on, so that cutting a block needs no atomic operation.
constexpr std::uint32_t countReserve = slabSize / blockAlignment;

struct alignas(blockAlignment) Slab {
    std::atomic<std::uint32_t> outstanding{countReserve};
};
constexpr std::size_t firstBlock = sizeof(Slab);

// The slab a thread cuts from. Trivially destructible, so that it may still
// be used while the thread's other objects are destroyed at its end.
struct CurrentSlab {
    Slab* slab = nullptr;
    std::size_t used = 0;
    std::uint32_t cut = 0;
    // The thread is ending: each block gets a slab of its own.
    bool ending = false;
};
constinit thread_local CurrentSlab current;

void release(Slab* slab, std::uint32_t count) {
    if (slab->outstanding.fetch_sub(count, std::memory_order_acq_rel) == count) {
        ASAN_UNPOISON_MEMORY_REGION(slab, slabSize);
        slab->~Slab();
        std::free(slab);
    }
}

void retireCurrent() {
    if (current.slab) {
        release(current.slab, countReserve - current.cut);
        current.slab = nullptr;
    }
}

struct RetireAtThreadEnd {
    RetireAtThreadEnd() = default;
    RetireAtThreadEnd(const RetireAtThreadEnd&) = delete;
    RetireAtThreadEnd& operator=(const RetireAtThreadEnd&) = delete;
    ~RetireAtThreadEnd() {
        retireCurrent();
        current.ending = true;
    }
};

void startSlab() {
    retireCurrent();
    if (!current.ending) {
        static thread_local RetireAtThreadEnd retire;
    }
    void* memory = std::aligned_alloc(slabSize, slabSize);
    if (!memory) {
        throw std::bad_alloc();
    }
    current.slab = new (memory) Slab;
    current.used = firstBlock;
    current.cut = 0;
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(memory) + firstBlock, slabSize - firstBlock);
}

std::size_t roundedSize(std::size_t size) {
    return size == 0 ? blockAlignment : (size + blockAlignment - 1) & ~(blockAlignment - 1);
}

}  // namespace

void* domAllocate(std::size_t size) {
    if (size > largestPooled) {
        return ::operator new(size);
    }
    size = roundedSize(size);
    if (!current.slab || current.used + size > slabSize) {
        startSlab();
    }
    void* block = reinterpret_cast<char*>(current.slab) + current.used;
    current.used += size;
    ++current.cut;
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    if (current.ending) {
        retireCurrent();
    }
    return block;
}

void domDeallocate(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
    if (size > largestPooled) {
        ::operator delete(block);
        return;
    }
    ASAN_POISON_MEMORY_REGION(block, roundedSize(size));
    release(reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(slabSize - 1)), 1);
}

}  // namespace vorn::detail
