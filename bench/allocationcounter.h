#pragma once

// Counts heap allocations made through operator new in a benchmark program,
// so a benchmark can report allocations per operation beside its time.

#include <cstdint>

namespace bench {

std::uint64_t allocationCount() noexcept;

// Allocations made since construction.
class AllocationCounter {
public:
    AllocationCounter() noexcept : start_(allocationCount()) {}
    std::uint64_t count() const noexcept { return allocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
