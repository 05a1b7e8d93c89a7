// The program's start and end as the designer will run them: the real
// toolkit entry makes the App before the toolkit initialises, runs the main
// loop and cleans up. Under the sanitizers this is also the check that a
// full run leaks nothing beyond the system libraries' suppressions.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/app/vorn_settings.h"
#include "vorn/gui/wx/core/vorn_gui_wx_animtimer.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_appversionkey.h"
#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_thread.h"

namespace vorn::gui::wx {
namespace {

// Where the restarted program leaves its mark; set for the restarted run only.
const char* const restartMarkerVariable = "VORN_SMOKE_RESTART_MARKER";
const char* const smokeVersion = "2.3.17.512";

std::filesystem::path screenshot;
int exitingEmitted = 0;
bool restartRequested = false;
String previousAtStart = "unset";
std::atomic<bool> workerRan{false};
std::atomic<bool> workerEnded{false};
// Held past the App, which must stop its thread before the toolkit goes.
vorn::RefCountedGuardedPtr<AnimTimer> sharedTimer;

class SmokeWorker : public Thread {
protected:
    void run() override {
        workerRan = true;
        while (isRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        workerEnded = true;
    }
};

class SmokeApp : public App {
public:
    SmokeApp() : App(smokeVersion) {
        SetVendorName("VORN");
        SetAppName("Kestal");
    }

    bool OnInit() override {
        previousAtStart = previousVersion();
        sharedTimer = AnimTimer::instance60();
        exiting.connect([] { ++exitingEmitted; });
        auto worker = std::make_unique<SmokeWorker>();
        worker->start();
        setWorkerThread(std::move(worker));
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Smoke", wxDefaultPosition, wxSize(320, 200));
        frame->SetBackgroundColour(*wxBLUE);
        frame->Show();
        CallAfter([this, frame] {
            screenshot = testing::writeScreenshot(*frame, "vorn_gui_wx_smoke");
            // Closes the frame, which ends the loop; the program starts again after the App.
            restartRequested = requestRestart();
        });
        return true;
    }

    Settings& settings() override { return settings_; }
    String makeTempFileName(const String& prefix) override { return joinPath(tempPath(), prefix + ".tmp"); }

private:
    Settings settings_;
};

}  // namespace
}  // namespace vorn::gui::wx

wxIMPLEMENT_APP_NO_MAIN(vorn::gui::wx::SmokeApp);

TEST(WxSmoke, StartsShowsAFrameAndEndsCleanly) {
    using namespace vorn::gui::wx;
    vorn::testing::prepareToolkitForTests();
    const std::filesystem::path marker = std::filesystem::path(std::getenv("TMPDIR")) / "restarted";
    ::setenv(restartMarkerVariable, marker.c_str(), 1);
    static char programName[] = "vorn-gui-smoke";
    static char filter[] = "--gtest_filter=WxSmoke.RestartedProgramLeavesItsMark";
    static char* argv[] = {programName, filter, nullptr};
    int argc = 2;
    // Posts racing the App's start and end reach no dead App. Paced, since
    // a flood that never lets the queue run empty would starve the loop.
    std::atomic<bool> stop{false};
    std::thread poster([&stop] {
        while (!stop) {
            vorn::postToMainThread([] {});
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    EXPECT_EQ(wxEntry(argc, argv), 0);
    stop = true;
    poster.join();
    ::unsetenv(restartMarkerVariable);
    EXPECT_EQ(App::instance(), nullptr);
    EXPECT_EQ(exitingEmitted, 1);
    ASSERT_FALSE(screenshot.empty());
    EXPECT_GT(std::filesystem::file_size(screenshot), 0u);

    // The worker was stopped and joined with the App.
    EXPECT_TRUE(workerRan);
    EXPECT_TRUE(workerEnded);
    ASSERT_TRUE(sharedTimer);
    EXPECT_FALSE(sharedTimer->thread().isRunning());
    sharedTimer = {};

    // A first run: nothing recorded before, this version recorded after.
    EXPECT_EQ(previousAtStart, vorn::String());
    AppVersionKey key;
    ASSERT_TRUE(key.open("VORN", "Kestal"));
    EXPECT_EQ(key.current(), vorn::String(smokeVersion));

    // The program started again, with the arguments after the first.
    ASSERT_TRUE(restartRequested);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(std::filesystem::exists(marker));
}

// Run only as the program the test above restarts.
TEST(WxSmoke, RestartedProgramLeavesItsMark) {
    const char* marker = std::getenv(vorn::gui::wx::restartMarkerVariable);
    if (marker == nullptr) {
        GTEST_SKIP() << "only run as the restarted program";
    }
    std::ofstream(marker) << "restarted\n";
}
