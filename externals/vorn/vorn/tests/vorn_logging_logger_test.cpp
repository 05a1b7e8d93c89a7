#include "vorn_logging_logger.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace vorn::logging;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(FileLog, StopsAfterTheEntryThatCrossesTheLimit) {
    const fs::path file = fs::temp_directory_path() / ("vorn_filelog_" + std::to_string(::getpid()) + ".log");
    {
        FileLoggerPolicy policy(file);
        const std::string entry(1000, 'x');
        // 2,092 entries of 1,002 counted bytes stay below 2 MiB; the next crosses it.
        for (int i = 0; i < 2092; ++i) {
            policy.write(entry);
        }
        policy.write(std::string(5000, 'y'));
        policy.write("dropped");
        policy.flush();
    }
    const std::string text = readAll(file);
    EXPECT_EQ(text.size(), 2092u * 1002u + 5002u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(text.find("dropped"), std::string::npos);
    fs::remove(file);
}

TEST(FileLog, ReplacesAnExistingFileAndRefusesAMissingFolder) {
    const fs::path file = fs::temp_directory_path() / ("vorn_filelog2_" + std::to_string(::getpid()) + ".log");
    std::ofstream(file) << "old contents";
    {
        FileLoggerPolicy policy(file);
        policy.write("new");
    }
    EXPECT_EQ(readAll(file), "new\r\n");
    fs::remove(file);
    EXPECT_THROW(FileLoggerPolicy(fs::path("/nonexistent/folder/x.log")), std::runtime_error);
}
