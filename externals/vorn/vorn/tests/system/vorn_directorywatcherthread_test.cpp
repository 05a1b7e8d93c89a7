#include "vorn/system/vorn_directorywatcherthread.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/system/vorn_filehandle.h"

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

    SlotConnection watch(const fs::path& folder) {
        return watchDirectory(
            watcher, fromFsPath(folder), [this](const String& path) { ++calls[toUtf8(path)]; }, receiver.get());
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
    std::unique_ptr<GuardedObject> receiver = std::make_unique<GuardedObject>();
    std::unique_ptr<DirectoryWatcherThread> watcher;
    std::map<std::string, int> calls;
    fs::path root_;
};

}  // namespace

TEST_F(DirectoryWatcherTest, TenChangesInASubtreeGiveOneSignalPerFolder) {
    auto a = watch(root_ / "a");
    auto b = watch(root_ / "b");
    ASSERT_TRUE(a.isConnected() && b.isConnected());
    for (int i = 0; i < 5; ++i) {
        touch(root_ / "a" / "deep" / ('f' + std::to_string(i)));
        touch(root_ / "b" / ('g' + std::to_string(i)));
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
    int third = 0;
    auto otherReceiver = std::make_unique<GuardedObject>();
    watch(root_ / "b");
    watcher->watch(
        fromFsPath(root_ / "b") + "/", [&](const String&) { ++second; }, otherReceiver.get());
    SlotConnection thirdConnection = watcher->watch(
        fromFsPath(root_ / "b"), [&](const String&) { ++third; }, nullptr);
    EXPECT_EQ(watcher->entryCount(), 1u);
    touch(root_ / "b" / "x");
    ASSERT_TRUE(waitForPosts(1));
    settle();
    EXPECT_EQ(calls[toUtf8(fromFsPath(root_ / "b"))], 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 1);
    // Receivers that died are skipped, a disconnected slot too; the entry
    // goes with the last receiver, at the next watch.
    otherReceiver.reset();
    thirdConnection.disconnect();
    EXPECT_FALSE(thirdConnection.isConnected());
    touch(root_ / "b" / "y");
    ASSERT_TRUE(deliverUntil(root_ / "b", 2));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 1);
    receiver = std::make_unique<GuardedObject>();
    auto unrelated = watch(root_ / "a");
    EXPECT_TRUE(unrelated.isConnected());
    EXPECT_EQ(watcher->entryCount(), 1u);
}

TEST_F(DirectoryWatcherTest, MissingFolderCannotBeWatched) {
    EXPECT_FALSE(watch(root_ / "missing").isConnected());
    EXPECT_EQ(watcher->entryCount(), 0u);
}

TEST_F(DirectoryWatcherTest, ReleasingTheWatcherReturnsPromptly) {
    auto a = watch(root_ / "a");
    const auto before = std::chrono::steady_clock::now();
    watcher.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
}
