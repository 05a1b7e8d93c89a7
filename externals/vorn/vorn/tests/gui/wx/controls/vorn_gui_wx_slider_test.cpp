#include "vorn/gui/wx/controls/vorn_gui_wx_slider.h"

#include <vector>

#include "vorn_gui_wx_controlstest.h"

namespace vorn::gui::wx {
namespace {

using namespace controlstest;

class WxSlider : public ControlsFrame {
protected:
    WxSlider() : slider_(new Slider(frame_)) {
        slider_->valueChanged.connect([this](int value) { values_.push_back(value); });
    }

    void watchFractions() {
        slider_->fractionChanged.connect([this](double fraction) { fractions_.push_back(fraction); });
    }

    GuardedObject receiver_;
    Slider* slider_;
    std::vector<int> values_;
    std::vector<double> fractions_;
};

TEST_F(WxSlider, SetValueEmitsTheClampedPositionOnlyOnChange) {
    watchFractions();
    const struct {
        int set;
        int position;
        std::vector<int> values;
    } steps[] = {
        {100, 100, {}}, {150, 150, {150}}, {150, 150, {150}}, {500, 200, {150, 200}}, {-3, 0, {150, 200, 0}},
    };
    for (const auto& step : steps) {
        slider_->setValue(step.set);
        EXPECT_EQ(slider_->GetValue(), step.position) << step.set;
        EXPECT_EQ(slider_->value(), step.position) << step.set;
        EXPECT_EQ(values_, step.values) << step.set;
    }
    EXPECT_EQ(fractions_, (std::vector<double>{0.75, 1.0, 0.0}));
}

TEST_F(WxSlider, FractionsGoOnlyToListenersAndSetFractionIsSilent) {
    slider_->fractionChanged.connect([] {}, &receiver_);
    slider_->setValue(150);
    EXPECT_DOUBLE_EQ(slider_->fraction(), 0.75);
    slider_->setFraction(0.5);
    EXPECT_EQ(slider_->GetValue(), 100);
    EXPECT_EQ(values_, std::vector<int>{150});
    EXPECT_TRUE(fractions_.empty()) << "nobody listened";
}

TEST_F(WxSlider, UserScrollsEmitOncePerPosition) {
    watchFractions();
    const auto scroll = [this](wxEventType type, int position) {
        wxScrollEvent event(type, slider_->GetId(), position, wxHORIZONTAL);
        event.SetEventObject(slider_);
        slider_->GetEventHandler()->ProcessEvent(event);
    };
    scroll(wxEVT_SCROLL_THUMBTRACK, 120);
    scroll(wxEVT_SCROLL_THUMBTRACK, 120);
    scroll(wxEVT_SCROLL_THUMBRELEASE, 120);
    scroll(wxEVT_SCROLL_PAGEUP, 50);
    EXPECT_EQ(values_, (std::vector<int>{120, 50}));
    EXPECT_EQ(fractions_, (std::vector<double>{0.6, 0.25}));
}

using WxProgressBar = ControlsFrame;

TEST_F(WxProgressBar, StateChangesOnlyWhenDifferent) {
    auto* bar = new ProgressBar(frame_, wxID_ANY, 10);
    EXPECT_EQ(bar->state(), ProgressBar::Normal);
    EXPECT_FALSE(bar->setState(ProgressBar::Normal));
    EXPECT_TRUE(bar->setState(ProgressBar::Error));
    EXPECT_FALSE(bar->setState(ProgressBar::Error));
    EXPECT_EQ(bar->state(), ProgressBar::Error);
    EXPECT_EQ(bar->GetRange(), 10);
}

}  // namespace
}  // namespace vorn::gui::wx
