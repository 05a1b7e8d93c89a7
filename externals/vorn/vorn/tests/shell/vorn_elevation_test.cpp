#include "vorn/shell/vorn_elevation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include "vorn/system/vorn_filehandle.h"

using namespace vorn;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A stand-in for the authorisation agent, first in PATH, that records its
// working folder and arguments.
class ElevatedStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "agent");
        const fs::path agent = folder_ / "agent" / "pkexec";
        std::ofstream(agent) << "#!/bin/sh\n{ pwd -P; for a in \"$@\"; do printf '<%s>' \"$a\"; done; } > '"
                             << record_.string() << ".part' && mv '" << record_.string() << ".part' '"
                             << record_.string() << "'\n";
        fs::permissions(agent, fs::perms::owner_all);
        savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", ((folder_ / "agent").string() + ":" + savedPath_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        fs::remove_all(folder_);
    }

    // What the agent recorded, once it has; empty when it did not run.
    std::string takeRecord() const {
        for (int i = 0; i < 500 && !fs::exists(record_); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        std::ifstream in(record_);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(record_);
        return text;
    }

    const fs::path folder_ = fs::temp_directory_path() / ("vorn_elevation_" + std::to_string(::getpid()));
    const fs::path record_ = folder_ / "record";
    std::string savedPath_;
};

}  // namespace

TEST_F(ElevatedStartTest, ParametersSplitLikeAShellCommandLine) {
    const std::string program = (fs::canonical(folder_) / "tool").string();
    const std::string started = fs::canonical(folder_).string() + "\n<" + program + ">";
    struct Case {
        const char* parameters;
        const char* arguments;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"one", "<one>"},
        {"a \"b c\" 'd e' f\\ g", "<a><b c><d e><f g>"},
        {"x #comment", "<x>"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(runElevated(String::fromUtf8(program), c.parameters)) << c.parameters;
        EXPECT_EQ(takeRecord(), started + c.arguments) << c.parameters;
    }
}

TEST_F(ElevatedStartTest, BadStartsAreRefused) {
    // Parameters that do not parse as a command line, and a program whose folder is missing.
    const std::pair<const char*, const char*> cases[] = {
        {"tool", "\"unbalanced"},
        {"tool", "'open"},
        {"tool", "ends in \\"},
        {"missing/tool", "one"},
    };
    for (const auto& [program, parameters] : cases) {
        EXPECT_FALSE(runElevated(fromFsPath(folder_ / program), parameters)) << parameters;
    }
}
