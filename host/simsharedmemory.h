#pragma once

// The shared memory of frames and buttons between the host and the
// designer: a fixed header, two frame buffers and the button block.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include "host/hostimage.h"

namespace quorrel {

struct SimSharedMemoryHeader {
    std::uint32_t reserved;
    std::uint32_t lock;          // 0 free, 1 held
    std::uint32_t frameCounter;  // completed frames
    std::uint8_t frontIndex;     // buffer of the newest complete frame
    std::uint8_t reserved2[3];
    std::int64_t frame0Position;  // self-relative; 1 = no target
    std::int64_t frame1Position;
    std::int64_t buttonsPosition;
};

static_assert(sizeof(SimSharedMemoryHeader) == 40);
static_assert(offsetof(SimSharedMemoryHeader, lock) == 4);
static_assert(offsetof(SimSharedMemoryHeader, frameCounter) == 8);
static_assert(offsetof(SimSharedMemoryHeader, frontIndex) == 12);
static_assert(offsetof(SimSharedMemoryHeader, frame0Position) == 16);
static_assert(offsetof(SimSharedMemoryHeader, frame1Position) == 24);
static_assert(offsetof(SimSharedMemoryHeader, buttonsPosition) == 32);

struct SimButtonRect {
    std::uint16_t x;
    std::uint16_t y;
    std::uint16_t width;
    std::uint16_t height;
    std::uint32_t reserved;
};

static_assert(sizeof(SimButtonRect) == 12);

// Sizes and offsets of the object for a panel of width x height.
struct SimSharedMemoryGeometry {
    SimSharedMemoryGeometry(std::uint16_t width, std::uint16_t height, std::size_t buttons);

    std::size_t frameBytes;   // F
    std::size_t buttonBytes;  // B
    std::size_t total;
    std::size_t frame0;  // offsets from the start
    std::size_t frame1;
    std::size_t buttonBlock;
};

// A mapping of the object, by the host (create) or by a peer (open).
class SimSharedMemory {
public:
    // Creates the object (which must not exist) zero-filled and lays it out.
    static std::unique_ptr<SimSharedMemory> create(const std::string& name, std::uint16_t width, std::uint16_t height,
                                                   std::span<const SimButtonRect> buttons);
    // Opens an existing object read-write.
    static std::unique_ptr<SimSharedMemory> open(const std::string& name);

    ~SimSharedMemory();
    SimSharedMemory(const SimSharedMemory&) = delete;
    SimSharedMemory& operator=(const SimSharedMemory&) = delete;

    const std::string& name() const { return name_; }
    std::uint8_t* base() const { return static_cast<std::uint8_t*>(region_.get_address()); }
    std::size_t size() const { return region_.get_size(); }
    SimSharedMemoryHeader& header() const { return *reinterpret_cast<SimSharedMemoryHeader*>(base()); }

    // Frame buffer 0 or 1, through its self-relative position, checked
    // against the mapping.
    ImageRef frame(int index) const;
    std::span<const SimButtonRect> buttons() const;

    // The lock word: compare-and-swap 0 -> 1 with a growing back-off.
    void lock();
    void unlock();

private:
    SimSharedMemory(std::string name, bool owner);
    std::uint8_t* target(std::size_t fieldOffset, std::size_t bytes) const;

    std::string name_;
    bool owner_;
    boost::interprocess::shared_memory_object object_;
    boost::interprocess::mapped_region region_;
};

// Holds the shared memory's lock for a scope.
class SimSharedMemoryLock {
public:
    explicit SimSharedMemoryLock(SimSharedMemory& memory) : memory_(memory) { memory_.lock(); }
    ~SimSharedMemoryLock() { memory_.unlock(); }
    SimSharedMemoryLock(const SimSharedMemoryLock&) = delete;
    SimSharedMemoryLock& operator=(const SimSharedMemoryLock&) = delete;

private:
    SimSharedMemory& memory_;
};

}  // namespace quorrel
