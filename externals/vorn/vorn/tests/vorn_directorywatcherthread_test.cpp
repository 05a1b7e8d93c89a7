#include "vorn_directorywatcherthread.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "vorn_filehandle.h"
#include "vorn_mainthreadqueue.h"

using namespace vorn;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class DirectoryWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        queue.processPending();
        root_ = fs::temp_directory_path() / ("vorn_watch_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "a" / "deep");
        fs::create_directories(root_ / "b");
    }
    void TearDown() override {
        watcher.reset();
        queue.processPending();
        fs::remove_all(root_);
    }

    DirectoryWatcherThread::Connection watch(const fs::path& folder) {
        return watchDirectory(watcher, fromFsPath(folder), [this](const String& path) { ++calls[toUtf8(path)]; });
    }
    // Lets the watcher thread see what happened, then delivers on this thread.
    void settle() {
        std::this_thread::sleep_for(300ms);
        queue.processPending();
    }
    // Delivers until folder has been reported count times (or a few seconds passed).
    bool deliverUntil(const fs::path& folder, int count) {
        return queue.processUntil([&] { return calls[toUtf8(fromFsPath(folder))] >= count; }, 5s);
    }
    bool waitForPosts(std::size_t count) const {
        for (int i = 0; i < 500 && queue.pendingCount() < count; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return queue.pendingCount() == count;
    }
    static void touch(const fs::path& file) { std::ofstream(file) << "x"; }

    MainThreadQueue& queue = MainThreadQueue::instance();
    std::unique_ptr<DirectoryWatcherThread> watcher;
    std::map<std::string, int> calls;
    fs::path root_;
};

}  // namespace

TEST_F(DirectoryWatcherTest, TenChangesInASubtreeGiveOneSignalPerFolder) {
    auto a = watch(root_ / "a");
    auto b = watch(root_ / "b");
    ASSERT_TRUE(a && b);
    for (int i = 0; i < 5; ++i) {
        touch(root_ / "a" / "deep" / ("f" + std::to_string(i)));
        touch(root_ / "b" / ("g" + std::to_string(i)));
    }
    EXPECT_TRUE(waitForPosts(2));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(queue.pendingCount(), 2u);
    queue.processPending();
    EXPECT_EQ(calls[toUtf8(fromFsPath(root_ / "a"))], 1);
    EXPECT_EQ(calls[toUtf8(fromFsPath(root_ / "b"))], 1);
    // After delivery a new change notifies again, also inside a folder made after watching.
    fs::create_directories(root_ / "a" / "new");
    ASSERT_TRUE(deliverUntil(root_ / "a", 2));
    std::this_thread::sleep_for(100ms);  // the new folder's watch is in place
    touch(root_ / "a" / "new" / "late");
    EXPECT_TRUE(deliverUntil(root_ / "a", 3));
}

TEST_F(DirectoryWatcherTest, RemovedFolderNotifiesOnceAndIsDropped) {
    auto a = watch(root_ / "a");
    fs::remove_all(root_ / "a");
    ASSERT_TRUE(waitForPosts(1));
    settle();
    EXPECT_EQ(calls[toUtf8(fromFsPath(root_ / "a"))], 1);
    EXPECT_EQ(watcher->entryCount(), 0u);
    fs::create_directories(root_ / "a");
    touch(root_ / "a" / "again");
    settle();
    EXPECT_EQ(calls[toUtf8(fromFsPath(root_ / "a"))], 1);
}

TEST_F(DirectoryWatcherTest, OneEntryServesSeveralReceivers) {
    int second = 0;
    auto first = watch(root_ / "b");
    auto other = watcher->watch(fromFsPath(root_ / "b") + "/", [&](const String&) { ++second; });
    EXPECT_EQ(watcher->entryCount(), 1u);
    touch(root_ / "b" / "x");
    ASSERT_TRUE(waitForPosts(1));
    settle();
    EXPECT_EQ(calls[toUtf8(fromFsPath(root_ / "b"))], 1);
    EXPECT_EQ(second, 1);
    // Receivers that went away are skipped; the entry goes with the last.
    other.reset();
    touch(root_ / "b" / "y");
    settle();
    EXPECT_EQ(second, 1);
    first.reset();
    auto unrelated = watch(root_ / "a");
    EXPECT_EQ(watcher->entryCount(), 1u);
}

TEST_F(DirectoryWatcherTest, MissingFolderCannotBeWatched) {
    EXPECT_EQ(watch(root_ / "missing"), nullptr);
    EXPECT_EQ(watcher->entryCount(), 0u);
}

TEST_F(DirectoryWatcherTest, ReleasingTheWatcherReturnsPromptly) {
    auto a = watch(root_ / "a");
    const auto before = std::chrono::steady_clock::now();
    watcher.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
}
