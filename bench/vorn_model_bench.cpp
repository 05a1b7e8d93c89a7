// Signal emission and proxy sorting against plain standard-library baselines.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "vorn_modelproxysort.h"
#include "vorn_randomaccessmodel.h"
#include "vorn_signal.h"

namespace {

constexpr int slotCount = 10;
#ifdef NDEBUG
constexpr benchmark::IterationCount emissions = 10'000'000;
constexpr int sortRows = 1'000'000;
#else
// The sanitiser build only checks that the benchmarks still run.
constexpr benchmark::IterationCount emissions = 10'000;
constexpr int sortRows = 10'000;
#endif

struct Receiver : vorn::GuardedObject {
    std::int64_t sum = 0;
    void onValue(int value) { sum += value; }
};

void SignalEmitTenSlots(benchmark::State& state) {
    std::vector<Receiver> receivers(slotCount);
    vorn::Signal<int> signal;
    for (Receiver& r : receivers) {
        signal.connect(&r, &Receiver::onValue);
    }
    int value = 0;
    for (auto _ : state) {
        signal.emit(++value);
    }
    benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(SignalEmitTenSlots)->Iterations(emissions);

void FunctionVectorTenSlots(benchmark::State& state) {
    std::vector<Receiver> receivers(slotCount);
    std::vector<std::function<void(int)>> slots;
    for (Receiver& r : receivers) {
        slots.emplace_back([&r](int v) { r.onValue(v); });
    }
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& slot : slots) {
            slot(value);
        }
    }
    benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(FunctionVectorTenSlots)->Iterations(emissions);

struct ValueTraits : vorn::FieldTraits<ValueTraits, int> {
    ValueTraits() {
        addColumn([](Column& c) {
            c.valuesByRole[vorn::ValueRole::SortValue] = [](const int& v) { return vorn::Variant(v); };
        });
    }
};

std::vector<int> randomValues() {
    std::vector<int> values(sortRows);
    std::mt19937 random(42);
    for (int& v : values) {
        v = static_cast<int>(random() % 100000);
    }
    return values;
}

void ProxySortMillionRows(benchmark::State& state) {
    vorn::VectorModel<int, ValueTraits> model;
    model.items() = randomValues();
    for (auto _ : state) {
        state.PauseTiming();
        auto proxy = std::make_unique<vorn::ModelProxySort>();  // fresh order: source order
        proxy->setSource(&model);
        state.ResumeTiming();
        proxy->setSort(0, vorn::ModelSortMode::Ascending);
        proxy->ensureSorted();
        benchmark::DoNotOptimize(proxy->mapToSource(vorn::ModelIndex(0, 0)).row());
    }
}
BENCHMARK(ProxySortMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void StableSortMillionRows(benchmark::State& state) {
    const std::vector<int> values = randomValues();
    std::vector<std::int32_t> order(values.size());
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&values](std::int32_t a, std::int32_t b) {
            return values[static_cast<std::size_t>(a)] < values[static_cast<std::size_t>(b)];
        });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(StableSortMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
