// Stream copy and result delivery of the asynchronous service, each beside
// a plain baseline in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/system/vorn_asyncservice.h"
#include "vorn/system/vorn_filehandle.h"
#include "vorn/system/vorn_stream.h"

namespace {

constexpr std::uint64_t copyBytes = 8 * 1024 * 1024;

std::vector<char> pattern() {
    std::vector<char> bytes(copyBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 31);
    }
    return bytes;
}

void StreamCopy_MemoryToMemory(benchmark::State& state) {
    const std::vector<char> bytes = pattern();
    for (auto _ : state) {
        vorn::TConstMemRefStream source(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        vorn::TDynamicMemStream target;
        target.copyFrom(source, bytes.size());
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * copyBytes));
}
BENCHMARK(StreamCopy_MemoryToMemory);

void StreamCopy_Baseline_Memcpy(benchmark::State& state) {
    const std::vector<char> bytes = pattern();
    for (auto _ : state) {
        std::vector<char> target;
        for (std::size_t at = 0; at < bytes.size(); at += 8192) {
            target.insert(target.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at + 8192, bytes.size())));
        }
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * copyBytes));
}
BENCHMARK(StreamCopy_Baseline_Memcpy);

class FileCopy : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        source_ = std::filesystem::temp_directory_path() / ("vorn_bench_src_" + std::to_string(::getpid()));
        target_ = std::filesystem::temp_directory_path() / ("vorn_bench_dst_" + std::to_string(::getpid()));
        const std::vector<char> bytes = pattern();
        std::ofstream(source_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown(const benchmark::State&) override {
        std::filesystem::remove(source_);
        std::filesystem::remove(target_);
    }

protected:
    std::filesystem::path source_;
    std::filesystem::path target_;
};

BENCHMARK_F(FileCopy, StreamCopy_FileToFile)(benchmark::State& state) {
    for (auto _ : state) {
        vorn::TFileStream source(vorn::fromFsPath(source_), 0x1 | vorn::FileHandle::SequentialScan);
        vorn::TFileStream target(vorn::fromFsPath(target_), 0x8);
        target.copyFrom(source, copyBytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * copyBytes));
}

BENCHMARK_F(FileCopy, StreamCopy_Baseline_Fstream)(benchmark::State& state) {
    std::vector<char> buffer(8192);
    for (auto _ : state) {
        std::ifstream source(source_, std::ios::binary);
        std::ofstream target(target_, std::ios::binary | std::ios::trunc);
        while (source.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || source.gcount() > 0) {
            target.write(buffer.data(), source.gcount());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * copyBytes));
}

constexpr int resultCount = 100000;

// One job per result: each runs on a worker and hands a small result back,
// delivered on this thread through the GUI-thread queue.
void AsyncService_100kResults(benchmark::State& state) {
    vorn::AsyncService service(nullptr, 1);
    auto& queue = vorn::MainThreadQueue::instance();
    std::int64_t notifications = 0;
    for (auto _ : state) {
        std::int64_t sum = 0;
        int delivered = 0;
        for (int i = 0; i < resultCount; ++i) {
            service.asyncPostHandler([i] { return i; },
                                     [&](int value) {
                                         sum += value;
                                         ++delivered;
                                     });
        }
        // Each call the GUI-thread queue runs is one notification: a burst
        // of results shares one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (delivered != resultCount && std::chrono::steady_clock::now() < deadline) {
            notifications += static_cast<std::int64_t>(queue.processFor(std::chrono::milliseconds(20)));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * resultCount);
    state.counters["notificationsPerRun"] =
        benchmark::Counter(static_cast<double>(notifications), benchmark::Counter::kAvgIterations);
}
BENCHMARK(AsyncService_100kResults)->Unit(benchmark::kMillisecond);

// The baseline: one std::thread with a job queue, results through a
// mutex-guarded queue drained by this thread.
void AsyncService_Baseline_ThreadAndQueue(benchmark::State& state) {
    for (auto _ : state) {
        std::mutex jobsMutex, resultsMutex;
        std::condition_variable jobsReady, resultsReady;
        std::deque<std::function<void()>> jobs;
        std::deque<std::function<void()>> results;
        bool quit = false;
        std::thread worker([&] {
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock lock(jobsMutex);
                    jobsReady.wait(lock, [&] { return quit || !jobs.empty(); });
                    if (jobs.empty()) {
                        return;
                    }
                    job = std::move(jobs.front());
                    jobs.pop_front();
                }
                job();
            }
        });
        std::int64_t sum = 0;
        int delivered = 0;
        for (int i = 0; i < resultCount; ++i) {
            {
                std::lock_guard lock(jobsMutex);
                jobs.emplace_back([&, i] {
                    const int value = i;
                    {
                        std::lock_guard resultLock(resultsMutex);
                        results.emplace_back([&, value] {
                            sum += value;
                            ++delivered;
                        });
                    }
                    resultsReady.notify_one();
                });
            }
            jobsReady.notify_one();
        }
        while (delivered < resultCount) {
            std::deque<std::function<void()>> batch;
            {
                std::unique_lock lock(resultsMutex);
                resultsReady.wait(lock, [&] { return !results.empty(); });
                batch.swap(results);
            }
            for (auto& result : batch) {
                result();
            }
        }
        {
            std::lock_guard lock(jobsMutex);
            quit = true;
        }
        jobsReady.notify_one();
        worker.join();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * resultCount);
}
BENCHMARK(AsyncService_Baseline_ThreadAndQueue)->Unit(benchmark::kMillisecond);

}  // namespace
