#pragma once

#include <cstdint>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/system/vorn_filehandle.h"

namespace vorn {

// The granularity of view offsets (the page size).
std::uint32_t allocationGranularity();

// A read-only mapping of a whole file through which windows (views) are
// mapped. The mapping is made over a duplicate of the file descriptor.
class MemoryMappedFile {
public:
    // Opens an existing file for reading (others may read, write and delete
    // it) and maps it. A file that cannot be opened throws as the file
    // stream does; a failed mapping throws WinApiException.
    explicit MemoryMappedFile(const String& path);
    ~MemoryMappedFile();
    MemoryMappedFile(const MemoryMappedFile&) = delete;
    MemoryMappedFile& operator=(const MemoryMappedFile&) = delete;

    static constexpr std::uint32_t openMode = FileHandle::ReadExisting | FileHandle::Share;

    // Flag for map: a private copy-on-write view instead of a read-only one.
    static constexpr std::uint32_t copyOnWrite = 1;

    void init();
    // A view of length bytes at offset (0: up to the end of the file); offset
    // must be a multiple of the granularity. Null when the system refuses
    // the view or it reaches past the end (errno tells why).
    const std::uint8_t* map(std::uint64_t offset, std::uint64_t length, std::uint32_t flags = 0);
    void unmap(const void* address);
    void closeMapping();
    void close();

    bool isOpen() const noexcept { return stream_.handle().isOpen(); }
    std::int64_t size() const noexcept { return size_; }
    std::uint64_t alignDown(std::uint64_t offset) const noexcept { return offset - offset % granularity_; }
    const String& path() const noexcept { return path_; }

private:
    struct View {
        void* address;
        std::size_t length;
    };

    String path_;
    TFileStream stream_;
    int mappingFd_ = -1;  // the duplicate descriptor the views are mapped from
    bool writable_ = false;
    std::vector<View> views_;
    std::int64_t size_ = 0;
    std::uint32_t granularity_;
};

}  // namespace vorn
