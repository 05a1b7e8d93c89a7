#include "vorn/system/vorn_shutdownchecker.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "vorn/base/vorn_uuid.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// Every instance runs in a child process of its own: the checker's state
// is process-wide, as it is in the designer.
class ShutdownCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorn_shutdown_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        marker_ = folder_ / "shutdown_check.txt";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs body as a fresh instance; returns its result (0..255), or -1 when it died.
    int instance(const std::function<int()>& body) const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ShutdownChecker::setFilePath(fromFsPath(marker_));
            ::_exit(body());
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string markerText() const {
        std::ifstream in(marker_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t lockFiles() const {
        return static_cast<std::size_t>(std::count_if(fs::directory_iterator(folder_), fs::directory_iterator(),
                                                      [](const auto& e) { return e.path().extension() == ".lock"; }));
    }

    fs::path folder_;
    fs::path marker_;
};

}  // namespace

TEST_F(ShutdownCheckerTest, KilledInstanceIsReportedOnce) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t victim = ::fork();
    if (victim == 0) {
        ShutdownChecker::setFilePath(fromFsPath(marker_));
        ShutdownChecker::registerInstance();
        [[maybe_unused]] auto written = ::write(ready[1], "r", 1);
        for (;;) {
            ::pause();
        }
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // The line is the instance's UUID in its lower-case text form.
    const std::string line = markerText();
    ASSERT_EQ(line.size(), 37u);
    EXPECT_EQ(Uuid::fromString(std::string_view(line).substr(0, 36)).toStdString() + "\n", line);
    ::kill(victim, SIGKILL);
    ::waitpid(victim, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    // The survivor sees it (and keeps the answer); the next start does not.
    EXPECT_EQ(instance([] { return ShutdownChecker::wasShutdownOK() * 2 + ShutdownChecker::wasShutdownOK(); }), 0);
    EXPECT_EQ(markerText(), "");
    EXPECT_EQ(lockFiles(), 0u);
    EXPECT_EQ(instance([] { return int(ShutdownChecker::wasShutdownOK()); }), 1);
}

TEST_F(ShutdownCheckerTest, OrderlyExitLeavesNothingAndLiveInstancesStay) {
    EXPECT_EQ(instance([&] {
                  ShutdownChecker::registerInstance();
                  // A second live instance in this process's sight: itself.
                  const bool seenAlive = ShutdownChecker::wasShutdownOK();
                  ShutdownChecker::setShutdownOK();
                  return int(seenAlive);
              }),
              1);
    EXPECT_EQ(markerText(), "");
    EXPECT_EQ(lockFiles(), 0u);
    EXPECT_EQ(instance([] { return int(ShutdownChecker::wasShutdownOK()); }), 1);
}

TEST_F(ShutdownCheckerTest, UpperCaseLineIsRemovedAndEmptyLinesIgnored) {
    EXPECT_EQ(instance([&] {
                  ShutdownChecker::registerInstance();
                  std::string text = markerText();
                  std::transform(text.begin(), text.end(), text.begin(), ::toupper);
                  std::ofstream(marker_, std::ios::binary) << "\n\n" << text;
                  ShutdownChecker::setShutdownOK();
                  return int(ShutdownChecker::wasShutdownOK());
              }),
              1);
    EXPECT_EQ(markerText(), "\n\n");
}

TEST_F(ShutdownCheckerTest, LineWithoutALockIsDeadAndPathsStayInTheFolder) {
    std::ofstream(marker_, std::ios::binary) << "0b3e9a39-4f0b-4c52-8a43-2a1e50c1e4d7\n../../evil\n";
    EXPECT_EQ(instance([] { return int(ShutdownChecker::wasShutdownOK()); }), 0);
    EXPECT_EQ(markerText(), "");
}

TEST_F(ShutdownCheckerTest, WithoutAPathNothingHappens) {
    EXPECT_EQ(instance([] {
                  ShutdownChecker::setFilePath(String());
                  ShutdownChecker::registerInstance();
                  return int(ShutdownChecker::wasShutdownOK());
              }),
              1);
}
