#include "vorn/gui/wx/knobs/vorn_gui_wx_knob.h"

#include "vorn_gui_wx_knobstesting.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace vorn::gui::wx {
namespace {

class WxKnob : public testing::KnobsTest {
protected:
    WxKnob() : knob_(add(new Knob(frame_))) {
        knob_->SetMinSize(wxSize(48, 48));
        frame_->Layout();
        testing::record(knob_->valueChanged, changed_);
        knob_->dragStarted.connect([this] { ++started_; });
        knob_->dragEnded.connect([this] { ++ended_; });
    }

    void mouse(wxEventType type, int y, bool control = false) {
        testing::sendMouse(*knob_, type, 20, y, false, control);
    }

    void drag(int fromY, int toY, bool control = false) {
        mouse(wxEVT_LEFT_DOWN, fromY, control);
        mouse(wxEVT_MOTION, toY, control);
        mouse(wxEVT_LEFT_UP, fromY, control);
    }

    Knob* knob_;
    std::vector<double> changed_;
    int started_ = 0;
    int ended_ = 0;
};

TEST_F(WxKnob, ValuesMapThroughOffsetAndScaleAndClamp) {
    struct Case {
        double set;
        double position;
        double value;
        std::vector<double> changed;
    };
    // Offset 10, scale 100.
    const Case cases[] = {
        {60.0, 0.5, 60.0, {60.0}},
        {110.0, 1.0, 110.0, {110.0}},
        {500.0, 1.0, 110.0, {110.0}},
        {-3.0, 0.0, 10.0, {}},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, 10.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        changed_.clear();
        knob_->setPosition(0.0);
        knob_->setOffset(10.0);
        knob_->setScale(100.0);
        changed_.clear();
        knob_->setValue(c.set);
        EXPECT_DOUBLE_EQ(knob_->position(), c.position);
        EXPECT_DOUBLE_EQ(knob_->value(), c.value);
        EXPECT_EQ(changed_, c.changed);
    }
    knob_->setScale(0.0);
    EXPECT_EQ(knob_->scale(), 100.0);
}

TEST_F(WxKnob, BlockedNotificationsNestAndNeverGoBelowZero) {
    EXPECT_EQ(knob_->blockNotifications(true), 1);
    EXPECT_EQ(knob_->blockNotifications(true), 2);
    EXPECT_EQ(knob_->blockNotifications(false), 1);
    knob_->setPosition(0.5);
    EXPECT_TRUE(changed_.empty());
    EXPECT_EQ(knob_->blockNotifications(false), 0);
    EXPECT_EQ(knob_->blockNotifications(false), 0);
    knob_->setPosition(0.25);
    EXPECT_EQ(changed_, std::vector<double>{0.25});
}

TEST_F(WxKnob, TheBuddyAlwaysHearsTheValueOnceMore) {
    struct Case {
        double set;
        bool blocked;
        std::vector<double> changed;
    };
    // The knob sits at 0.5.
    const Case cases[] = {
        {0.5, false, {0.5}},
        {0.75, false, {0.75, 0.75}},
        {0.75, true, {0.75}},
        {2.0, false, {1.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        knob_->setPosition(0.5);
        changed_.clear();
        if (c.blocked) {
            knob_->blockNotifications(true);
        }
        knob_->setBuddyValue(c.set);
        if (c.blocked) {
            knob_->blockNotifications(false);
        }
        EXPECT_EQ(changed_, c.changed);
    }
    knob_->setOffset(-1.0);
    knob_->setScale(4.0);
    const BuddyTraits traits = knob_->traits();
    EXPECT_EQ(traits.minimum, -1.0);
    EXPECT_EQ(traits.maximum, 3.0);
    EXPECT_EQ(traits.step, 1.0 / 256.0);
}

TEST_F(WxKnob, DraggingUpTurnsTheValueUp) {
    struct Case {
        double from;
        int dy;
        bool fine;
        double to;
    };
    const Case cases[] = {
        {0.0, -256, false, 1.0},
        {0.0, -256, true, 0.1},
        {0.5, 64, false, 0.25},
        {0.5, -1000, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        knob_->setPosition(c.from);
        started_ = ended_ = 0;
        drag(300, 300 + c.dy, c.fine);
        EXPECT_DOUBLE_EQ(knob_->position(), c.to);
        EXPECT_EQ(started_, 1);
        EXPECT_EQ(ended_, 1);
        EXPECT_FALSE(knob_->dragging());
        EXPECT_FALSE(knob_->HasCapture());
    }
}

TEST_F(WxKnob, MouseEventsOutsideADragOnlyChangeHoverAndReportDoubleClicks) {
    struct Case {
        wxEventType type;
        bool hovered;
        bool skipped;
        std::vector<int> doubleClicked;
    };
    const Case cases[] = {
        {wxEVT_RIGHT_DOWN, false, true, {}},
        {wxEVT_MOUSEWHEEL, true, false, {}},
        {wxEVT_MOTION, true, false, {}},
        {wxEVT_LEFT_DCLICK, true, false, {wxMOUSE_BTN_LEFT}},
        {wxEVT_RIGHT_DCLICK, true, false, {wxMOUSE_BTN_RIGHT}},
        {wxEVT_LEAVE_WINDOW, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* knob = add(new Knob(frame_));
        std::vector<int> doubleClicked;
        testing::record(knob->doubleClicked, doubleClicked);
        wxMouseEvent event(c.type);
        event.SetEventObject(knob);
        knob->HandleWindowEvent(event);
        EXPECT_EQ(knob->hovered(), c.hovered);
        EXPECT_EQ(event.GetSkipped(), c.skipped);
        EXPECT_EQ(doubleClicked, c.doubleClicked);
        EXPECT_FALSE(knob->dragging());
        EXPECT_EQ(knob->position(), 0.0);
    }
}

TEST_F(WxKnob, RightClicksPassAndCaptureLossEndsTheDrag) {
    mouse(wxEVT_RIGHT_DOWN, 10);
    mouse(wxEVT_RIGHT_UP, 10);
    EXPECT_FALSE(knob_->hovered());
    EXPECT_FALSE(knob_->dragging());
    EXPECT_TRUE(changed_.empty());

    mouse(wxEVT_LEFT_DOWN, 10);
    ASSERT_TRUE(knob_->dragging());
    wxMouseCaptureLostEvent lost(knob_->GetId());
    lost.SetEventObject(knob_);
    knob_->ReleaseMouse();
    knob_->HandleWindowEvent(lost);
    EXPECT_FALSE(knob_->dragging());
    EXPECT_TRUE(knob_->hovered());
    EXPECT_EQ(ended_, 1);
    mouse(wxEVT_LEAVE_WINDOW, 10);
    EXPECT_FALSE(knob_->hovered());
}

TEST_F(WxKnob, ASlotMayDestroyTheKnobMidDrag) {
    knob_->valueChanged.connect([this] { knob_->Destroy(); });
    mouse(wxEVT_LEFT_DOWN, 100);
    mouse(wxEVT_MOTION, 50);
    EXPECT_EQ(ended_, 1) << "the drag ends before the window goes";
}

// The colour of the 48 x 48 knob's pixel at angle (from straight down,
// clockwise) on the arcs' centre line.
class WxKnobDrawing : public WxKnob {
protected:
    wxImage render(double position) {
        knob_->setPosition(position);
        wxBitmap bitmap(48, 48, 24);
        static_cast<gfx::SimpleKnobRenderer*>(knob_->renderer())->draw(bitmap);
        return bitmap.ConvertToImage();
    }

    static bool isRed(const wxImage& image, double degrees) {
        const double angle = degrees * std::numbers::pi / 180.0;
        const double radius = 23.0 * 0.75;
        const int x = static_cast<int>(std::lround(24.0 - radius * std::sin(angle)));
        const int y = static_cast<int>(std::lround(24.0 + radius * std::cos(angle)));
        return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 100;
    }
};

TEST_F(WxKnobDrawing, TheValueArcRunsFromTheStartToThePosition) {
    struct Case {
        double position;
        std::vector<double> red;
        std::vector<double> notRed;
    };
    const Case cases[] = {
        {0.0, {}, {45.0, 180.0, 315.0}},
        {0.5, {45.0, 120.0, 170.0}, {200.0, 300.0}},
        // Beyond half a turn the arc passes the top in two pieces.
        {1.0, {45.0, 180.0, 270.0, 320.0}, {0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const wxImage image = render(c.position);
        for (const double angle : c.red) {
            EXPECT_TRUE(isRed(image, angle)) << angle;
        }
        for (const double angle : c.notRed) {
            EXPECT_FALSE(isRed(image, angle)) << angle;
        }
    }
}

TEST_F(WxKnobDrawing, ATinyBitmapShowsOnlyTheBackground) {
    knob_->SetBackgroundColour(*wxBLUE);
    knob_->setPosition(1.0);
    wxBitmap bitmap(2, 2, 24);
    static_cast<gfx::SimpleKnobRenderer*>(knob_->renderer())->draw(bitmap);
    const wxImage image = bitmap.ConvertToImage();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wxColour(image.GetRed(i % 2, i / 2), image.GetGreen(i % 2, i / 2), image.GetBlue(i % 2, i / 2)),
                  *wxBLUE);
    }
}

}  // namespace
}  // namespace vorn::gui::wx
