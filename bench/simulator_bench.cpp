// Simulator link throughput: CAN-frame records through the pipe socket, and
// copies of an 800 x 480 frame out of the shared memory; heap allocations
// are counted beside the times.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "bench/allocationcounter.h"
#include "host/framepng.h"
#include "host/simsharedmemory.h"
#include "simlink/hostio.h"

namespace {

using namespace quorrel;
using namespace simlink;

constexpr int recordsPerBatch = 1000;

class CountingHandler : public simlink::message::Handler {
public:
    void onRecord(const simlink::message::Record& record) override {
        simlink::message::RecordReader reader(record);
        benchmark::DoNotOptimize(simlink::message::readCanFrame(reader));
        ++count;
    }
    int count = 0;
};

// Records through HostIo on both ends: batched writes, header and body reads, decoding.
void BM_HostIoCanRecords(benchmark::State& state) {
    boost::asio::io_context context;
    HostIo::Stream a(context), b(context);
    boost::asio::local::connect_pair(a, b);
    CountingHandler ignore, counter;
    HostIo writer(a, ignore);
    HostIo reader(b, counter);
    reader.readHeader();
    simlink::message::CanFrameBody frame;
    frame.length = 8;
    frame.id = 0x7E8;
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        const int target = counter.count + recordsPerBatch;
        for (int i = 0; i < recordsPerBatch; ++i) {
            writer.sendCanFrame(frame);
        }
        while (counter.count < target) {
            context.run_one();
        }
    }
    state.SetItemsProcessed(state.iterations() * recordsPerBatch);
    state.counters["allocs/record"] = benchmark::Counter(static_cast<double>(allocations.count()) / recordsPerBatch,
                                                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HostIoCanRecords);

// The reading end alone: a steady stream of records read in place, which
// allocates nothing once the body buffer has grown to the largest body.
void BM_HostIoReadCanRecords(benchmark::State& state) {
    boost::asio::io_context context;
    HostIo::Stream a(context), b(context);
    boost::asio::local::connect_pair(a, b);
    simlink::message::CanFrameBody frame;
    frame.length = 8;
    frame.id = 0x7E8;
    std::vector<std::uint8_t> wire;
    for (int i = 0; i < recordsPerBatch; ++i) {
        simlink::message::RecordBuffer record;
        simlink::message::writeBody(record, frame);
        for (const auto& chunk : record.finish(static_cast<std::uint16_t>(SimMessageId::CanFrame))) {
            wire.insert(wire.end(), chunk.begin(), chunk.end());
        }
    }
    CountingHandler counter;
    HostIo reader(b, counter);
    reader.readHeader();
    boost::asio::write(a, boost::asio::buffer(wire));  // one round first: the body buffer grows
    while (counter.count < recordsPerBatch) {
        context.run_one();
    }
    std::uint64_t made = 0;
    for (auto _ : state) {
        const int target = counter.count + recordsPerBatch;
        boost::asio::write(a, boost::asio::buffer(wire));
        const bench::AllocationCounter allocations;
        while (counter.count < target) {
            context.run_one();
        }
        made += allocations.count();
    }
    state.SetItemsProcessed(state.iterations() * recordsPerBatch);
    state.counters["allocs/record"] =
        benchmark::Counter(static_cast<double>(made) / recordsPerBatch, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HostIoReadCanRecords);

// The same bytes written and read raw with Boost.Asio: the socket's own ceiling.
void BM_AsioRawCanRecords(benchmark::State& state) {
    boost::asio::io_context context;
    HostIo::Stream a(context), b(context);
    boost::asio::local::connect_pair(a, b);
    std::vector<std::uint8_t> wire(recordsPerBatch * 20, 0);
    std::vector<std::uint8_t> in(wire.size());
    for (auto _ : state) {
        boost::asio::async_write(a, boost::asio::buffer(wire), [](const boost::system::error_code&, std::size_t) {});
        std::size_t got = 0;
        boost::asio::async_read(b, boost::asio::buffer(in),
                                [&](const boost::system::error_code&, std::size_t n) { got = n; });
        context.restart();
        context.run();
        benchmark::DoNotOptimize(got);
    }
    state.SetItemsProcessed(state.iterations() * recordsPerBatch);
}
BENCHMARK(BM_AsioRawCanRecords);

class Frames {
public:
    Frames() : memory(SimSharedMemory::create("bench-frames-" + std::to_string(::getpid()), 800, 480, {})) {}
    std::unique_ptr<SimSharedMemory> memory;
    std::vector<std::uint32_t> copy = std::vector<std::uint32_t>(800 * 480);
};

// The designer's poll: under the lock, row by row out of the front buffer.
void BM_FrameCopy800x480(benchmark::State& state) {
    Frames frames;
    for (auto _ : state) {
        SimSharedMemoryLock lock(*frames.memory);
        const ImageRef front = frames.memory->frame(frames.memory->header().frontIndex);
        const int width = front.width();
        for (int y = 0; y < front.height(); ++y) {
            std::memcpy(frames.copy.data() + y * width, front.pixel(0, y), std::size_t(width) * 4);
        }
        benchmark::DoNotOptimize(frames.copy.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * 800 * 480 * 4);
}
BENCHMARK(BM_FrameCopy800x480);

// One memcpy of the same bytes, without lock or rows.
void BM_MemcpyFrame800x480(benchmark::State& state) {
    Frames frames;
    for (auto _ : state) {
        std::memcpy(frames.copy.data(), frames.memory->frame(0).pixel(0, 0), 800 * 480 * 4);
        benchmark::DoNotOptimize(frames.copy.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * 800 * 480 * 4);
}
BENCHMARK(BM_MemcpyFrame800x480);

// The console view of a standalone run, once per frame: the frame as a
// picture file, against the frame copy above.
void BM_ConsoleViewFrame800x480(benchmark::State& state) {
    Frames frames;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-frame-" + std::to_string(::getpid()) + ".png");
    for (auto _ : state) {
        writeFramePng(frames.memory->frame(0), file);
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConsoleViewFrame800x480)->Unit(benchmark::kMillisecond);

}  // namespace
