#include "vorn/gui/wx/core/vorn_gui_wx_destroylater.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/signal/vorn_messagedelegateserver.h"

namespace vorn::gui::wx {
namespace {

// A guarded panel that counts its destruction.
class CountedPanel : public wxPanel, public GuardedObject {
public:
    CountedPanel(wxWindow* parent, int* destroyed) : wxPanel(parent), destroyed_(destroyed) {}
    ~CountedPanel() override { ++*destroyed_; }

private:
    int* destroyed_;
};

class WxDestroyLater : public ::testing::Test {
protected:
    void TearDown() override { frame_->Destroy(); }

    bool runDelegates() {
        return testing::runEventLoopUntil([] { return MessageDelegateServer::instance().pendingCount() == 0; });
    }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "destroy later");
    int destroyed_ = 0;
};

TEST_F(WxDestroyLater, TheWindowLivesUntilTheDelegateRuns) {
    auto* panel = new CountedPanel(frame_, &destroyed_);
    destroyLater(panel);
    panel->SetLabel("still usable");
    EXPECT_EQ(panel->GetLabel(), "still usable");
    EXPECT_EQ(destroyed_, 0);
    ASSERT_TRUE(runDelegates());
    EXPECT_EQ(destroyed_, 1);
    EXPECT_EQ(frame_->GetChildren().GetCount(), 0u);
}

TEST_F(WxDestroyLater, AWindowDestroyedMeanwhileIsSkipped) {
    auto* panel = new CountedPanel(frame_, &destroyed_);
    destroyLater(panel);
    guardedDestroyLater(panel);
    delete panel;
    ASSERT_TRUE(runDelegates());
    EXPECT_EQ(destroyed_, 1);
}

TEST_F(WxDestroyLater, GuardedPostedTwiceDestroysOnce) {
    auto* panel = new CountedPanel(frame_, &destroyed_);
    guardedDestroyLater(panel);
    guardedDestroyLater(panel);
    EXPECT_EQ(destroyed_, 0);
    ASSERT_TRUE(runDelegates());
    EXPECT_EQ(destroyed_, 1);
}

TEST_F(WxDestroyLater, NullPostsNothing) {
    const std::size_t before = MessageDelegateServer::instance().pendingCount();
    destroyLater(nullptr);
    guardedDestroyLater(static_cast<CountedPanel*>(nullptr));
    EXPECT_EQ(MessageDelegateServer::instance().pendingCount(), before);
}

}  // namespace
}  // namespace vorn::gui::wx
