#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace vorn {

// An object that carries its own reference count, held by RCPtr. Counter is
// std::atomic<std::int32_t> for objects shared across threads (they run a
// last-reference hook before deletion) or a plain std::int32_t for objects
// of one thread.
template <class Counter>
class RCObjectBase {
public:
    static constexpr bool isAtomic = !std::is_integral_v<Counter>;

    RCObjectBase() noexcept = default;
    // A copy is a new object with no owners yet.
    RCObjectBase(const RCObjectBase&) noexcept {}
    RCObjectBase& operator=(const RCObjectBase&) noexcept { return *this; }
    virtual ~RCObjectBase() = default;

    void addRef() const noexcept {
        if constexpr (isAtomic) {
            count_.fetch_add(1, std::memory_order_relaxed);
        } else {
            ++count_;
        }
    }

    // Drops one reference; the last one runs the hook (atomic kind) and
    // deletes the object.
    void releaseRef() const noexcept {
        if constexpr (isAtomic) {
            if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                auto* self = const_cast<RCObjectBase*>(this);
                self->finalRelease();
                delete self;
            }
        } else {
            if (count_-- == 1) {
                delete this;
            }
        }
    }

    std::int32_t refCount() const noexcept {
        if constexpr (isAtomic) {
            return count_.load(std::memory_order_relaxed);
        } else {
            return count_;
        }
    }

protected:
    // Runs once, just before the object is deleted by its last release.
    virtual void finalRelease() noexcept {}

private:
    mutable Counter count_{0};
};

// The atomically counted base of the model and toolkit layers: references
// may be taken and given back on any thread.
class RCObject : public RCObjectBase<std::atomic<std::int32_t>> {
public:
    // Whether two nodes name the same item; indexes that own references on
    // different nodes compare through it.
    virtual bool equals(const RCObject& other) const noexcept { return this == &other; }
};

}  // namespace vorn
