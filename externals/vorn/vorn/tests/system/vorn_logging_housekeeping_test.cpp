#include "vorn/system/vorn_logging_housekeeping.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/system/vorn_filehandle.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// Keeps the entries the Logger hands over.
class CapturePolicy : public logging::LoggerPolicy {
public:
    explicit CapturePolicy(std::vector<std::string>& entries) : entries_(entries) {}
    void write(const std::string& entry) override { entries_.push_back(entry); }
    void flush() override {}

private:
    std::vector<std::string>& entries_;
};

class LogHousekeepingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorn_logs_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "sub");
        logging::Logger::install(std::make_unique<logging::Logger>(std::make_unique<CapturePolicy>(entries_)));
    }
    void TearDown() override {
        logging::Logger::install(nullptr);
        fs::remove_all(folder_);
    }

    fs::path make(const char* name, std::uint64_t size, std::int64_t ageSeconds) const {
        const fs::path file = folder_ / name;
        std::ofstream(file).close();
        fs::resize_file(file, size);
        timespec times[2];
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= ageSeconds;
        times[1] = times[0];
        ::utimensat(AT_FDCWD, file.c_str(), times, 0);
        return file;
    }
    bool logged(const std::string& text) const {
        for (const std::string& entry : entries_) {
            if (entry.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> entries_;
    fs::path folder_;
};

constexpr std::int64_t day = 86400;

}  // namespace

TEST_F(LogHousekeepingTest, AgeAndSizeRules) {
    const auto recent = make("recent.log", 10, 14 * day + 23 * 3600);
    const auto old = make("old.log", 10, 15 * day);
    const auto large = make("large.log", 5 * 1024 * 1024, 0);
    const auto limit = make("limit.log", 4 * 1024 * 1024, 0);
    const auto other = make("old.txt", 10, 30 * day);
    const auto nested = make("sub/old.log", 10, 30 * day);
    logging::DeleteOldLogFiles(fromFsPath(folder_));
    EXPECT_TRUE(fs::exists(recent));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_FALSE(fs::exists(large));
    EXPECT_TRUE(fs::exists(limit));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_TRUE(logged("<Info> :Delete log file: " + old.string()));
    EXPECT_TRUE(logged("<Info> :Delete large log file: " + large.string()));
    EXPECT_TRUE(logged("<Info> :Deleting old log files..."));
    EXPECT_TRUE(logged("<Info> :done."));
}

TEST_F(LogHousekeepingTest, MissingFolderIsLogged) {
    logging::DeleteOldLogFiles(fromFsPath(folder_ / "missing"));
    EXPECT_TRUE(logged("<Error> :DeleteOldLogFiles: Failed to get file list"));
    EXPECT_TRUE(logged("done."));
}

TEST(ToolkitLogLevels, MappingTable) {
    const int expected[] = {logging::Error, logging::Error, logging::Warning, logging::Info, logging::Debug,
                            logging::Info,  logging::Debug, logging::Debug,   logging::Debug};
    for (std::uint32_t level = 0; level < std::size(expected); ++level) {
        EXPECT_EQ(logging::levelForToolkitLevel(level), expected[level]) << level;
    }
    EXPECT_EQ(logging::levelForToolkitLevel(100), logging::Debug);
}
