#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_logging_logger.h"

using vorn::String;
using vorn::logging::Logger;

namespace {

struct Recorded {
    std::vector<std::string> entries;
    int flushes = 0;
};

class RecordingPolicy : public vorn::logging::LoggerPolicy {
public:
    explicit RecordingPolicy(Recorded& record) : record_(record) {}
    void write(const std::string& entry) override { record_.entries.push_back(entry); }
    void flush() override { ++record_.flushes; }

private:
    Recorded& record_;
};

class LoggerTest : public testing::Test {
protected:
    Logger logger{std::make_unique<RecordingPolicy>(record)};
    Recorded record;
};

std::filesystem::path freshFolder(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("vorn-logger-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST_F(LoggerTest, EntryFormat) {
    logger.log(vorn::logging::Info, "AppMainFrame::saveSetup: ", String(u"/setups/car1 \u00E9\u4E2D"), " ", 42);
    ASSERT_EQ(record.entries.size(), 1u);
    const std::regex format(
        R"(^0000000 < (Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} \d\d \d\d:\d\d:\d\d \d{4} - \d{7,} > ~ <Info> :)"
        R"(AppMainFrame::saveSetup: /setups/car1 \xE9\? 42$)");
    EXPECT_TRUE(std::regex_match(record.entries[0], format)) << record.entries[0];
}

TEST_F(LoggerTest, LevelWordsAndNumbering) {
    const struct {
        int level;
        const char* word;
    } cases[] = {{1, "<Error>"}, {2, "<Warning>"}, {3, "<Info>"}, {4, "<Debug>"}, {9, "<>"}};
    for (const auto& c : cases) {
        logger.log(c.level, "x");
    }
    ASSERT_EQ(record.entries.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(record.entries[i].starts_with("000000" + std::to_string(i) + " < ")) << record.entries[i];
        EXPECT_NE(record.entries[i].find(std::string(cases[i].word) + " :x"), std::string::npos) << record.entries[i];
    }
}

TEST_F(LoggerTest, FlushLevel) {
    logger.setFlushLevel(vorn::logging::Error);
    logger.log(vorn::logging::Info, "info");
    EXPECT_EQ(record.flushes, 0);
    logger.log(vorn::logging::Error, "error");
    EXPECT_EQ(record.flushes, 1);
    logger.setFlushLevel(vorn::logging::Debug);
    logger.log(vorn::logging::Debug, "debug");
    EXPECT_EQ(record.flushes, 2);
}

TEST(LoggerReentry, NestedEntryOnOneThreadIsRefusedAndTheLoggerRecovers) {
    // A policy that logs while an entry is being written: the inner writer
    // must fail fast instead of deadlocking.
    class ReentrantPolicy : public vorn::logging::LoggerPolicy {
    public:
        Logger* logger = nullptr;
        bool reenter = true;
        std::vector<std::string> entries;
        void write(const std::string& entry) override {
            if (reenter) {
                logger->log(vorn::logging::Info, "again");
            }
            entries.push_back(entry);
        }
        void flush() override {}
    };
    auto owned = std::make_unique<ReentrantPolicy>();
    ReentrantPolicy& policy = *owned;
    Logger logger(std::move(owned));
    policy.logger = &logger;

    EXPECT_THROW(logger.log(vorn::logging::Info, "first"), std::system_error);
    policy.reenter = false;
    logger.log(vorn::logging::Info, "second");
    ASSERT_EQ(policy.entries.size(), 1u);
    EXPECT_TRUE(policy.entries[0].starts_with("0000001 < ")) << policy.entries[0];
    EXPECT_TRUE(policy.entries[0].ends_with("<Info> :second")) << policy.entries[0];
}

TEST_F(LoggerTest, EntriesFromManyThreadsNeverInterleave) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 200; ++i) {
                logger.log(vorn::logging::Info, "thread ", t, " entry ", i);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_EQ(record.entries.size(), 1600u);
    for (std::size_t i = 0; i < record.entries.size(); ++i) {
        EXPECT_EQ(std::stoul(record.entries[i].substr(0, 7)), i);
        EXPECT_NE(record.entries[i].find(":thread "), std::string::npos);
    }
}

TEST(LoggerWithoutPolicy, WritesNothing) {
    Logger logger(nullptr);
    logger.log(vorn::logging::Error, "x");
    logger.flush();
    SUCCEED();
}

TEST(FileLoggerPolicy, WritesCrLfAndKeepsTheCap) {
    const auto folder = freshFolder("cap");
    const auto path = folder / "run.log";
    {
        vorn::logging::FileLoggerPolicy policy(path);
        const std::string big(vorn::logging::FileLoggerPolicy::defaultByteLimit - 5, 'a');
        policy.write("first");
        policy.write(big);  // crosses the cap: still written whole
        policy.write("x");  // dropped
        policy.flush();
    }
    const std::string text = readFile(path);
    EXPECT_TRUE(text.starts_with("first\r\n"));
    EXPECT_EQ(text.size(), 7 + (vorn::logging::FileLoggerPolicy::defaultByteLimit - 5) + 2);
    EXPECT_TRUE(text.ends_with("a\r\n"));
    std::filesystem::remove_all(folder);
}

TEST(FileLoggerPolicy, TruncatesAnExistingFile) {
    const auto folder = freshFolder("truncate");
    const auto path = folder / "run.log";
    std::ofstream(path) << "old contents";
    {
        vorn::logging::FileLoggerPolicy policy(path);
        policy.write("new");
    }
    EXPECT_EQ(readFile(path), "new\r\n");
    std::filesystem::remove_all(folder);
}

TEST(FileLoggerPolicy, UnopenableFileThrows) {
    try {
        vorn::logging::FileLoggerPolicy policy("/nonexistent-folder/x/run.log");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to open log file stream");
    }
}

TEST(RunLog, FileNamedByUtcStartTime) {
    EXPECT_EQ(vorn::logging::runLogFileName(1704186307, 42), "20240102T090507-42.log");

    const auto folder = freshFolder("run");
    const auto path = vorn::logging::startRunLog(folder / "log");
    EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex(R"(\d{8}T\d{6}-\d{1,4}\.log)")));
    ASSERT_TRUE(Logger::exists());
    EXPECT_EQ(Logger::instance()->flushLevel(), vorn::logging::Error);
    vorn::Exception(String("Bad value"));  // errors are flushed at once
    EXPECT_TRUE(readFile(path).ends_with("<Error> :vorn::Exception: Bad value\r\n"));
    Logger::install(nullptr);
    EXPECT_FALSE(Logger::exists());
    std::filesystem::remove_all(folder);
}
