#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vorn {

// A growable list of 32-bit row numbers kept in separately allocated blocks,
// so a very long permutation never needs one contiguous allocation. Growing
// never moves entries; blocks are kept when the list shrinks.
class BlockIndexList {
public:
    static constexpr std::size_t defaultBlockSize = 262144;  // 1 MiB of entries

    explicit BlockIndexList(std::size_t blockSize = defaultBlockSize) : blockSize_(blockSize) {}
    BlockIndexList(const BlockIndexList&) = delete;
    BlockIndexList& operator=(const BlockIndexList&) = delete;

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    std::size_t capacity() const noexcept { return blocks_.size() * blockSize_; }

    std::int32_t& operator[](std::size_t i) noexcept { return blocks_[i / blockSize_][i % blockSize_]; }
    std::int32_t operator[](std::size_t i) const noexcept { return blocks_[i / blockSize_][i % blockSize_]; }

    // New entries are not initialised.
    void resize(std::size_t n);
    // Moves the entries below limit to the front in order; answers the end of
    // the kept entries (the size is not changed).
    std::size_t removeFrom(std::int32_t limit);
    // Removes [first, last); throws std::range_error when last < first.
    std::size_t erase(std::size_t first, std::size_t last);

    // The entries as one contiguous vector, and back (sorting works on it).
    void copyTo(std::vector<std::int32_t>& out) const;
    void assign(const std::vector<std::int32_t>& entries);
    // The first position holding value, or -1.
    std::int64_t find(std::int32_t value) const;

private:
    std::vector<std::unique_ptr<std::int32_t[]>> blocks_;
    std::size_t size_ = 0;
    std::size_t blockSize_;
};

}  // namespace vorn
