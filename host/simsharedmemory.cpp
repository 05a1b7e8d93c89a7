#include "host/simsharedmemory.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <boost/interprocess/creation_tags.hpp>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_logging_logger.h"

namespace quorrel {

namespace bip = boost::interprocess;

namespace {

constexpr std::size_t roundUp8(std::size_t n) {
    return (n + 7u) & ~std::size_t{7};
}

std::atomic_ref<std::uint32_t> lockWord(SimSharedMemoryHeader& header) {
    return std::atomic_ref<std::uint32_t>(header.lock);
}

void pause(int attempt) {
    if (attempt < 16) {
#if defined(__i386__) || defined(__x86_64__)
        __builtin_ia32_pause();
#endif
    } else if (attempt < 64) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

SimSharedMemoryGeometry::SimSharedMemoryGeometry(std::uint16_t width, std::uint16_t height, std::size_t buttons)
    : frameBytes(roundUp8(16u + std::size_t{4} * width * height)), buttonBytes(roundUp8(12u * buttons + 16u)),
      total(sizeof(SimSharedMemoryHeader) + 2 * frameBytes + buttonBytes), frame0(sizeof(SimSharedMemoryHeader)),
      frame1(sizeof(SimSharedMemoryHeader) + frameBytes), buttonBlock(sizeof(SimSharedMemoryHeader) + 2 * frameBytes) {}

SimSharedMemory::SimSharedMemory(std::string name, bool owner) : name_(std::move(name)), owner_(owner) {}

SimSharedMemory::~SimSharedMemory() {
    region_ = bip::mapped_region();
    object_ = bip::shared_memory_object();
    if (owner_) {
        bip::shared_memory_object::remove(name_.c_str());
    }
}

std::unique_ptr<SimSharedMemory> SimSharedMemory::create(const std::string& name, std::uint16_t width,
                                                         std::uint16_t height, std::span<const SimButtonRect> buttons) {
    if (4u * width > 0xFFFFu) {
        throw std::logic_error("Panel too wide for a 16-bit stride");
    }
    const SimSharedMemoryGeometry geometry(width, height, buttons.size());
    std::unique_ptr<SimSharedMemory> memory(new SimSharedMemory(name, false));
    memory->object_ =
        bip::shared_memory_object(bip::create_only, name.c_str(), bip::read_write, bip::permissions(0600));
    memory->owner_ = true;
    memory->object_.truncate(static_cast<bip::offset_t>(geometry.total));
    memory->region_ = bip::mapped_region(memory->object_, bip::read_write);
    std::memset(memory->base(), 0, geometry.total);

    SimSharedMemoryHeader& header = memory->header();
    header.frame0Position = header.frame1Position = header.buttonsPosition = 1;
    vorn::logging::log(vorn::logging::Info, "Initializing shared memory offset pointers.");
    {
        SimSharedMemoryLock lock(*memory);
        header.frame0Position =
            static_cast<std::int64_t>(geometry.frame0 - offsetof(SimSharedMemoryHeader, frame0Position));
        header.frame1Position =
            static_cast<std::int64_t>(geometry.frame1 - offsetof(SimSharedMemoryHeader, frame1Position));
        header.buttonsPosition =
            static_cast<std::int64_t>(geometry.buttonBlock - offsetof(SimSharedMemoryHeader, buttonsPosition));
        ImageRef::initHeader(memory->base() + geometry.frame0, width, height);
        ImageRef::initHeader(memory->base() + geometry.frame1, width, height);
        std::uint8_t* block = memory->base() + geometry.buttonBlock;
        const auto count = static_cast<std::uint32_t>(buttons.size());
        std::memcpy(block, &count, sizeof count);
        if (!buttons.empty()) {
            std::memcpy(block + 4, buttons.data(), buttons.size_bytes());
        }
    }
    return memory;
}

std::unique_ptr<SimSharedMemory> SimSharedMemory::open(const std::string& name) {
    std::unique_ptr<SimSharedMemory> memory(new SimSharedMemory(name, false));
    memory->object_ = bip::shared_memory_object(bip::open_only, name.c_str(), bip::read_write);
    memory->region_ = bip::mapped_region(memory->object_, bip::read_write);
    if (memory->size() < sizeof(SimSharedMemoryHeader)) {
        throw vorn::Exception(vorn::String("Shared memory too small"));
    }
    return memory;
}

std::uint8_t* SimSharedMemory::target(std::size_t fieldOffset, std::size_t bytes) const {
    std::int64_t position = 0;
    std::memcpy(&position, base() + fieldOffset, sizeof position);
    const auto at = static_cast<std::int64_t>(fieldOffset) + position;
    if (position == 1 || at < static_cast<std::int64_t>(sizeof(SimSharedMemoryHeader)) ||
        static_cast<std::uint64_t>(at) + bytes > size()) {
        throw vorn::Exception(vorn::String("Shared memory layout out of range"));
    }
    return base() + at;
}

ImageRef SimSharedMemory::frame(int index) const {
    const std::size_t field =
        index == 0 ? offsetof(SimSharedMemoryHeader, frame0Position) : offsetof(SimSharedMemoryHeader, frame1Position);
    std::uint8_t* start = target(field, sizeof(ImageHeader));
    const ImageHeader header = ImageRef(start).header();
    // The pixels must lie inside the mapping too.
    target(field, sizeof(ImageHeader) + std::size_t{header.stride} * header.height);
    if (header.stride < 4u * header.width) {
        throw vorn::Exception(vorn::String("Shared memory frame stride too small"));
    }
    return ImageRef(start);
}

std::span<const SimButtonRect> SimSharedMemory::buttons() const {
    const std::uint8_t* block = target(offsetof(SimSharedMemoryHeader, buttonsPosition), 4);
    std::uint32_t count = 0;
    std::memcpy(&count, block, sizeof count);
    target(offsetof(SimSharedMemoryHeader, buttonsPosition), 4 + std::size_t{count} * sizeof(SimButtonRect));
    return {reinterpret_cast<const SimButtonRect*>(block + 4), count};
}

void SimSharedMemory::lock() {
    auto word = lockWord(header());
    for (int attempt = 0;; ++attempt) {
        std::uint32_t expected = 0;
        if (word.compare_exchange_weak(expected, 1, std::memory_order_acquire)) {
            return;
        }
        pause(attempt);
    }
}

void SimSharedMemory::unlock() {
    auto word = lockWord(header());
    std::uint32_t expected = 1;
    word.compare_exchange_strong(expected, 0, std::memory_order_release);
}

}  // namespace quorrel
