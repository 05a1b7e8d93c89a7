#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace vorn {

// An owned block of elements with a size and a capacity. Growing never
// initialises the new elements.
template <class T>
class Array {
public:
    Array() noexcept = default;
    explicit Array(std::size_t size) : data_(std::make_unique_for_overwrite<T[]>(size)), size_(size), capacity_(size) {}
    Array(Array&& other) noexcept
        : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    Array& operator=(Array&& other) noexcept {
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        return *this;
    }

    // Size n; a smaller capacity is replaced by a new block and the old
    // contents are dropped unread.
    void resizeDiscard(std::size_t n) {
        if (capacity_ < n) {
            data_ = std::make_unique_for_overwrite<T[]>(n);
            capacity_ = n;
        }
        size_ = n;
    }

    // Capacity at least n, keeping the elements.
    void reserve(std::size_t n) {
        if (capacity_ < n) {
            auto grown = std::make_unique_for_overwrite<T[]>(n);
            std::move(data_.get(), data_.get() + size_, grown.get());
            data_ = std::move(grown);
            capacity_ = n;
        }
    }

    T* data() noexcept { return data_.get(); }
    const T* data() const noexcept { return data_.get(); }
    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    T& operator[](std::size_t i) noexcept { return data_[i]; }
    const T& operator[](std::size_t i) const noexcept { return data_[i]; }

private:
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace vorn
