#include "vorn/gui/wx/controls/vorn_gui_wx_throbber.h"

#include <cmath>
#include <numbers>

#include "vorn/gui/wx/controls/vorn_gui_wx_slider.h"
#include "vorn_gui_wx_controlstest.h"

namespace vorn::gui::wx {
namespace {

using namespace controlstest;

TEST(WxThrobberGeometry, StrokeAndRadiusFollowTheSmallerSide) {
    const struct {
        int width;
        int height;
        ThrobberGeometry expected;
    } cases[] = {
        {16, 16, {8.0, 8.0, 1.6, 7.2}},
        {10, 10, {5.0, 5.0, 1.5, 4.25}},
        {40, 20, {20.0, 10.0, 2.0, 9.0}},
    };
    for (const auto& c : cases) {
        const ThrobberGeometry g = throbberGeometry(c.width, c.height);
        EXPECT_DOUBLE_EQ(g.centreX, c.expected.centreX) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(g.centreY, c.expected.centreY) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(g.strokeWidth, c.expected.strokeWidth) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(g.radius, c.expected.radius) << c.width << "x" << c.height;
    }
}

TEST(WxThrobberGeometry, ArcPhasesFollowTheClock) {
    constexpr double pi = std::numbers::pi;
    const ThrobberArc atZero = throbberArc(0, 1000.0, 2200.0);
    EXPECT_DOUBLE_EQ(atZero.start, 0.0);
    EXPECT_NEAR(atZero.end, (1 - std::cos(0.7 * pi)) * pi, 1e-12);
    const ThrobberArc atHalf = throbberArc(500, 1000.0, 2200.0);
    EXPECT_NEAR(atHalf.start, pi + 2 * pi * (500.0 / 2200.0), 1e-12);
    const ThrobberArc wrapped = throbberArc(1500, 1000.0, 1000.0);
    EXPECT_NEAR(wrapped.start, atHalf.start - 2 * pi * (500.0 / 2200.0) + pi, 1e-12) << "both phases wrap";
}

TEST(WxThrobberGeometry, ColourStandsOutFromTheBackground) {
    const struct {
        wxColour background;
        wxColour arc;
    } cases[] = {
        {wxColour(30, 30, 30), wxColour(142, 142, 142)},
        {wxColour(240, 240, 240), wxColour(120, 120, 120)},
        {wxColour(0, 0, 255), wxColour(127, 127, 255)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(throbberColour(c.background), c.arc) << c.background.GetAsString().utf8_string();
    }
}

class PaintableThrobber : public Throbber {
public:
    using Throbber::Throbber;

    wxImage picture() {
        wxBitmap bitmap(GetClientSize(), 24);
        paint(bitmap);
        return bitmap.ConvertToImage();
    }
};

class WxThrobber : public ControlsFrame {
protected:
    WxThrobber() : throbber_(add(new PaintableThrobber(frame_))) {
        throbber_->setSize(48);
        throbber_->SetBackgroundColour(*wxWHITE);
    }
    PaintableThrobber* throbber_;
};

TEST_F(WxThrobber, RunningConnectsToTheSharedTimerOnce) {
    const RefCountedGuardedPtr<AnimTimer> timer = AnimTimer::instance60();
    const std::size_t before = timer->tick.impl()->nodeCount();
    throbber_->setRunning(true);
    throbber_->setRunning(true);
    EXPECT_TRUE(throbber_->isConnected());
    EXPECT_EQ(timer->tick.impl()->nodeCount(), before + 1);
    throbber_->setRunning(false);
    EXPECT_FALSE(throbber_->isConnected());
    EXPECT_EQ(timer->tick.impl()->nodeCount(), before);
    throbber_->setRunning(true);
    throbber_->Destroy();
    EXPECT_EQ(timer->tick.impl()->nodeCount(), before) << "a destroyed throbber leaves the timer";
}

TEST_F(WxThrobber, DrawsTheArcInItsOwnColourOnlyWhileRunning) {
    EXPECT_EQ(throbber_->GetSize(), wxSize(48, 48));
    throbber_->SetForegroundColour(*wxRED);
    EXPECT_EQ(countPixels(throbber_->picture(), *wxWHITE), 48 * 48) << "an idle throbber is an empty square";
    throbber_->setRunning(true);
    EXPECT_GT(countPixels(throbber_->picture(), *wxRED, 8), 20) << "the colour given, not mixed with the background";
    throbber_->setRunning(false);
    EXPECT_EQ(countPixels(throbber_->picture(), *wxWHITE), 48 * 48);
}

TEST_F(WxThrobber, Screenshot) {
    throbber_->setRunning(true);
    auto* slider = add(new Slider(frame_));
    slider->setValue(150);
    auto* bar = add(new ProgressBar(frame_, wxID_ANY, 100));
    bar->SetValue(60);
    screenshot("controls-throbber-slider-progress");
}

}  // namespace
}  // namespace vorn::gui::wx
