// Running out of memory: a call that fails for want of memory changes nothing.
// This program's operator new can be made to fail after a number of
// allocations, which is how the tests exhaust the library's memory.
#include "tv5_test_support.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

namespace {

std::atomic<long> allocationsLeft{-1};  // below zero: no limit

void* allocate(std::size_t size) {
    long left = allocationsLeft.load();
    while (left >= 0 && !allocationsLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) {
        allocationsLeft = 0;
        throw std::bad_alloc();
    }
    if (void* bytes = std::malloc(size ? size : 1))
        return bytes;
    throw std::bad_alloc();
}

// Allocations succeed count times while it lives, then fail.
class AllocationLimit {
public:
    explicit AllocationLimit(long count) { allocationsLeft = count; }
    ~AllocationLimit() { allocationsLeft = -1; }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}

void* operator new[](std::size_t size) {
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

void operator delete(void* bytes) noexcept {
    std::free(bytes);
}

void operator delete[](void* bytes) noexcept {
    std::free(bytes);
}

void operator delete(void* bytes, std::size_t) noexcept {
    std::free(bytes);
}

void operator delete[](void* bytes, std::size_t) noexcept {
    std::free(bytes);
}

void operator delete(void* bytes, const std::nothrow_t&) noexcept {
    std::free(bytes);
}

void operator delete[](void* bytes, const std::nothrow_t&) noexcept {
    std::free(bytes);
}

using namespace tv5test;

namespace {

// A store whose items the calls below work on: item and other with values and
// children, and a child of item taken out of its tree.
struct Store {
    Store() {
        const std::string bytes(2000, 'v');
        TV5_appendItems(session.root(), 105, 2);
        item = TV5_getItem(session.root(), 105, 0);
        other = TV5_getItem(session.root(), 105, 1);
        TV5_setUtf8(item, 1002, "before");
        TV5_appendItems(item, 109, 2);
        TV5_appendItems(item, 110, 1);
        TV5_setValue(TV5_getItem(item, 109, 1), 10001, bytes.data(), 4);
        for (TV5_VID vid : {10001, 10003, 10005})
            TV5_setValue(other, vid, bytes.data(), static_cast<uint32_t>(vid - 9000));
        TV5_appendItems(other, 109, 1);
        TV5_appendItems(TV5_getItem(other, 109, 0), 111, 2);
        detached = TV5_getItem(item, 110, 0);
        TV5_detachItem(detached);
    }
    OwnedSession session;
    TV5_ITEM item;
    TV5_ITEM other;
    TV5_ITEM detached;
};

}  // namespace

// Each call is tried with the allocations it may make cut short at every
// point: it either succeeds or answers TV5_E_FAILED with the store unchanged.
TEST(OutOfMemory, AFailedCallChangesNothing) {
    const std::string block(100000, 'b');
    auto status = [](TV5_ITEM made, TV5_ITEM item) { return made ? TV5_OK : TV5_lastError(TV5_getItemSession(item)); };
    struct Case {
        const char* call;
        std::function<int32_t(const Store&)> run;
    };
    const Case cases[] = {
        {"appendItems", [](const Store& s) { return TV5_appendItems(s.item, 105, 100000); }},
        {"setValue",
         [&](const Store& s) {
             return TV5_setValue(s.item, TV5_VID_DATA, block.data(), static_cast<uint32_t>(block.size()));
         }},
        {"setUtf8", [](const Store& s) { return TV5_setUtf8(s.item, 1002, "a name long enough"); }},
        {"allocData", [](const Store& s) { return TV5_allocData(s.item, 5000); }},
        {"insertData",
         [&](const Store& s) {
             TV5_DESCRIPTOR source = memoryDescriptor(block.data(), block.size());
             return TV5_insertData(s.item, &source, 0);
         }},
        {"writeValue", [](const Store& s) { return TV5_writeValue(s.item, 1002, 3, "xyz", 3); }},
        {"copyValue", [](const Store& s) { return TV5_copyValue(10003, s.other, s.item); }},
        {"copyValues", [](const Store& s) { return TV5_copyValues(s.other, s.item); }},
        {"copyItem", [&](const Store& s) { return status(TV5_copyItem(s.other, s.item), s.item); }},
        {"copyContents", [](const Store& s) { return TV5_copyContents(s.other, s.item); }},
        {"changeTid", [](const Store& s) { return TV5_changeTid(TV5_getItem(s.item, 109, 0), 112); }},
        {"createReference",
         [&](const Store& s) { return status(TV5_createReference(s.item, 1, 10003, s.other), s.item); }},
        {"restoreItem", [](const Store& s) { return TV5_restoreItem(s.detached); }},
        {"deleteItem", [](const Store& s) { return TV5_deleteItem(s.item); }},
        {"deleteItems", [](const Store& s) { return TV5_deleteItems(s.item, 109); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        for (long allowed = 0;; ++allowed) {
            const Store store;
            const std::string before = describe(store.session.root());
            int32_t result = TV5_OK;
            {
                AllocationLimit limit(allowed);
                result = c.run(store);
            }
            if (result == TV5_OK)
                break;
            ASSERT_EQ(result, TV5_E_FAILED) << allowed;
            ASSERT_EQ(describe(store.session.root()), before) << allowed;
            ASSERT_LT(allowed, 1000);
        }
    }
}
