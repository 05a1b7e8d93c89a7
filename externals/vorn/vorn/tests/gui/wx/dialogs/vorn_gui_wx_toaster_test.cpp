#include "vorn/gui/wx/dialogs/vorn_gui_wx_toaster.h"

#include <gtest/gtest.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn_gui_wx_dialogtesting.h"

namespace vorn::gui::wx {
namespace {

using vorn::testing::runEventLoopUntil;

class Toasters : public testing::ShownFrameTest {
protected:
    wxFrame* owner = frame;
};

TEST_F(Toasters, ThePlacementFlagsPickTheCornerOrCentre) {
    auto* toaster = new SimpleToaster(owner);
    toaster->SetSize(wxSize(100, 40));
    toaster->show(0, 0);
    const wxRect area = owner->GetScreenRect();
    const int right = area.GetRight() - 100 - 7;
    const int bottom = area.GetBottom() - 40 - 3;
    const struct {
        int flags;
        wxPoint expected;
    } cases[] = {
        {0xA0, {right, bottom}},
        {0, {right, bottom}},
        {AbstractToaster::anchorLeft | AbstractToaster::anchorTop, {area.x + 7, area.y + 3}},
        {AbstractToaster::anchorLeft | AbstractToaster::centreHorizontally, {7 + area.x + area.width / 2 - 50, bottom}},
        {AbstractToaster::anchorTop | AbstractToaster::centreVertically, {right, 3 + area.y + area.height / 2 - 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        toaster->setPlacement(wxPoint(7, 3), c.flags);
        EXPECT_EQ(toaster->position(), c.expected);
        toaster->reposition();
        EXPECT_EQ(toaster->frame()->GetPosition(), c.expected);
    }
}

TEST_F(Toasters, TheToastStaysAtItsCornerWhileTheOwnerMovesAndGrows) {
    auto* toaster = new SimpleToaster(owner);
    toaster->setText("Update", "Version 2 is ready.");
    toaster->fit();
    toaster->show(0, 0);
    const auto cornerDistance = [&] {
        return owner->GetScreenRect().GetBottomRight() - toaster->frame()->GetRect().GetBottomRight();
    };
    const wxPoint before = cornerDistance();
    owner->Move(owner->GetPosition() + wxPoint(30, 20));
    ASSERT_TRUE(runEventLoopUntil([&] { return cornerDistance() == before; }));
    owner->SetSize(owner->GetSize() + wxSize(50, 40));
    ASSERT_TRUE(runEventLoopUntil([&] { return cornerDistance() == before && !toaster->isRepositionPending(); }));
}

TEST_F(Toasters, FadesEndShownAtTheTargetOrHidden) {
    auto* toaster = new SimpleToaster(owner);
    toaster->setText("Update", "Version 2 is ready.");
    toaster->setTranslucent();
    toaster->fit();
    toaster->show(300, AbstractToaster::fadeMode);
    EXPECT_TRUE(toaster->isAnimating());
    EXPECT_LT(toaster->currentAlpha(), 239);
    ASSERT_TRUE(runEventLoopUntil([toaster] { return !toaster->isAnimating(); }));
    EXPECT_EQ(toaster->currentAlpha(), 239);
    EXPECT_FALSE(vorn::testing::writeScreenshot(*toaster->frame(), "dialogs-toast").empty());
    toaster->close();
    EXPECT_TRUE(toaster->isAnimating());
    ASSERT_TRUE(runEventLoopUntil([toaster] { return !toaster->frame()->IsShown(); }));
    EXPECT_EQ(toaster->currentAlpha(), 0);
    // Already hidden: closing again hides at once.
    toaster->close();
    EXPECT_FALSE(toaster->isAnimating());
}

TEST_F(Toasters, AutoHideAndDestroyOnHideTakeTheToastAway) {
    auto* toaster = new SimpleToaster(owner);
    toaster->setText(String(), "Saved.");
    toaster->fit();
    toaster->setDestroyOnHide(true);
    toaster->setAutoHideDelay(100);
    wxWeakRef<wxFrame> frame = toaster->frame();
    toaster->show(60, AbstractToaster::fadeMode);
    ASSERT_TRUE(runEventLoopUntil([&frame] { return !frame; }));
}

TEST_F(Toasters, FittingMakesRoomForTextIconAndCloseButton) {
    auto* toaster = new SimpleToaster(owner);
    toaster->setText(String(), "Only a message");
    toaster->fit();
    const int margin = static_cast<int>(scaleToDpi(toaster, 5u));
    wxScreenDC dc;
    dc.SetFont(toaster->GetFont());
    const wxSize text = dc.GetMultiLineTextExtent("Only a message");
    EXPECT_EQ(toaster->GetSize(), wxSize(text.x + 2 * margin, text.y + 2 * margin));
    // With a link the toast grows by the link's height and a margin.
    bool clicked = false;
    toaster->linkClicked.connect([&clicked] { clicked = true; });
    toaster->setLink("Details");
    EXPECT_GT(toaster->GetSize().y, text.y + 3 * margin);
}

}  // namespace
}  // namespace vorn::gui::wx
