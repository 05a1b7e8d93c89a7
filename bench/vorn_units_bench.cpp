// Unit conversion: 10 million values between two units of one quantity
// through the conversion the units list resolves, against a hand-written
// affine map as the floor; and the cost of resolving a conversion.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "vorn/units/vorn_units_builtinunits.h"
#include "vorn/units/vorn_units_unitsystem.h"

namespace {

using vorn::units::LinearConversion;
using vorn::units::UnitID;

constexpr std::int64_t conversionCount = 10'000'000;
constexpr std::size_t blockSize = 1 << 16;

// Runs convert over 10 million values, a block at a time. Input and output
// share one allocation, the output 64 bytes off a 4 KiB multiple from the
// input, so every run sees the same cache and store-forwarding behaviour.
template <class Convert>
void convertTenMillion(benchmark::State& state, Convert convert) {
    constexpr std::size_t gap = 8;
    std::vector<double> buffer(2 * blockSize + gap);
    double* in = buffer.data();
    double* out = buffer.data() + blockSize + gap;
    for (std::size_t i = 0; i < blockSize; ++i) {
        in[i] = -40.0 + static_cast<double>(i % 2000) * 0.1;
    }
    for (auto _ : state) {
        std::int64_t left = conversionCount;
        while (left > 0) {
            const std::size_t n =
                left < static_cast<std::int64_t>(blockSize) ? static_cast<std::size_t>(left) : blockSize;
            for (std::size_t i = 0; i < n; ++i) {
                out[i] = convert(in[i]);
            }
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
            left -= static_cast<std::int64_t>(n);
        }
    }
    state.SetItemsProcessed(state.iterations() * conversionCount);
}

LinearConversion resolved(const vorn::units::UnitsModel& units, const char* from, const char* to) {
    LinearConversion conversion;
    if (!units.conversion(UnitID(vorn::String(from)), UnitID(vorn::String(to)), conversion)) {
        std::abort();
    }
    return conversion;
}

// A user unit two steps down the tree of relative units: x = 2 * psi + 1.
std::shared_ptr<vorn::units::UnitSystem> systemWithRelativeUnit() {
    vorn::units::UnitsModel user;
    vorn::units::Unit x;
    x.id = UnitID(vorn::String("x"), vorn::String());
    x.rel = "psi";
    x.m = 0;
    x.relM = 2;
    x.relC = 1;
    x.userSource = true;
    user.addQuantity("pressure", "Pressure")->addUnit(x);
    auto system = vorn::units::UnitSystem::create();
    system->setUserUnits(user);
    return system;
}

void BM_ResolvedConversion_CtoF(benchmark::State& state) {
    const LinearConversion conversion = resolved(vorn::units::builtinUnits(), "temperature:C", "temperature:F");
    convertTenMillion(state, [conversion](double v) { return conversion.apply(v); });
}
BENCHMARK(BM_ResolvedConversion_CtoF)->Unit(benchmark::kMillisecond);

void BM_ResolvedConversion_GraphPath(benchmark::State& state) {
    const auto system = systemWithRelativeUnit();
    const LinearConversion conversion = resolved(system->activeUnits(), "pressure:x", "pressure:kPa");
    convertTenMillion(state, [conversion](double v) { return conversion.apply(v); });
}
BENCHMARK(BM_ResolvedConversion_GraphPath)->Unit(benchmark::kMillisecond);

void BM_HandWrittenAffine_CtoF(benchmark::State& state) {
    convertTenMillion(state, [](double v) { return v * 1.8 + 32.0; });
}
BENCHMARK(BM_HandWrittenAffine_CtoF)->Unit(benchmark::kMillisecond);

// Looking both units up and composing their maps, per conversion.
void BM_ResolveDirect_kPaToPsi(benchmark::State& state) {
    const vorn::units::UnitsModel& units = vorn::units::builtinUnits();
    const UnitID from("pressure:kPa");
    const UnitID to("pressure:psi");
    for (auto _ : state) {
        LinearConversion conversion;
        benchmark::DoNotOptimize(units.conversion(from, to, conversion));
        benchmark::DoNotOptimize(conversion);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResolveDirect_kPaToPsi);

// The same through the tree of relative units (graph built per call).
void BM_ResolveGraph_xToKPa(benchmark::State& state) {
    const auto system = systemWithRelativeUnit();
    const UnitID from("pressure:x");
    const UnitID to("pressure:kPa");
    for (auto _ : state) {
        LinearConversion conversion;
        benchmark::DoNotOptimize(system->activeUnits().conversion(from, to, conversion));
        benchmark::DoNotOptimize(conversion);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResolveGraph_xToKPa);

}  // namespace
