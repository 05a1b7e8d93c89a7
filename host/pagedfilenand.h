#pragma once

#include <cstdint>
#include <vector>

namespace quorrel {

// A large memory region kept in a temporary file, 1 MiB pages allocated on
// their first write; unwritten pages read as the erased value and cost no
// file space.
class PagedFileNAND {
public:
    static constexpr std::uint64_t pageSize = 0x100000;

    PagedFileNAND() = default;
    ~PagedFileNAND();
    PagedFileNAND(const PagedFileNAND&) = delete;
    PagedFileNAND& operator=(const PagedFileNAND&) = delete;

    // Opens a new temporary file (deleted when closed) for size bytes,
    // rounded up to whole pages.
    void create(std::uint64_t size, std::uint8_t erased);
    void close();

    bool isOpen() const { return file_ >= 0; }
    std::uint64_t size() const { return size_; }
    // Pages that have a copy in the file.
    std::size_t allocatedPages() const;

    // Callers keep address + length within size().
    void read(std::uint64_t address, std::uint8_t* destination, std::uint64_t length) const;
    void write(std::uint64_t address, const std::uint8_t* source, std::uint64_t length);
    void set(std::uint64_t address, std::uint8_t value, std::uint64_t length);

private:
    static constexpr std::int64_t unallocated = -1;

    template <class Piece>
    void forEachPiece(std::uint64_t address, std::uint64_t length, Piece&& piece) const;
    std::int64_t ensurePage(std::uint64_t page);
    void writePage(std::uint64_t page, std::uint64_t inPage, const std::uint8_t* source, std::uint64_t length);

    int file_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t fileEnd_ = 0;
    std::uint8_t erased_ = 0xFF;
    std::vector<std::int64_t> pages_;  // file offset of each page, or unallocated
};

}  // namespace quorrel
