#include "host/pagedfilenand.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/system/vorn_file.h"

namespace quorrel {

using vorn::logging::Error;
using vorn::logging::Info;

namespace {

constexpr std::size_t fillBlock = 1024;

// The instance's private temporary folder; throws when there is none.
std::string tempFolder() {
    try {
        return vorn::toUtf8(vorn::tempPath());
    } catch (const vorn::Exception&) {
        throw std::runtime_error("GetTempPath failed");
    }
}

// Writes length bytes of value at offset in writes of at most fillBlock bytes.
bool fillFile(int file, std::uint64_t offset, std::uint8_t value, std::uint64_t length) {
    std::array<std::uint8_t, fillBlock> block;
    block.fill(value);
    while (length > 0) {
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(length, block.size()));
        const ssize_t written = ::pwrite(file, block.data(), piece, static_cast<off_t>(offset));
        if (written <= 0) {
            return false;
        }
        offset += static_cast<std::uint64_t>(written);
        length -= static_cast<std::uint64_t>(written);
    }
    return true;
}

}  // namespace

PagedFileNAND::~PagedFileNAND() {
    close();
}

void PagedFileNAND::create(std::uint64_t size, std::uint8_t erased) {
    close();
    vorn::logging::log(Info, "PagedFileNAND: creating temp file.");
    // An unnamed file: the system removes it when it is closed.
    file_ = ::open(tempFolder().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file_ < 0) {
        throw std::runtime_error("CreateTempFile failed");
    }
    erased_ = erased;
    pages_.assign((size + pageSize - 1) / pageSize, unallocated);
    size_ = pages_.size() * pageSize;
    fileEnd_ = 0;
}

void PagedFileNAND::close() {
    if (file_ >= 0) {
        vorn::logging::log(Info, "PagedFileNAND: closing file.");
        ::close(file_);
        file_ = -1;
    }
    size_ = 0;
    pages_.clear();
}

std::size_t PagedFileNAND::allocatedPages() const {
    return static_cast<std::size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](std::int64_t offset) { return offset != unallocated; }));
}

template <class Piece>
void PagedFileNAND::forEachPiece(std::uint64_t address, std::uint64_t length, Piece&& piece) const {
    std::uint64_t done = 0;
    while (done < length) {
        const std::uint64_t page = (address + done) / pageSize;
        const std::uint64_t inPage = (address + done) % pageSize;
        const std::uint64_t count = std::min(pageSize - inPage, length - done);
        piece(page, inPage, done, count);
        done += count;
    }
}

std::int64_t PagedFileNAND::ensurePage(std::uint64_t page) {
    if (pages_[page] != unallocated) {
        return pages_[page];
    }
    const std::uint64_t offset = fileEnd_;
    if (!fillFile(file_, offset, erased_, pageSize)) {
        const int code = errno;
        vorn::logging::log(Error, "PagedFileNAND::ensurePage Failed to write page ", page, ".  Error ", code);
        throw std::runtime_error("PagedFileNAND::ensurePage Failed to write file. page: " + std::to_string(page) +
                                 ", offset: " + std::to_string(offset) + " Error: " + std::to_string(code));
    }
    fileEnd_ += pageSize;
    pages_[page] = static_cast<std::int64_t>(offset);
    return pages_[page];
}

void PagedFileNAND::read(std::uint64_t address, std::uint8_t* destination, std::uint64_t length) const {
    forEachPiece(address, length, [&](std::uint64_t page, std::uint64_t inPage, std::uint64_t at, std::uint64_t count) {
        std::uint8_t* out = destination + at;
        const std::int64_t offset = pages_[page];
        if (offset == unallocated) {
            std::memset(out, erased_, count);
            return;
        }
        const ssize_t got = ::pread(file_, out, count, static_cast<off_t>(static_cast<std::uint64_t>(offset) + inPage));
        if (got != static_cast<ssize_t>(count)) {
            vorn::logging::log(Error, "PagedFileNAND::read Failed to read.  Error ", errno);
            std::memset(out, erased_, count);
        }
    });
}

void PagedFileNAND::write(std::uint64_t address, const std::uint8_t* source, std::uint64_t length) {
    forEachPiece(address, length, [&](std::uint64_t page, std::uint64_t inPage, std::uint64_t at, std::uint64_t count) {
        writePage(page, inPage, source + at, count);
    });
}

void PagedFileNAND::writePage(std::uint64_t page, std::uint64_t inPage, const std::uint8_t* source,
                              std::uint64_t length) {
    const auto offset = static_cast<std::uint64_t>(ensurePage(page));
    const ssize_t written = ::pwrite(file_, source, length, static_cast<off_t>(offset + inPage));
    if (written != static_cast<ssize_t>(length)) {
        vorn::logging::log(Error, "PagedFileNAND::writePage Failed to write page ", page, " offset ", inPage, " size ",
                           length, ".  Error ", errno);
    }
}

void PagedFileNAND::set(std::uint64_t address, std::uint8_t value, std::uint64_t length) {
    forEachPiece(address, length, [&](std::uint64_t page, std::uint64_t inPage, std::uint64_t, std::uint64_t count) {
        if (pages_[page] == unallocated && value == erased_) {
            return;  // it already reads so
        }
        const auto offset = static_cast<std::uint64_t>(ensurePage(page));
        if (!fillFile(file_, offset + inPage, value, count)) {
            vorn::logging::log(Error, "PagedFileNAND::set Failed to write.  Error ", errno);
        }
    });
}

}  // namespace quorrel
