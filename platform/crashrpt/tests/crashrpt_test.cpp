#include "platform/crashrpt/crashrpt.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <iterator>
#include <string>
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
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer takes over the fatal signals";
#endif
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

namespace {

std::filesystem::path callbackLog;

// Appends to the attached log, as a logger flushing its buffer would.
bool flushIntoLog() {
    std::ofstream(callbackLog, std::ios::app) << "flushed by the callback\n";
    return true;
}

bool refuseReport() {
    return false;
}

}  // namespace

// The callback runs before the report copies the log; false cancels the report.
TEST(CrashReporterTest, CrashCallbackRunsFirstAndMayCancel) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer takes over the fatal signals";
#endif
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case {
        crashrpt::CrashCallback callback;
        int reports;
    };
    for (const Case& c : {Case{flushIntoLog, 1}, Case{refuseReport, 0}}) {
        const auto root = std::filesystem::temp_directory_path() / ("crashrpt_cb_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        callbackLog = root / "run.log";
        std::ofstream(callbackLog) << "entry\n";
        EXPECT_EXIT(
            {
                if (!crashrpt::install(root / "reports", callbackLog, c.callback)) {
                    std::_Exit(3);
                }
                ::raise(SIGSEGV);
            },
            ::testing::KilledBySignal(SIGSEGV), "");
        int reports = 0;
        if (std::filesystem::exists(root / "reports")) {
            for (const auto& entry : std::filesystem::directory_iterator(root / "reports")) {
                ++reports;
                std::ifstream in(entry.path() / "run.log");
                const std::string copy(std::istreambuf_iterator<char>(in), {});
                EXPECT_EQ(copy, "entry\nflushed by the callback\n");
            }
        }
        EXPECT_EQ(reports, c.reports);
        std::filesystem::remove_all(root);
    }
}
