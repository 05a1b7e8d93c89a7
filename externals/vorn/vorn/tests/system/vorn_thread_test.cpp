#include "vorn/system/vorn_thread.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <latch>
#include <mutex>

#include "platform/crashrpt/crashrpt.h"
#include "vorn/signal/vorn_guardedptr.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// A body that loops until stopped, counting runs and wake-ups.
class LoopThread : public Thread {
public:
    ~LoopThread() override { stop(); }
    std::atomic<int> runs{0};
    std::atomic<int> stopRequests{0};
    bool loop = true;

protected:
    void run() override {
        ++runs;
        std::unique_lock lock(mutex_);
        while (loop && isRunning()) {
            wake_.wait_for(lock, std::chrono::milliseconds(50));
        }
    }
    void requestStop() override {
        ++stopRequests;
        wake_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
};

}  // namespace

TEST(ThreadTest, StartStopAndRestart) {
    LoopThread thread;
    thread.start();
    EXPECT_TRUE(thread.isRunning());
    EXPECT_EQ(thread.stopRequests, 0);
    thread.start();  // restarts: one stop request, old body joined
    EXPECT_EQ(thread.stopRequests, 1);
    thread.signalStop();
    EXPECT_FALSE(thread.isRunning());
    thread.join();
    EXPECT_EQ(thread.runs, 2);
}

TEST(ThreadTest, GuardedPointersWatchTheThreadObject) {
    GuardedPtr<Thread> watcher;
    {
        LoopThread thread;
        watcher = &thread;
        thread.start();
        EXPECT_EQ(watcher.get(), &thread);
    }
    EXPECT_EQ(watcher.get(), nullptr);
}

TEST(ThreadTest, BodyThatEndsByItselfClearsTheFlag) {
    LoopThread thread;
    thread.loop = false;
    thread.start();
    thread.join();
    EXPECT_FALSE(thread.isRunning());
    thread.start();  // finished thread: joined, no stop request
    thread.join();
    EXPECT_EQ(thread.stopRequests, 0);
    EXPECT_EQ(thread.runs, 2);
    thread.join();  // nothing to wait for
}

TEST(ThreadTest, JoinFromTheBodyIsRefused) {
    struct SelfJoin : Thread {
        std::atomic<bool> refused{false};
        std::latch started{1};
        void run() override {
            started.wait();  // start() has stored the thread
            try {
                join();
            } catch (const std::system_error& error) {
                refused = error.code() == std::errc::resource_deadlock_would_occur;
            }
        }
    } thread;
    thread.start();
    thread.started.count_down();
    thread.join();
    EXPECT_TRUE(thread.refused);
}

TEST(ThreadTest, MainThreadBeforeAndAfterRecording) {
    bool onWorker = false;
    std::thread([&] { onWorker = isMainThread(); }).join();
    EXPECT_TRUE(onWorker);
    recordMainThread();
    std::thread([&] { onWorker = isMainThread(); }).join();
    EXPECT_FALSE(onWorker);
    EXPECT_TRUE(isMainThread());
}

namespace {

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");
        root_ = fs::temp_directory_path() / ("vorn_crash_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        log_ = root_ / "20260101T000000-1.log";
        std::ofstream(log_) << "line one\r\nline two\r\n";
    }
    void TearDown() override { fs::remove_all(root_); }

    // The one report folder under the report root.
    fs::path report() const {
        fs::path found;
        int count = 0;
        for (const auto& entry : fs::directory_iterator(root_ / "reports")) {
            found = entry.path();
            ++count;
        }
        EXPECT_EQ(count, 1);
        return found;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root_;
    fs::path log_;
};

template <class Body>
class CrashingThread : public Thread {
public:
    explicit CrashingThread(Body body) : body_(body) {}
    ~CrashingThread() override { join(); }

protected:
    void run() override { body_(); }

private:
    Body body_;
};

template <class Body>
void crashInWorker(const fs::path& root, const fs::path& log, Body body) {
    crashrpt::install(root / "reports", log);
    CrashingThread<Body> thread(body);
    thread.start();
    thread.join();
    std::_Exit(0);
}

}  // namespace

TEST_F(CrashReportTest, FatalSignalInWorkerWritesReportWithLog) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer takes over the fatal signals";
#endif
    EXPECT_EXIT(crashInWorker(root_, log_, [] { ::raise(SIGSEGV); }), ::testing::KilledBySignal(SIGSEGV), "");
    const fs::path folder = report();
    EXPECT_NE(read(folder / "crash.txt").find("Signal: 11"), std::string::npos);
    EXPECT_FALSE(read(folder / "stack.txt").empty());
    EXPECT_EQ(read(folder / log_.filename()), "line one\r\nline two\r\n");
}

TEST_F(CrashReportTest, EscapingExceptionInWorkerIsReported) {
    EXPECT_EXIT(crashInWorker(root_, log_, [] { throw std::runtime_error("worker broke"); }),
                ::testing::KilledBySignal(SIGABRT), "");
    const fs::path folder = report();
    EXPECT_NE(read(folder / "crash.txt").find("Unhandled exception: worker broke"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / log_.filename()));
}
