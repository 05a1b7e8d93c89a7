#include "vorn/gui/wx/knobs/vorn_gui_wx_dragvaluecontroller.h"

#include "vorn/gui/wx/knobs/vorn_gui_wx_buddyable.h"

#include "vorn_gui_wx_knobstesting.h"

#include <wx/app.h>

#include <cmath>
#include <limits>

namespace vorn::gui::wx {
namespace {

// A window with a plain value, range 0..100 in steps of 0.5 unless told.
class ValueWindow : public wxWindow, public Buddyable {
public:
    explicit ValueWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}

    double buddyValue() const override { return value; }
    void setBuddyValue(double next) override {
        value = next;
        ++sets;
    }
    BuddyTraits buddyTraits() const override { return {0.0, 100.0, 0.5}; }

    double value = 3.0;
    int sets = 0;
};

class WxDragValueController : public testing::KnobsTest {
protected:
    WxDragValueController()
        : label_(add(new wxWindow(frame_, wxID_ANY, wxDefaultPosition, wxSize(60, 20)))),
          buddy_(add(new ValueWindow(frame_))), controller_(attachDragValueController(label_, buddy_)) {
        startConnection_ = DragValueController::dragStarted().connect([this] { ++started_; });
        finishConnection_ = DragValueController::dragFinished().connect([this] { ++finished_; });
    }
    ~WxDragValueController() override {
        startConnection_.disconnect();
        finishConnection_.disconnect();
    }

    void mouse(wxEventType type, int y, bool shift = false, bool control = false) {
        testing::sendMouse(*label_, type, 5, y, shift, control);
    }

    wxWindow* label_;
    ValueWindow* buddy_;
    DragValueController* controller_;
    SlotConnection startConnection_;
    SlotConnection finishConnection_;
    int started_ = 0;
    int finished_ = 0;
};

TEST_F(WxDragValueController, MotionMapsToStepsWithModifiersAndClamps) {
    struct Case {
        double from;
        int dy;
        bool shift;
        bool control;
        double to;
    };
    const Case cases[] = {
        {3.0, -10, false, false, 8.0}, {3.0, -10, true, false, 53.0},
        {3.0, -10, false, true, 3.5},  {3.0, -10, true, true, 100.0},
        {3.0, 10, false, false, 0.0},  {std::numeric_limits<double>::quiet_NaN(), -4, false, false, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        buddy_->value = c.from;
        mouse(wxEVT_LEFT_DOWN, 10);
        mouse(wxEVT_MOTION, 10 + c.dy, c.shift, c.control);
        mouse(wxEVT_LEFT_UP, 10);
        EXPECT_DOUBLE_EQ(buddy_->value, c.to);
    }
    EXPECT_EQ(started_, 6);
    EXPECT_EQ(finished_, 6);
}

TEST_F(WxDragValueController, AValueAtItsBoundIsNotSetAgain) {
    buddy_->value = 100.0;
    mouse(wxEVT_LEFT_DOWN, 10);
    mouse(wxEVT_MOTION, 0);
    mouse(wxEVT_MOTION, 10);
    EXPECT_EQ(buddy_->sets, 0);
    mouse(wxEVT_LEFT_UP, 10);
}

TEST_F(WxDragValueController, CaptureLossEndsTheDrag) {
    mouse(wxEVT_LEFT_DOWN, 10);
    ASSERT_TRUE(controller_->dragging());
    EXPECT_TRUE(label_->HasCapture());
    label_->ReleaseMouse();
    wxMouseCaptureLostEvent lost(label_->GetId());
    lost.SetEventObject(label_);
    label_->HandleWindowEvent(lost);
    EXPECT_FALSE(controller_->dragging());
    EXPECT_EQ(finished_, 1);
}

TEST_F(WxDragValueController, AGoneOrDisabledBuddyStartsNoDrag) {
    buddy_->Disable();
    mouse(wxEVT_LEFT_DOWN, 10);
    EXPECT_FALSE(controller_->dragging());
    buddy_->Enable();

    mouse(wxEVT_LEFT_DOWN, 10);
    buddy_->Destroy();
    mouse(wxEVT_MOTION, 0);
    mouse(wxEVT_LEFT_UP, 10);
    EXPECT_FALSE(controller_->dragging());
    EXPECT_FALSE(label_->HasCapture()) << "the release still ends the drag";
    mouse(wxEVT_LEFT_DOWN, 10);
    EXPECT_FALSE(controller_->dragging());
    EXPECT_EQ(started_, 1);
    EXPECT_EQ(finished_, 1);
}

TEST_F(WxDragValueController, OnlyBuddyableWindowsGetAController) {
    EXPECT_EQ(attachDragValueController(label_, label_), nullptr);
}

TEST_F(WxDragValueController, TheControllerGoesWithItsTarget) {
    mouse(wxEVT_LEFT_DOWN, 10);
    label_->Destroy();
    EXPECT_EQ(finished_, 1);
    wxTheApp->ProcessIdle();
}

}  // namespace
}  // namespace vorn::gui::wx
