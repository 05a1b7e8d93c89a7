#include <memory>

#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_hyperlink.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_radiobutton.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_taskbutton.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn_gui_wx_controlstest.h"

namespace vorn::gui::wx {
namespace {

using namespace controlstest;

// Controls built while the dark theme is on.
class WxDarkTheme : public ControlsFrame {
protected:
    WxDarkTheme() { App::setDarkTheme(true); }
    ~WxDarkTheme() override { App::setDarkTheme(false); }
};

TEST_F(WxDarkTheme, ControlsTakeTheDarkColours) {
    auto* button = new Button(frame_, "Go");
    EXPECT_EQ(button->GetForegroundColour(), getThemeColour(18));
    EXPECT_EQ(button->GetBackgroundColour(), getThemeColour(15));

    auto* radio = new RadioButton(frame_, "Radio");
    EXPECT_EQ(radio->GetBackgroundColour(), getThemeColour(15));

    auto* link = new Hyperlink(frame_, "link");
    EXPECT_EQ(link->GetNormalColour(), wxColour(122, 192, 255));
    EXPECT_EQ(link->GetVisitedColour(), wxColour(122, 192, 255));
    EXPECT_EQ(link->GetHoverColour(), wxColour(241, 241, 241));

    TaskTextStyle style;
    style.initialise(frame_);
    EXPECT_EQ(style.headingColour, wxColour(122, 192, 255));
    EXPECT_EQ(style.textColour, getThemeColour(8));
    EXPECT_EQ(style.instructionFont.GetPointSize(), 9);
}

TEST_F(WxDarkTheme, HoverShowsTheButtonShadowAndTheFrameFollowsTheState) {
    auto* button = add(new Paintable<Button>(frame_, "Go"));
    show();
    const wxPoint inside(6, 6);
    EXPECT_EQ(pixel(button->picture(), inside), getThemeColour(15));
    EXPECT_EQ(pixel(button->picture(), {0, 6}), getThemeColour(16));
    sendMouse(button, wxEVT_ENTER_WINDOW, inside);
    EXPECT_EQ(pixel(button->picture(), inside), getThemeColour(16));
    sendMouse(button, wxEVT_LEFT_DOWN, inside);
    EXPECT_EQ(pixel(button->picture(), {0, 6}), getThemeColour(13)) << "pushed";
    sendMouse(button, wxEVT_LEFT_UP, wxPoint(-4, -4));
}

}  // namespace
}  // namespace vorn::gui::wx
