#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/capturelog.h"
#include "vorn/gui/wx/core/vorn_gui_wx_relaunch.h"

namespace vorn::gui::wx {
namespace {

namespace fs = std::filesystem;

TEST(QuoteArguments, ShellLikeSplittingGivesEachArgumentBack) {
    const struct {
        std::vector<String> arguments;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{"plain"}, "'plain'"},
        {{"two words", ""}, "'two words' ''"},
        {{"it's"}, "'it'\\''s'"},
        {{"\"quoted\"", "back\\slash", "$HOME", "*"}, "'\"quoted\"' 'back\\slash' '$HOME' '*'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoteArguments(c.arguments), String(c.text));
    }
}

TEST(RestartProgram, StartsTheProgramDetachedWithItsArguments) {
    const fs::path marker = fs::path(std::getenv("TMPDIR")) / "restart marker";
    restartProgram("/bin/sh", {"-c", "echo \"$0\" > \"$1\"", "started", String::fromUtf8(marker.c_str())});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string text;
    while (text != "started" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(marker);
        std::getline(in, text);
    }
    EXPECT_EQ(text, "started");
}

// It runs while the App ends, where nothing may be thrown.
TEST(RestartProgram, AFailureIsLoggedNotThrown) {
    const testsupport::CaptureLog log;
    EXPECT_NO_THROW(restartProgram("/nonexistent/kestal", {"--x"}));
    ASSERT_EQ(log.matching("Restart of /nonexistent/kestal failed: ").size(), 1u);
    EXPECT_NE(log.entries().back().find("<Error> :"), std::string::npos);
}

}  // namespace
}  // namespace vorn::gui::wx
