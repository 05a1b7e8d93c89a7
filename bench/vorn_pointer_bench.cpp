// Guarded and reference-counted pointers against the standard library's
// weak and shared pointers doing the same work.
#include <benchmark/benchmark.h>

#include <memory>

#include "vorn/signal/vorn_guardedptr.h"

namespace {

struct Target : vorn::RefCountedGuardedObject {
    int value = 1;
};

// Copy a weak pointer, read through it, drop the copy.
void BM_GuardedPtrCopyRead(benchmark::State& state) {
    Target target;
    const vorn::GuardedPtr<Target> watched(&target);
    for (auto _ : state) {
        const vorn::GuardedPtr<Target> copy(watched);
        benchmark::DoNotOptimize(copy->value);
    }
}
BENCHMARK(BM_GuardedPtrCopyRead);

void BM_StdWeakPtrCopyLock(benchmark::State& state) {
    const auto target = std::make_shared<Target>();
    const std::weak_ptr<Target> watched(target);
    for (auto _ : state) {
        const std::weak_ptr<Target> copy(watched);
        benchmark::DoNotOptimize(copy.lock()->value);
    }
}
BENCHMARK(BM_StdWeakPtrCopyLock);

// Copy an owning pointer and drop the copy.
void BM_RefCountedGuardedPtrCopy(benchmark::State& state) {
    const vorn::RefCountedGuardedPtr<Target> owner(new Target);
    for (auto _ : state) {
        const vorn::RefCountedGuardedPtr<Target> copy(owner);
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_RefCountedGuardedPtrCopy);

void BM_StdSharedPtrCopy(benchmark::State& state) {
    const auto owner = std::make_shared<Target>();
    for (auto _ : state) {
        const std::shared_ptr<Target> copy(owner);
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_StdSharedPtrCopy);

// Watching a fresh object: the guard word is made on first use.
void BM_GuardedPtrFirstWatch(benchmark::State& state) {
    for (auto _ : state) {
        Target target;
        const vorn::GuardedPtr<Target> watched(&target);
        benchmark::DoNotOptimize(watched.get());
    }
}
BENCHMARK(BM_GuardedPtrFirstWatch);

void BM_StdSharedPtrFirstWeak(benchmark::State& state) {
    for (auto _ : state) {
        const auto target = std::make_shared<Target>();
        const std::weak_ptr<Target> watched(target);
        benchmark::DoNotOptimize(watched.lock().get());
    }
}
BENCHMARK(BM_StdSharedPtrFirstWeak);

}  // namespace
