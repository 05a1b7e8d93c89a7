// The storage library against SQLite holding the same rows: a store of
// 100,000 items with 10 values each (build, save, open, deep walk; the heap
// the built store takes against its file's size), and a 200-item store saved
// to and opened from memory 10,000 times.
#include "platform/tavolin5/tavolin5.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

#ifdef NDEBUG
constexpr uint32_t screens = 1000;
constexpr int bigRuns = 3;
constexpr int smallRuns = 10000;
#else
// Debug builds under CTest only check that the benchmarks still work.
constexpr uint32_t screens = 10;
constexpr int bigRuns = 1;
constexpr int smallRuns = 10;
#endif
constexpr uint32_t gaugesPerScreen = 99;  // with the screens: 100,000 items
constexpr int valuesPerItem = 10;

std::string benchPath(const char* name) {
    return "/tmp/tv5bench-" + std::to_string(::getpid()) + "-" + name;
}

size_t heapInUse() {
    return mallinfo2().uordblks;
}

void fillItem(TV5_ITEM item, uint32_t number) {
    const std::string name = "item " + std::to_string(number);
    TV5_setUtf8(item, 1002, name.c_str());
    for (int v = 1; v < valuesPerItem; ++v) {
        const uint32_t value = number * 31 + static_cast<uint32_t>(v);
        TV5_setValue(item, static_cast<TV5_VID>(10000 + v), &value, 4);
    }
}

TV5_SESSION buildStore(uint32_t screenCount, uint32_t gaugeCount) {
    TV5_SESSION session = TV5_newSession();
    TV5_addRefCount(session);
    TV5_ITEM root = TV5_getRoot(session);
    TV5_appendItems(root, 105, screenCount);
    uint32_t number = 0;
    for (uint32_t s = 0; s < screenCount; ++s) {
        TV5_ITEM screen = TV5_getItem(root, 105, s);
        fillItem(screen, number++);
        TV5_appendItems(screen, 109, gaugeCount);
        for (uint32_t g = 0; g < gaugeCount; ++g)
            fillItem(TV5_getItem(screen, 109, g), number++);
    }
    return session;
}

TV5_DESCRIPTOR fileDescriptor(const std::u16string& path) {
    TV5_DESCRIPTOR descriptor{};
    descriptor.kind = TV5_KIND_FILE;
    descriptor.data = reinterpret_cast<uintptr_t>(path.c_str());
    return descriptor;
}

uint64_t walkStore(TV5_ITEM item) {
    uint64_t sum = 0;
    uint16_t vids[16];
    const uint32_t count = TV5_getValueList(item, vids, 16);
    for (uint32_t i = 0; i < count && i < 16; ++i) {
        uint32_t value = 0;
        sum += TV5_getValue(item, vids[i], &value, 4) + value;
    }
    uint16_t tids[16];
    const uint32_t groups = TV5_getTypeList(item, tids, 16);
    for (uint32_t g = 0; g < groups && g < 16; ++g) {
        const uint32_t children = TV5_getItemCount(item, tids[g]);
        for (uint32_t c = 0; c < children; ++c)
            sum += walkStore(TV5_getItem(item, tids[g], c));
    }
    return sum;
}

void BM_Store_BuildSaveOpenWalk(benchmark::State& state) {
    const std::string path = benchPath("big.tv5");
    const std::u16string path16(path.begin(), path.end());
    const TV5_DESCRIPTOR file = fileDescriptor(path16);
    size_t heap = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        TV5_SESSION built = buildStore(screens, gaugesPerScreen);
        heap = heapInUse() - before;
        if (TV5_save(built, &file) != TV5_OK)
            state.SkipWithError("save failed");
        TV5_remRefCount(built);
        TV5_SESSION opened = TV5_newSession();
        TV5_addRefCount(opened);
        if (TV5_open(opened, &file) != TV5_OK)
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(walkStore(TV5_getRoot(opened)));
        TV5_remRefCount(opened);
    }
    const auto fileSize = static_cast<double>(std::filesystem::file_size(path));
    state.counters["store_heap_MB"] = static_cast<double>(heap) / 1e6;
    state.counters["file_MB"] = fileSize / 1e6;
    state.counters["heap_per_file"] = static_cast<double>(heap) / fileSize;
    std::remove(path.c_str());
}

// The phases one by one, on a store built once.
void BM_Store_Phases(benchmark::State& state) {
    const std::string path = benchPath("phases.tv5");
    const std::u16string path16(path.begin(), path.end());
    const TV5_DESCRIPTOR file = fileDescriptor(path16);
    TV5_SESSION built = buildStore(screens, gaugesPerScreen);
    TV5_save(built, &file);
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0:
                TV5_remRefCount(buildStore(screens, gaugesPerScreen));
                break;
            case 1:
                TV5_save(built, &file);
                break;
            case 2: {
                TV5_SESSION opened = TV5_newSession();
                TV5_addRefCount(opened);
                TV5_open(opened, &file);
                TV5_remRefCount(opened);
                break;
            }
            default:
                benchmark::DoNotOptimize(walkStore(TV5_getRoot(built)));
                break;
        }
    }
    TV5_remRefCount(built);
    std::remove(path.c_str());
}

void check(int result, sqlite3* db, benchmark::State& state) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        state.SkipWithError(sqlite3_errmsg(db));
}

// The same items and values as rows: items(id, parent, tid, idx), vals(item, vid, bytes).
void writeRows(sqlite3* db, uint32_t screenCount, uint32_t gaugeCount, benchmark::State& state) {
    check(sqlite3_exec(db,
                       "CREATE TABLE items(id INTEGER PRIMARY KEY, parent INTEGER, tid INTEGER, idx INTEGER);"
                       "CREATE TABLE vals(item INTEGER, vid INTEGER, bytes BLOB, PRIMARY KEY(item, vid)) WITHOUT ROWID;"
                       "BEGIN;",
                       nullptr, nullptr, nullptr),
          db, state);
    sqlite3_stmt* item = nullptr;
    sqlite3_stmt* value = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO items VALUES(?,?,?,?)", -1, &item, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO vals VALUES(?,?,?)", -1, &value, nullptr);
    auto addItem = [&](int64_t id, int64_t parent, int tid, int idx) {
        sqlite3_bind_int64(item, 1, id);
        sqlite3_bind_int64(item, 2, parent);
        sqlite3_bind_int(item, 3, tid);
        sqlite3_bind_int(item, 4, idx);
        sqlite3_step(item);
        sqlite3_reset(item);
        const std::string name = "item " + std::to_string(id);
        sqlite3_bind_int64(value, 1, id);
        sqlite3_bind_int(value, 2, 1002);
        sqlite3_bind_blob(value, 3, name.c_str(), static_cast<int>(name.size() + 2), SQLITE_TRANSIENT);
        sqlite3_step(value);
        sqlite3_reset(value);
        for (int v = 1; v < valuesPerItem; ++v) {
            const auto bytes = static_cast<uint32_t>(id * 31 + v);
            sqlite3_bind_int64(value, 1, id);
            sqlite3_bind_int(value, 2, 10000 + v);
            sqlite3_bind_blob(value, 3, &bytes, 4, SQLITE_TRANSIENT);
            sqlite3_step(value);
            sqlite3_reset(value);
        }
    };
    int64_t id = 0;
    for (uint32_t s = 0; s < screenCount; ++s) {
        const int64_t screen = id++;
        addItem(screen, -1, 105, static_cast<int>(s));
        for (uint32_t g = 0; g < gaugeCount; ++g)
            addItem(id++, screen, 109, static_cast<int>(g));
    }
    sqlite3_finalize(item);
    sqlite3_finalize(value);
    check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db, state);
}

uint64_t readRows(sqlite3* db) {
    uint64_t sum = 0;
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT i.id, i.parent, i.tid, i.idx, v.vid, v.bytes FROM items i JOIN vals v ON v.item = i.id "
                       "ORDER BY i.id, v.vid",
                       -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW)
        sum += static_cast<uint64_t>(sqlite3_column_int64(rows, 0) + sqlite3_column_bytes(rows, 5));
    sqlite3_finalize(rows);
    return sum;
}

void BM_Sqlite_WriteReadRows(benchmark::State& state) {
    const std::string path = benchPath("big.sqlite");
    size_t heap = 0;
    for (auto _ : state) {
        std::remove(path.c_str());
        sqlite3* db = nullptr;
        const size_t before = heapInUse();
        sqlite3_open(path.c_str(), &db);
        writeRows(db, screens, gaugesPerScreen, state);
        heap = heapInUse() - before;
        sqlite3_close(db);
        sqlite3_open(path.c_str(), &db);
        benchmark::DoNotOptimize(readRows(db));
        sqlite3_close(db);
    }
    state.counters["sqlite_heap_MB"] = static_cast<double>(heap) / 1e6;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::remove(path.c_str());
}

void BM_Store_MemoryRoundTrip200(benchmark::State& state) {
    TV5_SESSION small = buildStore(2, 99);  // 200 items
    std::vector<uint8_t> image;
    for (auto _ : state) {
        TV5_DESCRIPTOR target{};
        target.kind = TV5_KIND_MEMORY;
        image.resize(TV5_saveSize(small, &target));
        target.length = image.size();
        target.data = reinterpret_cast<uintptr_t>(image.data());
        TV5_save(small, &target);
        TV5_SESSION opened = TV5_newSession();
        TV5_addRefCount(opened);
        if (TV5_open(opened, &target) != TV5_OK)
            state.SkipWithError("open failed");
        TV5_remRefCount(opened);
    }
    state.counters["image_bytes"] = static_cast<double>(image.size());
    TV5_remRefCount(small);
}

void BM_Sqlite_MemoryRoundTrip200(benchmark::State& state) {
    sqlite3* source = nullptr;
    sqlite3_open(":memory:", &source);
    writeRows(source, 2, 99, state);
    sqlite3_int64 size = 0;
    for (auto _ : state) {
        unsigned char* image = sqlite3_serialize(source, "main", &size, 0);
        sqlite3* copy = nullptr;
        sqlite3_open(":memory:", &copy);
        sqlite3_deserialize(copy, "main", image, size, size, SQLITE_DESERIALIZE_FREEONCLOSE);
        sqlite3_exec(copy, "SELECT count(*) FROM items", nullptr, nullptr, nullptr);
        sqlite3_close(copy);
    }
    state.counters["image_bytes"] = static_cast<double>(size);
    sqlite3_close(source);
}

// The memory round trips run several times and are compared by their fastest
// run: the load of a shared machine moves single runs by a third.
double fastest(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

}  // namespace

BENCHMARK(BM_Store_BuildSaveOpenWalk)->Unit(benchmark::kMillisecond)->Iterations(bigRuns);
BENCHMARK(BM_Sqlite_WriteReadRows)->Unit(benchmark::kMillisecond)->Iterations(bigRuns);
BENCHMARK(BM_Store_Phases)
    ->ArgName("build_save_open_walk")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bigRuns);
BENCHMARK(BM_Store_MemoryRoundTrip200)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(smallRuns)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_Sqlite_MemoryRoundTrip200)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(smallRuns)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly();

namespace {

// Items appended and deleted one at a time, as editors do.
void BM_Store_AppendAndDeleteOneByOne(benchmark::State& state) {
    for (auto _ : state) {
        TV5_SESSION session = TV5_newSession();
        TV5_addRefCount(session);
        TV5_ITEM root = TV5_getRoot(session);
        for (int64_t i = 0; i < state.range(0); ++i)
            TV5_appendItems(root, 109, 1);
        TV5_deleteItems(root, 109);
        TV5_remRefCount(session);
    }
}

}  // namespace

BENCHMARK(BM_Store_AppendAndDeleteOneByOne)->Arg(bigRuns == 1 ? 1000 : 100000)->Unit(benchmark::kMillisecond);
