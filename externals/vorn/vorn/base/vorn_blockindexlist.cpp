#include "vorn/base/vorn_blockindexlist.h"

#include <algorithm>
#include <stdexcept>

namespace vorn {

void BlockIndexList::resize(std::size_t n) {
    if (n > capacity()) {
        const std::size_t needed = (n + blockSize_ - 1) / blockSize_;
        blocks_.reserve(std::max(needed, 2 * blocks_.capacity()));
        while (blocks_.size() < needed) {
            blocks_.push_back(std::make_unique_for_overwrite<std::int32_t[]>(blockSize_));
        }
    }
    size_ = n;
}

std::size_t BlockIndexList::removeFrom(std::int32_t limit) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        const std::int32_t value = (*this)[i];
        if (value < limit) {
            (*this)[kept++] = value;
        }
    }
    return kept;
}

std::size_t BlockIndexList::erase(std::size_t first, std::size_t last) {
    if (last < first) {
        throw std::range_error("Invalid range for erase");
    }
    if (last < size_) {
        std::size_t to = first;
        for (std::size_t from = last; from < size_; ++from) {
            (*this)[to++] = (*this)[from];
        }
        size_ = to;
    } else {
        size_ = std::min(first, size_);
    }
    return first;
}

void BlockIndexList::copyTo(std::vector<std::int32_t>& out) const {
    out.resize(size_);
    for (std::size_t b = 0, i = 0; i < size_; ++b) {
        const std::size_t n = std::min(blockSize_, size_ - i);
        std::copy_n(blocks_[b].get(), n, out.begin() + static_cast<std::ptrdiff_t>(i));
        i += n;
    }
}

void BlockIndexList::assign(const std::vector<std::int32_t>& entries) {
    resize(entries.size());
    for (std::size_t b = 0, i = 0; i < size_; ++b) {
        const std::size_t n = std::min(blockSize_, size_ - i);
        std::copy_n(entries.begin() + static_cast<std::ptrdiff_t>(i), n, blocks_[b].get());
        i += n;
    }
}

std::int64_t BlockIndexList::find(std::int32_t value) const {
    for (std::size_t i = 0; i < size_; ++i) {
        if ((*this)[i] == value) {
            return static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

}  // namespace vorn
