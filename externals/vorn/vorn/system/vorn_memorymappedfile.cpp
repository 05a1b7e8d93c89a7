#include "vorn/system/vorn_memorymappedfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_winapiexception.h"

namespace vorn {

std::uint32_t allocationGranularity() {
    static const auto pageSize = static_cast<std::uint32_t>(sysconf(_SC_PAGESIZE));
    return pageSize;
}

MemoryMappedFile::MemoryMappedFile(const String& path)
    : path_(path), stream_(path, openMode), granularity_(allocationGranularity()) {
    try {
        init();
    } catch (...) {
        close();
        throw;
    }
}

MemoryMappedFile::~MemoryMappedFile() {
    close();
}

void MemoryMappedFile::init() {
    if (!isOpen()) {
        throw InternalException(String("MemoryMappedFile::init: File is not open"));
    }
    size_ = stream_.fileSize();
    if (size_ == 0) {
        return;
    }
    if (mappingFd_ >= 0) {
        throw InternalException(String("MemoryMappedFile::init: Mapping already open"));
    }
    writable_ = false;
    mappingFd_ = ::fcntl(stream_.handle().descriptor(), F_DUPFD_CLOEXEC, 0);
    if (mappingFd_ < 0) {
        const std::int32_t code = WinApiException::lastError();  // before the message touches errno
        throw WinApiException(tr("Could not duplicate file handle:"), code);
    }
}

const std::uint8_t* MemoryMappedFile::map(std::uint64_t offset, std::uint64_t length, std::uint32_t flags) {
    if (!isOpen()) {
        throw InternalException(String("MemoryMappedFile::map: File is not open"));
    }
    if (size_ == 0) {
        throw Exception(String("MemoryMappedFile::map: File is zero size"));
    }
    if (offset % granularity_ != 0) {
        throw InternalException(String("MemoryMappedFile::map: Invalid offset alignment"));
    }
    const auto fileSize = static_cast<std::uint64_t>(size_);
    if (length == 0 && offset < fileSize) {
        length = fileSize - offset;
    }
    // Touching a page past the end of the file raises SIGBUS, so such views
    // are refused like the system refuses views beyond the mapping.
    if (offset >= fileSize || length > fileSize - offset || static_cast<std::size_t>(length) != length) {
        errno = EINVAL;
        return nullptr;
    }
    const bool cow = (flags & copyOnWrite) != 0;
    const int protection = (cow || writable_) ? (PROT_READ | PROT_WRITE) : PROT_READ;
    void* address = ::mmap64(nullptr, static_cast<std::size_t>(length), protection, cow ? MAP_PRIVATE : MAP_SHARED,
                             mappingFd_, static_cast<off64_t>(offset));
    if (address == MAP_FAILED) {
        return nullptr;
    }
    views_.push_back({address, static_cast<std::size_t>(length)});
    return static_cast<const std::uint8_t*>(address);
}

void MemoryMappedFile::unmap(const void* address) {
    const auto it = std::find_if(views_.begin(), views_.end(), [&](const View& v) { return v.address == address; });
    if (it == views_.end()) {
        throw InternalException(String("Address is not mapped"));
    }
    const View view = *it;
    views_.erase(it);
    ::munmap(view.address, view.length);
}

void MemoryMappedFile::closeMapping() {
    if (!isOpen()) {
        return;
    }
    for (const View& view : views_) {
        ::munmap(view.address, view.length);
    }
    views_.clear();
    if (mappingFd_ >= 0) {
        ::close(mappingFd_);
        mappingFd_ = -1;
    }
}

void MemoryMappedFile::close() {
    if (!isOpen()) {
        return;
    }
    closeMapping();
    stream_.close();
    writable_ = false;
    size_ = 0;
}

}  // namespace vorn
