#include "vorn/gui/wx/core/vorn_gui_wx_ownedwindowref.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace vorn::gui::wx {
namespace {

class WxOwnedWindowRef : public ::testing::Test {
protected:
    void TearDown() override { frame_->Destroy(); }

    // Child windows are destroyed at once, so the frame's children show what is left.
    size_t children() const { return frame_->GetChildren().GetCount(); }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "owned");
};

TEST_F(WxOwnedWindowRef, DestroysTheWindowItHolds) {
    {
        OwnedWindowRef<wxPanel> ref(new wxPanel(frame_));
        EXPECT_EQ(children(), 1u);
    }
    EXPECT_EQ(children(), 0u);

    OwnedWindowRef<wxPanel> ref(new wxPanel(frame_));
    wxPanel* first = ref.get();
    ref.reset(first);
    EXPECT_EQ(ref.get(), first);
    EXPECT_EQ(children(), 1u);

    auto* second = new wxPanel(frame_);
    ref.reset(second);
    EXPECT_EQ(ref.get(), second);
    EXPECT_EQ(children(), 1u);
    EXPECT_EQ(frame_->GetChildren().GetFirst()->GetData(), second);

    ref.reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(children(), 0u);
}

TEST_F(WxOwnedWindowRef, ReleaseHandsTheWindowOver) {
    auto* panel = new wxPanel(frame_);
    {
        OwnedWindowRef<wxPanel> ref(panel);
        EXPECT_EQ(ref.release(), panel);
        EXPECT_EQ(ref.get(), nullptr);
    }
    EXPECT_EQ(children(), 1u);
}

TEST_F(WxOwnedWindowRef, AWindowDestroyedElsewhereIsForgotten) {
    OwnedWindowRef<wxPanel> ref(new wxPanel(frame_));
    frame_->DestroyChildren();
    EXPECT_FALSE(ref);
    ref.reset(new wxPanel(frame_));
    EXPECT_EQ(children(), 1u);
}

}  // namespace
}  // namespace vorn::gui::wx
