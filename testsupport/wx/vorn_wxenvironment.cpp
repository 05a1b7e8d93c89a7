// The global environment of the GUI test programs: the toolkit runs, with
// the test application, from before the first test to after the last.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

namespace vorn::testing {

namespace {

class TestApp : public gui::wx::App {
public:
    bool OnInit() override { return true; }
    using App::DeletePendingObjects;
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
        ASSERT_TRUE(wxTheApp->CallOnInit());
        // Errors go to stderr, never into a dialog.
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }

    void TearDown() override {
        const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : windows) {
            window->Destroy();
        }
        wxTheApp->ProcessPendingEvents();
        static_cast<TestApp*>(wxTheApp)->DeletePendingObjects();
        wxTheApp->OnExit();
        delete wxLog::SetActiveTarget(nullptr);
        wxEntryCleanup();
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace

}  // namespace vorn::testing
