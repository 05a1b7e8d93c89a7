#include "vorn/gui/wx/core/vorn_gui_wx_windowtree.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace vorn::gui::wx {
namespace {

wxDEFINE_EVENT(EVT_TREE_TEST, wxCommandEvent);

// frame > (child > (grand1, grand2), leaf); every window records the event.
class WxWindowTree : public ::testing::Test {
protected:
    WxWindowTree() {
        for (wxWindow* window : std::initializer_list<wxWindow*>{frame_, child_, grand1_, grand2_, leaf_}) {
            window->Bind(EVT_TREE_TEST, [this, window](wxCommandEvent& event) {
                seen_.push_back(window->GetName().utf8_string());
                if (skip_) {
                    event.Skip();
                }
                if (window == grand1_ && destroyGrand2_) {
                    grand2_->Destroy();
                }
            });
        }
    }
    ~WxWindowTree() override { frame_->Destroy(); }

    wxFrame* frame_ =
        new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame");
    wxPanel* child_ = new wxPanel(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "child");
    wxPanel* grand1_ = new wxPanel(child_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "grand1");
    wxPanel* grand2_ = new wxPanel(child_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "grand2");
    wxPanel* leaf_ = new wxPanel(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "leaf");
    std::vector<std::string> seen_;
    bool skip_ = false;
    bool destroyGrand2_ = false;
};

// A command event would climb to the parents: each window still sees it
// once, whether its handler lets it go on or keeps it.
TEST_F(WxWindowTree, ChildrenFirstEachWindowOnce) {
    for (const bool skip : {true, false}) {
        seen_.clear();
        skip_ = skip;
        wxCommandEvent event(EVT_TREE_TEST);
        ASSERT_TRUE(event.ShouldPropagate());
        sendEventToWindowTree(*frame_, event);
        EXPECT_EQ(seen_, (std::vector<std::string>{"grand1", "grand2", "child", "leaf", "frame"})) << "skip " << skip;
    }
}

TEST_F(WxWindowTree, AWindowDestroyedBeforeItsTurnIsSkipped) {
    destroyGrand2_ = true;
    wxCommandEvent event(EVT_TREE_TEST);
    sendEventToWindowTree(*frame_, event);
    EXPECT_EQ(seen_, (std::vector<std::string>{"grand1", "child", "leaf", "frame"}));
}

TEST_F(WxWindowTree, ASubtreeIsWalkedAlone) {
    wxCommandEvent event(EVT_TREE_TEST);
    sendEventToWindowTree(*child_, event);
    EXPECT_EQ(seen_, (std::vector<std::string>{"grand1", "grand2", "child"}));
}

}  // namespace
}  // namespace vorn::gui::wx
