#include "vorn/gui/wx/windows/vorn_gui_wx_frame.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_splashframe.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_windowcapture.h"
#include "vorn_gui_wx_windowstesting.h"

namespace vorn::gui::wx {
namespace {

using testing::pixel;
using vorn::testing::runEventLoopUntil;

void settle() {
    runEventLoopUntil([] { return false; }, std::chrono::milliseconds(100));
}

TEST(WxFrame, ConstructorsGiveTheirStylesNamesAndThemeColours) {
    const struct {
        const char* name;
        std::function<Frame*()> make;
        long style;
        wxString windowName;
    } cases[] = {
        {"tool frame", [] { return new Frame(nullptr, "a", wxSize(100, 80)); },
         wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT, ""},
        {"borderless", [] { return new Frame(nullptr, "b", wxPoint(5, 5), wxSize(100, 80), "popup"); },
         wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT, "popup"},
        {"styled", [] { return new Frame(nullptr, "c", wxCAPTION); }, wxCAPTION, "frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame* frame = c.make();
        EXPECT_EQ(frame->GetWindowStyleFlag() & c.style, c.style);
        EXPECT_EQ(frame->GetName(), c.windowName);
        EXPECT_EQ(frame->GetBackgroundColour(), getThemeColour(15));
        EXPECT_EQ(frame->GetForegroundColour(), getThemeColour(18));
        frame->Destroy();
    }
}

class WxShadow : public ::testing::Test {
protected:
    WxShadow() {
        frame_->Create(nullptr, wxID_ANY, "shadowed", wxDefaultPosition, wxDefaultSize, 0, "popup");
        frame_->SetSize(100, 100, 200, 120);
    }
    ~WxShadow() override {
        if (frame_ != nullptr) {
            frame_->Destroy();
        }
    }

    ShadowFrame* frame_ = new ShadowFrame;
};

TEST_F(WxShadow, FollowsTheOwnersPlaceOnlyWhenItChanged) {
    ShadowDecoratorFrame* shadow = frame_->shadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->AcceptsFocus());
    EXPECT_FALSE(shadow->AcceptsFocusFromKeyboard());
    frame_->Show();
    EXPECT_TRUE(runEventLoopUntil([&] { return shadow->IsShown(); }));
    EXPECT_TRUE(runEventLoopUntil([&] { return shadow->GetPosition() != wxPoint(0, 0); }));
    const int width = shadow->GetSize().x - frame_->GetSize().x;
    EXPECT_EQ(width, 2 * 16);
    EXPECT_EQ(shadow->GetPosition(), frame_->GetPosition() - wxPoint(16, 16));

    // Events without a change of place leave the shadow alone.
    const int renders = shadow->renderCount();
    shadow->followOwner();
    wxPostEvent(frame_, wxCommandEvent(wxEVT_MENU, wxID_ANY));
    settle();
    EXPECT_EQ(shadow->renderCount(), renders);

    frame_->Move(frame_->GetPosition() + wxPoint(1, 0));
    EXPECT_TRUE(runEventLoopUntil([&] { return shadow->renderCount() == renders + 1; }));
    EXPECT_EQ(shadow->GetPosition(), frame_->GetScreenPosition() - wxPoint(16, 16));

    frame_->Hide();
    EXPECT_TRUE(runEventLoopUntil([&] { return !shadow->IsShown(); }));
    frame_->Show();
    EXPECT_TRUE(runEventLoopUntil([&] { return shadow->IsShown(); }));
}

TEST_F(WxShadow, ClicksOnTheShadowReachTheWindowUnderneath) {
    // Far from where the other tests put their windows.
    auto* below = new wxFrame(nullptr, wxID_ANY, "below", wxPoint(1000, 800), wxSize(240, 180));
    auto* target = new wxPanel(below);
    int clicks = 0;
    target->Bind(wxEVT_LEFT_DOWN, [&clicks](wxMouseEvent&) { ++clicks; });
    below->Show();
    runEventLoopUntil([&] { return below->IsShownOnScreen(); });
    frame_->SetSize(1060, 860, 80, 50);
    frame_->Show();
    ShadowDecoratorFrame* shadow = frame_->shadow();
    ASSERT_TRUE(runEventLoopUntil([&] { return shadow->IsShown() && shadow->GetPosition() == wxPoint(1044, 844); }));
    settle();

    wxUIActionSimulator mouse;
    mouse.MouseMove(1050, 850);
    mouse.MouseClick();
    EXPECT_TRUE(runEventLoopUntil([&] { return clicks == 1; }, std::chrono::seconds(3)));
    below->Destroy();
}

TEST_F(WxShadow, GoesWithItsOwner) {
    wxWeakRef<wxWindow> shadow(frame_->shadow());
    frame_->Destroy();
    frame_ = nullptr;
    EXPECT_TRUE(runEventLoopUntil([&] { return !shadow; }));
}

TEST(WxCapture, ReproducesTheStackingOrderOfOverlappingChildren) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "capture", wxPoint(0, 0), wxSize(120, 100));
    auto* panel = new Panel(frame);
    panel->SetBackgroundColour(*wxWHITE);
    auto* below = new Panel(panel);
    below->SetBackgroundColour(*wxRED);
    below->SetSize(10, 10, 60, 40);
    auto* above = new Panel(panel);
    above->SetBackgroundColour(*wxBLUE);
    above->SetSize(40, 20, 60, 40);
    frame->Show();
    runEventLoopUntil([&] { return frame->IsShownOnScreen(); });
    settle();

    wxBitmap bitmap;
    ASSERT_TRUE(captureWindow(*panel, bitmap, 24));
    EXPECT_EQ(bitmap.GetSize(), panel->GetSize());
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(pixel(image, 2, 2), *wxWHITE);
    EXPECT_EQ(pixel(image, 15, 15), *wxRED);
    EXPECT_EQ(pixel(image, 50, 30), *wxBLUE);
    frame->Destroy();
}

wxBitmap splashImage() {
    wxBitmap image(160, 90, 32);
    image.UseAlpha();
    wxMemoryDC dc(image);
    dc.SetBackground(wxBrush(wxColour(30, 60, 120)));
    dc.Clear();
    return image;
}

TEST(WxSplash, PainterMakesItsTextAreasOpaqueAndCentresThem) {
    SplashPainter painter(splashImage());
    painter.drawCentred(wxRect(0, 0, 160, 40), String("Starting"));
    painter.drawVersion(wxRect(0, 50, 160, 40));
    ASSERT_EQ(painter.textAreas().size(), 2u);
    const wxRect text = painter.textAreas()[0];
    EXPECT_EQ(text.x, (160 - text.width) / 2);
    EXPECT_EQ(text.y, (40 - text.height) / 2);
    // Text beyond the image is clipped, not a fault.
    painter.drawCentred(wxRect(150, 80, 10, 10), String("far too wide for the corner"));
    const std::unique_ptr<wxBitmap> finished = painter.finish();
    ASSERT_TRUE(finished->IsOk());
    const wxImage pixels = finished->ConvertToImage();
    ASSERT_TRUE(pixels.HasAlpha());
    EXPECT_EQ(pixels.GetAlpha(text.x, text.y), wxALPHA_OPAQUE);
    EXPECT_EQ(pixels.GetAlpha(text.GetRight(), text.GetBottom()), wxALPHA_OPAQUE);
}

TEST(WxSplash, StaysForItsMinimumTimeThenClosesOnce) {
    const wxRect area(0, 0, 800, 600);
    SplashPainter painter(splashImage());
    painter.drawCentred(wxRect(0, 0, 160, 60), String("Splash"));
    painter.drawVersion(wxRect(0, 50, 160, 40));
    auto* splash = new SplashFrame(*painter.finish(), area);
    EXPECT_EQ(splash->GetPosition(), wxPoint((800 - 160) / 2, (600 - 90) / 2));
    EXPECT_EQ(splash->GetName(), "frame");
    EXPECT_EQ(splash->opacity(), 0.0);
    splash->fade(true);
    EXPECT_EQ(splash->opacity(), 1.0);
    EXPECT_FALSE(vorn::testing::writeScreenshot(*splash, "windows_frames_splash").empty());

    int closed = 0;
    splash->closed.connect([&closed] { ++closed; });
    wxWeakRef<wxWindow> alive(splash);
    // Asked too early: remembered, carried out by the first tick after the time.
    EXPECT_FALSE(splash->Destroy());
    EXPECT_TRUE(splash->isCloseRequested());
    settle();
    EXPECT_TRUE(alive);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(runEventLoopUntil([&] { return !alive; }, std::chrono::seconds(6)));
    EXPECT_EQ(closed, 1);
}

TEST(WxSplash, CloseTakesItDownAtOnce) {
    auto* splash = new SplashFrame(splashImage(), wxRect(0, 0, 400, 300));
    int closed = 0;
    splash->closed.connect([&closed] { ++closed; });
    wxWeakRef<wxWindow> alive(splash);
    EXPECT_TRUE(splash->close());
    EXPECT_EQ(splash->opacity(), 0.0);
    // Asked again while going, it neither fades nor tells again.
    EXPECT_TRUE(splash->close());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(runEventLoopUntil([&] { return !alive; }));
}

}  // namespace
}  // namespace vorn::gui::wx
