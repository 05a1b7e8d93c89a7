#include "vorn/gui/wx/controls/vorn_gui_wx_bitmapbutton.h"

#include <vector>

#include "vorn_gui_wx_controlstest.h"

namespace vorn::gui::wx {
namespace {

using namespace controlstest;

Icon solidIcon(const wxColour& colour) {
    return Icon(solidBitmap(wxSize(16, 16), colour));
}

wxColour centreOf(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? pixel(bitmap.ConvertToImage(), {8, 8}) : wxColour();
}

void sendButtonEvent(wxWindow* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

class WxBitmapButton : public ControlsFrame {
protected:
    WxBitmapButton() {
        frame_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++frameEvents_; });
    }
    int frameEvents_ = 0;
};

TEST_F(WxBitmapButton, StateIconsAreRenderedAgainOnUpdate) {
    auto* button = new BitmapButton(frame_, solidIcon(*wxRED));
    button->setHoverIcon(solidIcon(*wxGREEN));
    button->setPressedIcon(solidIcon(*wxBLUE));
    button->SetBitmapCurrent(wxBitmap());
    button->SetBitmapPressed(wxBitmap());
    button->updateBitmaps();
    EXPECT_EQ(centreOf(button->GetBitmapLabel()), *wxRED);
    EXPECT_EQ(centreOf(button->GetBitmapCurrent()), *wxGREEN);
    EXPECT_EQ(centreOf(button->GetBitmapPressed()), *wxBLUE);
    EXPECT_EQ(button->GetName(), "button");
}

TEST_F(WxBitmapButton, ClicksGoToTheSlotOrTravelOn) {
    auto* button = new BitmapButton(frame_, solidIcon(*wxRED));
    sendButtonEvent(button);
    EXPECT_EQ(frameEvents_, 1);
    int clicks = 0;
    button->clicked.connect([&] { ++clicks; });
    sendButtonEvent(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(frameEvents_, 1);
}

TEST_F(WxBitmapButton, ToggleStepsThroughItsStatesAndWrapsAround) {
    auto* button = new BitmapToggleButton(frame_);
    EXPECT_EQ(button->value(), -1) << "no states";
    sendButtonEvent(button);
    EXPECT_EQ(frameEvents_, 1) << "without states a click only travels on";
    const wxColour colours[] = {*wxRED, *wxGREEN, *wxBLUE};
    for (int value = 0; value < 3; ++value) {
        button->addState(value * 10, solidIcon(colours[value]));
    }
    std::vector<std::string> seen;
    button->stateChanged.connect([&](int value) { seen.push_back("state " + std::to_string(value)); });
    button->setValue(20);
    button->setValue(7);
    EXPECT_EQ(button->value(), 20) << "an unknown value changes nothing";
    EXPECT_TRUE(seen.empty()) << "setValue emits nothing";

    sendButtonEvent(button);
    EXPECT_EQ(button->value(), 0);
    EXPECT_EQ(centreOf(button->GetBitmapLabel()), *wxRED);
    EXPECT_EQ(frameEvents_, 2) << "nobody on clicked";
    button->clicked.connect([&] { seen.push_back("clicked"); });
    sendButtonEvent(button);
    EXPECT_EQ(seen, (std::vector<std::string>{"state 0", "state 10", "clicked"}));
    EXPECT_EQ(frameEvents_, 2);
}

TEST_F(WxBitmapButton, ToggleStatesWithoutHoverIconsShowTheIconOnABox) {
    auto* button = new BitmapToggleButton(frame_);
    // A red dot in a clear square.
    wxImage dot(16, 16);
    dot.SetRGB(wxRect(0, 0, 16, 16), 255, 0, 0);
    dot.InitAlpha();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            dot.SetAlpha(x, y, wxRect(6, 6, 4, 4).Contains(x, y) ? 255 : 0);
        }
    }
    button->addState(1, Icon(wxBitmap(dot)), Icon(), solidIcon(*wxBLUE));
    const wxImage hover = button->GetBitmapCurrent().ConvertToImage();
    EXPECT_EQ(pixel(hover, {0, 0}), wxColour(0x33, 0x5E, 0xA8)) << "the outline";
    EXPECT_EQ(pixel(hover, {3, 3}), wxColour(0xE2, 0xE5, 0xEE)) << "the fill";
    EXPECT_EQ(pixel(hover, {8, 8}), *wxRED) << "the icon";
    EXPECT_EQ(centreOf(button->GetBitmapPressed()), *wxBLUE);
}

TEST_F(WxBitmapButton, MomentaryReportsPressAndReleaseOnce) {
    auto* button = new MomentaryBitmapButton(frame_, solidIcon(*wxRED));
    std::vector<bool> seen;
    button->pressedChanged.connect([&](bool pressed) { seen.push_back(pressed); });
    for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_UP}) {
        sendMouse(button, type, wxPoint(2, 2));
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vorn::gui::wx
