#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace vorn {

// An owning intrusive pointer: every non-null RCPtr holds one reference on
// an object with addRef/releaseRef (RCObject, RCObjectBase<...>).
template <class T>
class RCPtr {
    template <class>
    friend class RCPtr;

public:
    RCPtr() noexcept = default;
    RCPtr(std::nullptr_t) noexcept {}
    RCPtr(T* object) noexcept : object_(object) {  // NOLINT: implicit like a raw pointer
        if (object_ != nullptr) {
            object_->addRef();
        }
    }
    RCPtr(const RCPtr& other) noexcept : RCPtr(other.object_) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RCPtr(const RCPtr<U>& other) noexcept : RCPtr(static_cast<T*>(other.object_)) {}
    RCPtr(RCPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RCPtr() { reset(); }

    RCPtr& operator=(const RCPtr& other) noexcept { return *this = other.object_; }
    RCPtr& operator=(RCPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old != nullptr) {
                old->releaseRef();
            }
        }
        return *this;
    }

    // The new reference is taken before the old one is given back, so an
    // object owned only through the old one survives.
    RCPtr& operator=(T* object) noexcept {
        if (object != object_) {
            if (object != nullptr) {
                object->addRef();
            }
            T* old = std::exchange(object_, object);
            if (old != nullptr) {
                old->releaseRef();
            }
        }
        return *this;
    }

    void reset() noexcept {
        if (T* old = std::exchange(object_, nullptr)) {
            old->releaseRef();
        }
    }

    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

    friend bool operator==(const RCPtr& a, const RCPtr& b) noexcept { return a.object_ == b.object_; }
    friend bool operator==(const RCPtr& a, const T* b) noexcept { return a.object_ == b; }
    friend bool operator==(const RCPtr& a, std::nullptr_t) noexcept { return a.object_ == nullptr; }

private:
    T* object_ = nullptr;
};

}  // namespace vorn
