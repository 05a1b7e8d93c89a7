#include "crashrpt.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

TEST(CrashReporterTest, PerThreadInstallIsPerThread) {
    crashrpt::installThread();
    EXPECT_TRUE(crashrpt::isThreadInstalled());
    bool other = true;
    std::thread([&] { other = crashrpt::isThreadInstalled(); }).join();
    EXPECT_FALSE(other);
    crashrpt::uninstallThread();
    EXPECT_FALSE(crashrpt::isThreadInstalled());
}

// Far deeper than any thread stack; volatile so the recursion stays.
volatile int depthLimit = 1 << 30;

TEST(CrashReporterTest, StackOverflowIsReportedOnTheAlternateStack) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto root = std::filesystem::temp_directory_path() / ("crashrpt_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    EXPECT_EXIT(
        {
            crashrpt::install(root, {});
            struct Recurse {
                static int deeper(int depth) {
                    volatile char pad[4096];
                    pad[0] = static_cast<char>(depth);
                    return (depth < depthLimit ? deeper(depth + 1) : 0) + pad[0];
                }
            };
            std::thread([] {
                crashrpt::installThread();
                Recurse::deeper(0);
            }).join();
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    ASSERT_TRUE(std::filesystem::exists(root));
    int reports = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        reports += std::filesystem::exists(entry.path() / "crash.txt") ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
    std::filesystem::remove_all(root);
}
