// Simulator link and host: CAN-frame records through the pipe socket against
// a plain socket loop of the same bytes, copies of an 800 x 480 frame out of
// the shared memory, the standalone frame picture, and the host's tick rate
// while a firmware draws. Heap allocations are counted beside the times.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "bench/allocationcounter.h"
#include "host/framepng.h"
#include "host/pngfile.h"
#include "host/simsharedmemory.h"
#include "simlink/hostio.h"
#include "simlink/pipeacceptor.h"

extern char** environ;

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

simlink::message::CanFrameBody canFrame() {
    simlink::message::CanFrameBody frame;
    frame.length = 8;
    frame.id = 0x7E8;
    return frame;
}

// recordsPerBatch CAN-frame records as they travel.
std::vector<std::uint8_t> canRecords() {
    simlink::message::RecordBuffer records;
    for (int i = 0; i < recordsPerBatch; ++i) {
        simlink::message::writeBody(records, canFrame());
        (void)records.finish(static_cast<std::uint16_t>(SimMessageId::CanFrame));
    }
    return {records.bytes().begin(), records.bytes().end()};
}

void countPerRecord(benchmark::State& state, std::uint64_t allocations) {
    state.SetItemsProcessed(state.iterations() * recordsPerBatch);
    state.counters["allocs/record"] =
        benchmark::Counter(static_cast<double>(allocations) / recordsPerBatch, benchmark::Counter::kAvgIterations);
}

// Records through HostIo on both ends: batched writes, buffered reads, decoding.
void BM_HostIoCanRecords(benchmark::State& state) {
    boost::asio::io_context context;
    HostIo::Stream a(context), b(context);
    boost::asio::local::connect_pair(a, b);
    CountingHandler ignore, counter;
    HostIo writer(a, ignore);
    HostIo reader(b, counter);
    reader.startReading();
    const auto frame = canFrame();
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
    countPerRecord(state, allocations.count());
}
BENCHMARK(BM_HostIoCanRecords);

// The writing end alone: records queued through HostIo, read raw by the peer.
void BM_HostIoWriteCanRecords(benchmark::State& state) {
    boost::asio::io_context context;
    HostIo::Stream a(context), b(context);
    boost::asio::local::connect_pair(a, b);
    CountingHandler ignore;
    HostIo writer(a, ignore);
    const auto frame = canFrame();
    std::vector<std::uint8_t> in(canRecords().size());
    b.non_blocking(true);
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        for (int i = 0; i < recordsPerBatch; ++i) {
            writer.sendCanFrame(frame);
        }
        for (std::size_t got = 0; got < in.size();) {
            context.restart();
            context.poll();
            boost::system::error_code wouldBlock;
            got += b.read_some(boost::asio::buffer(in.data() + got, in.size() - got), wouldBlock);
        }
    }
    countPerRecord(state, allocations.count());
}
BENCHMARK(BM_HostIoWriteCanRecords);

// The reading end alone: the peer writes raw records, HostIo cuts and decodes them.
void BM_HostIoReadCanRecords(benchmark::State& state) {
    boost::asio::io_context context;
    HostIo::Stream a(context), b(context);
    boost::asio::local::connect_pair(a, b);
    const std::vector<std::uint8_t> wire = canRecords();
    CountingHandler counter;
    HostIo reader(b, counter);
    reader.startReading();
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
    countPerRecord(state, made);
}
BENCHMARK(BM_HostIoReadCanRecords);

// The peer: the same bytes through a socket pair with plain write and read calls.
void BM_SocketPairCanRecords(benchmark::State& state) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        state.SkipWithError("socketpair failed");
        return;
    }
    const std::vector<std::uint8_t> wire = canRecords();
    std::vector<std::uint8_t> in(wire.size());
    for (auto _ : state) {
        for (std::size_t put = 0; put < wire.size();) {
            put += static_cast<std::size_t>(::write(ends[0], wire.data() + put, wire.size() - put));
        }
        for (std::size_t got = 0; got < in.size();) {
            got += static_cast<std::size_t>(::read(ends[1], in.data() + got, in.size() - got));
        }
        benchmark::DoNotOptimize(in.data());
    }
    ::close(ends[0]);
    ::close(ends[1]);
    state.SetItemsProcessed(state.iterations() * recordsPerBatch);
}
BENCHMARK(BM_SocketPairCanRecords);

class Frames {
public:
    Frames() : memory(SimSharedMemory::create("bench-frames-" + std::to_string(::getpid()), 800, 480, {})) {}
    std::unique_ptr<SimSharedMemory> memory;
    std::vector<std::uint32_t> copy = std::vector<std::uint32_t>(800 * 480);
};

// The designer's copy, under the lock: row by row out of the front buffer.
void copyFrontFrame(SimSharedMemory& memory, std::vector<std::uint32_t>& copy) {
    const ImageRef front = memory.frame(memory.header().frontIndex);
    const int width = front.width();
    copy.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(front.height()));
    for (int y = 0; y < front.height(); ++y) {
        std::memcpy(copy.data() + y * width, front.pixel(0, y), std::size_t(width) * 4);
    }
}

void BM_FrameCopy800x480(benchmark::State& state) {
    Frames frames;
    for (auto _ : state) {
        SimSharedMemoryLock lock(*frames.memory);
        copyFrontFrame(*frames.memory, frames.copy);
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

// Encoding the console view of a standalone run: what the picture costs the
// writer's thread.
void BM_ConsoleViewEncode800x480(benchmark::State& state) {
    Frames frames;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-frame-" + std::to_string(::getpid()) + ".png");
    for (auto _ : state) {
        writePng(frames.memory->frame(0), file);
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConsoleViewEncode800x480)->Unit(benchmark::kMillisecond);

// What the console view costs the tick thread: handing a frame to the writer.
void BM_ConsoleViewHandOff800x480(benchmark::State& state) {
    Frames frames;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-handoff-" + std::to_string(::getpid()) + ".png");
    {
        FramePngWriter writer(file);
        for (auto _ : state) {
            writer.show(frames.memory->frame(0));
        }
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConsoleViewHandOff800x480)->Unit(benchmark::kMillisecond);

#if defined(QUORREL_PATH) && defined(TEST_PLUGIN_PATH)

// --- the host's tick rate

constexpr auto measuredRun = std::chrono::seconds(3);

// One run of the real host with the test plug-in in its measuring mode, in
// a private folder; the plug-in reports its ticks and their wall time.
class HostRun {
public:
    explicit HostRun(bool draw) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-host-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (text.rfind("XDG_CONFIG_HOME=", 0) != 0 && text.rfind("TMPDIR=", 0) != 0 &&
                text.rfind("TESTPLUGIN_", 0) != 0) {
                environment_.push_back(text);
            }
        }
        environment_.push_back("XDG_CONFIG_HOME=" + folder_.string());
        environment_.push_back("TMPDIR=" + folder_.string());
        environment_.push_back(std::string("TESTPLUGIN_MEASURE=") + (draw ? "draw" : "idle"));
    }
    ~HostRun() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    pid_t start(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QUORREL_PATH);
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& entry : environment_) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = (folder_ / "stdout.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
        if (::posix_spawn(&child_, QUORREL_PATH, &actions, nullptr, argv.data(), envp.data()) != 0) {
            child_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        return child_;
    }

    // Waits for the end and reads the plug-in's report: ticks per second, or 0.
    double ticksPerSecond() {
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
        std::ifstream file(folder_ / "stdout.txt");
        const std::string text(std::istreambuf_iterator<char>(file), {});
        long long ticks = 0;
        double milliseconds = 0;
        if (std::sscanf(text.c_str(), "testplugin: %lld ticks in %lf ms", &ticks, &milliseconds) != 2 ||
            milliseconds <= 0) {
            return 0;
        }
        return static_cast<double>(ticks) * 1000.0 / milliseconds;
    }

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::vector<std::string> environment_;
    pid_t child_ = -1;
};

void reportTicks(benchmark::State& state, double ticksPerSecond) {
    if (ticksPerSecond == 0) {
        state.SkipWithError("the host gave no tick report");
        return;
    }
    state.counters["ticks/s"] = ticksPerSecond;
    state.counters["lost %"] = 100.0 * (1.0 - ticksPerSecond / 1000.0);
}

// Standalone: the picture file every 500 ms. Argument 1: the firmware draws
// 800 x 480 at 60 frames a second; 0: it draws nothing (the peer).
void BM_HostTicksStandalone(benchmark::State& state) {
    for (auto _ : state) {
        HostRun run(state.range(0) != 0);
        std::ofstream(run.folder() / "setup.bin", std::ios::binary).write("0123456789abcdefghij", 20);
        const pid_t child = run.start({"--setup-name=" + (run.folder() / "setup.bin").string(),
                                       "--plugin-name=" + std::string(TEST_PLUGIN_PATH)});
        std::this_thread::sleep_for(measuredRun);
        ::kill(child, SIGTERM);
        reportTicks(state, run.ticksPerSecond());
    }
}
BENCHMARK(BM_HostTicksStandalone)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> readRecord(PipeAcceptor::Socket& socket) {
    std::uint8_t header[simlink::message::RecordHeader::size];
    boost::asio::read(socket, boost::asio::buffer(header));
    std::vector<std::uint8_t> body(simlink::message::RecordHeader::decode(header).length);
    boost::asio::read(socket, boost::asio::buffer(body));
    return body;
}

void writeRecord(PipeAcceptor::Socket& socket, SimMessageId id) {
    simlink::message::RecordBuffer record;
    const auto bytes = record.finish(static_cast<std::uint16_t>(id));
    boost::asio::write(socket, boost::asio::buffer(bytes.data(), bytes.size()));
}

// Under a stand-in designer that starts the firmware and copies each new
// frame at 60 Hz, as the designer does, then quits.
void BM_HostTicksUnderDesigner(benchmark::State& state) {
    for (auto _ : state) {
        HostRun run(true);
        boost::asio::io_context context;
        const std::string pipe = "bench-ticks-" + std::to_string(::getpid());
        PipeAcceptor acceptor(context, pipe);
        PipeAcceptor::Socket designer(context);
        const pid_t child = run.start({pipe, TEST_PLUGIN_PATH});
        bool accepted = false;
        acceptor.asyncAccept(
            designer, [&](const boost::system::error_code& error) { accepted = !error; }, child);
        context.run_for(std::chrono::seconds(20));
        if (!accepted) {
            state.SkipWithError("the host did not connect");
            return;
        }
        const std::vector<std::uint8_t> name = readRecord(designer);
        (void)readRecord(designer);  // the host information
        auto memory = SimSharedMemory::open(reinterpret_cast<const char*>(name.data()));
        writeRecord(designer, SimMessageId::Start);
        std::vector<std::uint32_t> copy;
        std::uint32_t seen = 0;
        const auto end = std::chrono::steady_clock::now() + measuredRun;
        for (auto next = std::chrono::steady_clock::now(); next < end; next += std::chrono::microseconds(16667)) {
            std::this_thread::sleep_until(next);
            SimSharedMemoryLock lock(*memory);
            if (memory->header().frameCounter != seen) {
                seen = memory->header().frameCounter;
                copyFrontFrame(*memory, copy);
            }
        }
        writeRecord(designer, SimMessageId::Quit);
        reportTicks(state, run.ticksPerSecond());
        state.counters["frames"] = seen;
    }
}
BENCHMARK(BM_HostTicksUnderDesigner)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
