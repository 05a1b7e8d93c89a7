#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <boost/iterator/indirect_iterator.hpp>

namespace vorn {

// A vector of owned objects: each element is allocated once and stays at
// its address while the vector grows; erasing or clearing deletes it.
// Iterators and indexing reach the objects themselves, so algorithms that
// move elements (rotate, swap) exchange contents, not ownership.
template <class T>
class UniqueVector {
    using Storage = std::vector<std::unique_ptr<T>>;

public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = boost::indirect_iterator<typename Storage::iterator, T>;
    using const_iterator = boost::indirect_iterator<typename Storage::const_iterator, const T>;

    UniqueVector() = default;
    UniqueVector(const UniqueVector&) = delete;
    UniqueVector& operator=(const UniqueVector&) = delete;
    UniqueVector(UniqueVector&&) noexcept = default;
    UniqueVector& operator=(UniqueVector&&) noexcept = default;

    size_type size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    void reserve(size_type n) { items_.reserve(n); }

    T& operator[](size_type i) { return *items_[i]; }
    const T& operator[](size_type i) const { return *items_[i]; }

    iterator begin() noexcept { return iterator(items_.begin()); }
    iterator end() noexcept { return iterator(items_.end()); }
    const_iterator begin() const noexcept { return const_iterator(items_.begin()); }
    const_iterator end() const noexcept { return const_iterator(items_.end()); }
    const_iterator cbegin() const noexcept { return begin(); }

    // Takes over an object; answers it.
    T& insert(const_iterator position, std::unique_ptr<T> item) {
        T& added = *item;
        items_.insert(items_.begin() + (position - cbegin()), std::move(item));
        return added;
    }
    T& push_back(std::unique_ptr<T> item) {
        return insert(cbegin() + static_cast<std::ptrdiff_t>(size()), std::move(item));
    }
    T& push_back(const T& item) { return push_back(std::make_unique<T>(item)); }
    T& push_back(T&& item) { return push_back(std::make_unique<T>(std::move(item))); }

    void erase(const_iterator position) { items_.erase(items_.begin() + (position - cbegin())); }
    void clear() noexcept { items_.clear(); }
    void swap(UniqueVector& other) noexcept { items_.swap(other.items_); }

private:
    Storage items_;
};

}  // namespace vorn
