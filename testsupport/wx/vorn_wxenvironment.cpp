// The global environment of the GUI test programs: the toolkit runs, with
// the test application, from before the first test to after the last.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/app/vorn_settings.h"
#include "vorn/base/vorn_uuid.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/system/vorn_file.h"

namespace vorn::testing {

namespace {

// The version a test program runs as; no maker is named, so nothing is
// recorded unless a test names one.
const char* const testVersion = "2.3.17.512";

class TestApp : public gui::wx::App {
public:
    TestApp() : App(testVersion) {
        // The test main points HOME into the program's private folder.
        settings_.setPath(joinPath(String::fromUtf8(std::getenv("HOME")), "test-settings.xml"));
    }
    bool OnInit() override { return true; }
    Settings& settings() override { return settings_; }
    String makeTempFileName(const String& prefix) override {
        return joinPath(tempPath(), prefix + "-" + Uuid(1).toString() + ".tmp");
    }
    using App::DeletePendingObjects;

private:
    Settings settings_;
};

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        prepareToolkitForTests();
        wxApp::SetInstance(new TestApp);
        static char programName[] = "vorn-gui-test";
        static char* argv[] = {programName, nullptr};
        int argc = 1;
        ASSERT_TRUE(wxEntryStart(argc, argv));
        // The App made its log target the process log, so the toolkit's
        // errors never open a dialog.
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }

    void TearDown() override {
        const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : windows) {
            window->Destroy();
        }
        wxTheApp->ProcessPendingEvents();
        static_cast<TestApp*>(wxTheApp)->DeletePendingObjects();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace

}  // namespace vorn::testing
