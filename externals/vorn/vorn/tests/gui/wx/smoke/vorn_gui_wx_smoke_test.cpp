// The program's start and end as the designer will run them: the real
// toolkit entry makes the App before the toolkit initialises, runs the main
// loop and cleans up. Under the sanitizers this is also the check that a
// full run leaks nothing beyond the system libraries' suppressions.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/signal/vorn_mainthreadqueue.h"

namespace vorn::gui::wx {
namespace {

std::filesystem::path screenshot;
int exitingEmitted = 0;

class SmokeApp : public App {
public:
    bool OnInit() override {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        exiting.connect([] { ++exitingEmitted; });
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Smoke", wxDefaultPosition, wxSize(320, 200));
        frame->SetBackgroundColour(*wxBLUE);
        frame->Show();
        CallAfter([frame] {
            screenshot = testing::writeScreenshot(*frame, "vorn_gui_wx_smoke");
            frame->Close();
        });
        return true;
    }

    int OnExit() override {
        delete wxLog::SetActiveTarget(nullptr);
        return App::OnExit();
    }
};

}  // namespace
}  // namespace vorn::gui::wx

wxIMPLEMENT_APP_NO_MAIN(vorn::gui::wx::SmokeApp);

TEST(WxSmoke, StartsShowsAFrameAndEndsCleanly) {
    vorn::testing::prepareToolkitForTests();
    static char programName[] = "vorn-gui-smoke";
    static char* argv[] = {programName, nullptr};
    int argc = 1;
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
    EXPECT_EQ(vorn::gui::wx::App::instance(), nullptr);
    EXPECT_EQ(vorn::gui::wx::exitingEmitted, 1);
    ASSERT_FALSE(vorn::gui::wx::screenshot.empty());
    EXPECT_GT(std::filesystem::file_size(vorn::gui::wx::screenshot), 0u);
}
