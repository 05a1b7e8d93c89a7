// Signal emission and connection, posting signals to the GUI-thread queue,
// and proxy sorting by value and by text, against plain standard-library
// baselines; heap allocations and built texts are counted beside the times.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <random>
#include <vector>

#include "bench/allocationcounter.h"
#include "vorn/base/vorn_stringcompare.h"
#include "vorn/model/vorn_modelproxysort.h"
#include "vorn/model/vorn_modeltraits.h"
#include "vorn/model/vorn_randomaccessmodel.h"
#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/signal/vorn_signal.h"

namespace {

constexpr int slotCount = 10;
#ifdef NDEBUG
constexpr benchmark::IterationCount emissions = 10'000'000;
constexpr int sortRows = 1'000'000;
constexpr int textSortRows = 100'000;
#else
// The sanitiser build only checks that the benchmarks still run.
constexpr benchmark::IterationCount emissions = 10'000;
constexpr int sortRows = 10'000;
constexpr int textSortRows = 2'000;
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
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        signal.emit(++value);
    }
    state.counters["allocs/emission"] =
        benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(SignalEmitTenSlots)->Iterations(emissions);

// The same callables as the std::function baseline below, connected with
// their receivers: the emission's own cost, the slot bodies being equal.
void SignalEmitTenCallables(benchmark::State& state) {
    std::vector<Receiver> receivers(slotCount);
    vorn::Signal<int> signal;
    for (Receiver& r : receivers) {
        signal.connect([&r](int v) { r.onValue(v); }, &r);
    }
    int value = 0;
    for (auto _ : state) {
        signal.emit(++value);
    }
    benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(SignalEmitTenCallables)->Iterations(emissions);

void FunctionVectorTenSlots(benchmark::State& state) {
    std::vector<Receiver> receivers(slotCount);
    std::vector<std::function<void(int)>> slots;
    for (Receiver& r : receivers) {
        slots.emplace_back([&r](int v) { r.onValue(v); });
    }
    int value = 0;
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        ++value;
        for (const auto& slot : slots) {
            slot(value);
        }
    }
    state.counters["allocs/emission"] =
        benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(FunctionVectorTenSlots)->Iterations(emissions);

// Ten member connections to a fresh signal, the receivers already watched:
// one allocation each, the slot, which carries its first list link.
void SignalConnectTenSlots(benchmark::State& state) {
    std::vector<Receiver> receivers(slotCount);
    // Watching every receiver once makes its guard block before the count.
    std::vector<vorn::GuardedPtr<Receiver>> watches;
    for (Receiver& r : receivers) {
        watches.emplace_back(&r);
    }
    std::uint64_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto signal = std::make_unique<vorn::Signal<int>>();
        state.ResumeTiming();
        const bench::AllocationCounter allocations;
        for (Receiver& r : receivers) {
            signal->connect(&r, &Receiver::onValue);
        }
        made += allocations.count();
        state.PauseTiming();
        signal.reset();
        state.ResumeTiming();
    }
    state.counters["allocs/connection"] =
        benchmark::Counter(static_cast<double>(made) / slotCount, benchmark::Counter::kAvgIterations);
}
BENCHMARK(SignalConnectTenSlots)->Iterations(emissions / 100);

void FunctionVectorConnectTenSlots(benchmark::State& state) {
    std::vector<Receiver> receivers(slotCount);
    std::uint64_t made = 0;
    for (auto _ : state) {
        const bench::AllocationCounter allocations;
        std::vector<std::function<void(int)>> slots;
        for (Receiver& r : receivers) {
            slots.emplace_back([&r](int v) { r.onValue(v); });
        }
        made += allocations.count();
        benchmark::DoNotOptimize(slots.data());
    }
    state.counters["allocs/connection"] =
        benchmark::Counter(static_cast<double>(made) / slotCount, benchmark::Counter::kAvgIterations);
}
BENCHMARK(FunctionVectorConnectTenSlots)->Iterations(emissions / 100);

// Bursts of posts drained at once, as the GUI thread drains its queue.
constexpr int postBurst = 64;

// Signals posted to the GUI-thread queue and emitted by its drain; after the
// first burst its pooled nodes make posting free of allocations.
void MainThreadQueuePostSignals(benchmark::State& state) {
    auto& queue = vorn::MainThreadQueue::instance();
    const auto signal = std::make_shared<vorn::SignalImpl<>>();
    const std::weak_ptr<vorn::SignalImpl<>> posted = signal;
    std::size_t emitted = 0;
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        for (int i = 0; i < postBurst; ++i) {
            queue.post(posted);
        }
        emitted += queue.processPending();
    }
    state.counters["allocs/post"] =
        benchmark::Counter(static_cast<double>(allocations.count()) / postBurst, benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(emitted);
}
BENCHMARK(MainThreadQueuePostSignals)->Iterations(emissions / postBurst);

// The baseline: a mutex-guarded deque of std::function, drained by swapping.
void FunctionDequePostCalls(benchmark::State& state) {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    const auto signal = std::make_shared<vorn::SignalImpl<>>();
    const std::weak_ptr<vorn::SignalImpl<>> posted = signal;
    std::size_t emitted = 0;
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        for (int i = 0; i < postBurst; ++i) {
            const std::lock_guard lock(mutex);
            queue.emplace_back([posted] {
                if (const auto live = posted.lock()) {
                    live->emit();
                }
            });
        }
        std::deque<std::function<void()>> batch;
        {
            const std::lock_guard lock(mutex);
            batch.swap(queue);
        }
        for (auto& call : batch) {
            call();
            ++emitted;
        }
    }
    state.counters["allocs/post"] =
        benchmark::Counter(static_cast<double>(allocations.count()) / postBurst, benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(emitted);
}
BENCHMARK(FunctionDequePostCalls)->Iterations(emissions / postBurst);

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

// Row sorting of a random-access model by display text, each row's text
// built once (counted per row), against a sort over texts built once per row.
std::uint64_t textsBuilt = 0;

struct TextTraits : vorn::ModelTraits<int> {
    vorn::String getDisplayText(const int& value, int, int) const {
        ++textsBuilt;
        return vorn::String::number(value);
    }
};

std::vector<int> randomTextValues() {
    std::vector<int> values = randomValues();
    values.resize(textSortRows);
    return values;
}

void ProxySortRowsByText(benchmark::State& state) {
    vorn::VectorModel<int, TextTraits> model;
    model.items() = randomTextValues();
    textsBuilt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto proxy = std::make_unique<vorn::ModelProxySort>();
        proxy->setSource(&model);
        proxy->setSortPolicy(&model);
        state.ResumeTiming();
        proxy->setSort(0, vorn::ModelSortMode::Ascending);
        proxy->ensureSorted();
        benchmark::DoNotOptimize(proxy->mapToSource(vorn::ModelIndex(0, 0)).row());
    }
    state.counters["texts/row"] =
        benchmark::Counter(static_cast<double>(textsBuilt) / textSortRows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ProxySortRowsByText)->Unit(benchmark::kMillisecond)->Iterations(3);

void SortCachedTexts(benchmark::State& state) {
    const std::vector<int> values = randomTextValues();
    std::vector<std::int32_t> order(values.size());
    for (auto _ : state) {
        std::vector<vorn::String> texts;
        texts.reserve(values.size());
        for (int v : values) {
            texts.push_back(vorn::String::number(v));
        }
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&texts](std::int32_t a, std::int32_t b) {
            return vorn::compareNoCase(texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)]) < 0;
        });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(SortCachedTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
