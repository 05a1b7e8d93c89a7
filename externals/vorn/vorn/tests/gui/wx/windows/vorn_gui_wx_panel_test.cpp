#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_imagewidget.h"
#include "vorn/signal/vorn_guardedptr.h"
#include "vorn_gui_wx_windowstesting.h"

namespace vorn::gui::wx {
namespace {

using testing::pixel;
using testing::solidBitmap;
using vorn::testing::runEventLoopUntil;

class WxPanel : public testing::FrameTest {
protected:
    WxPanel() : FrameTest(wxSize(300, 200)), host_(new wxPanel(frame_)) {}
    ~WxPanel() override { setSystemColourOverride(15, Colour{0, 0, 0, 0}); }

    // The frame stretches its only child; the windows under test sit on it.
    wxPanel* host_;
};

TEST_F(WxPanel, BorderFollowsTheTheme) {
    const struct {
        bool dark;
        long style;
        long border;
    } cases[] = {
        {false, wxBORDER_THEME, wxBORDER_THEME},
        {true, wxBORDER_THEME, wxBORDER_SIMPLE},
        // Left to the toolkit, a panel has none.
        {true, wxBORDER_DEFAULT, wxBORDER_NONE},
        {true, wxBORDER_NONE, wxBORDER_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        App::setDarkTheme(c.dark);
        const Panel* panel = new Panel(host_, c.style);
        EXPECT_EQ(panel->GetWindowStyleFlag() & wxBORDER_MASK, c.border);
        EXPECT_EQ(panel->GetName(), "panel");
    }
}

TEST_F(WxPanel, FixedColourStopsFollowingTheThemeUntilBoundAgain) {
    Panel* panel = new Panel(host_);
    const auto changeTheme = [](unsigned char red) {
        setSystemColourOverride(15, Colour{red, 0, 0, 255});
        App::systemColoursChanged().emit();
    };
    changeTheme(10);
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(10, 0, 0));

    panel->SetBackgroundColour(*wxBLUE);
    changeTheme(20);
    EXPECT_EQ(panel->GetBackgroundColour(), *wxBLUE);
    EXPECT_EQ(panel->backgroundColour(), *wxBLUE);

    panel->setBackgroundColour(SmartColour(15));
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(20, 0, 0));
    changeTheme(30);
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(30, 0, 0));

    panel->setUseParentBackground(true);
    host_->SetBackgroundColour(*wxGREEN);
    EXPECT_EQ(panel->backgroundColour(), *wxGREEN);
    EXPECT_TRUE(panel->HasTransparentBackground());
}

TEST_F(WxPanel, FocusPolicyDecidesOverFocusableChildren) {
    // Left to the toolkit, the panel answers as a plain panel would.
    auto* plain = new wxPanel(host_);
    new wxButton(plain, wxID_ANY, "child");
    const struct {
        int policy;
        bool accepts;
        bool fromKeyboard;
    } cases[] = {
        {-1, plain->AcceptsFocus(), plain->AcceptsFocusFromKeyboard()},
        {0, true, true},
        {1, false, false},
        {7, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy);
        Panel* panel = new Panel(host_);
        new wxButton(panel, wxID_ANY, "child");
        panel->setFocusPolicy(c.policy);
        EXPECT_EQ(panel->AcceptsFocus(), c.accepts);
        EXPECT_EQ(panel->AcceptsFocusFromKeyboard(), c.fromKeyboard);
        panel->Destroy();
    }
}

TEST_F(WxPanel, BorderStaysLitWhileFocusMovesAmongChildren) {
    Panel* panel = new Panel(host_, wxBORDER_SIMPLE);
    panel->setThemedBorder(true);
    panel->setFocusIncludesChildren(true);
    auto* first = new wxTextCtrl(panel, wxID_ANY);
    auto* second = new wxTextCtrl(panel, wxID_ANY);
    auto* outside = new wxTextCtrl(host_, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    sizer->Add(outside);
    host_->SetSizer(sizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    inner->Add(first, 0, wxALL, 4);
    inner->Add(second, 0, wxALL, 4);
    panel->SetSizer(inner);
    show();

    const struct {
        wxWindow* focus;
        bool lit;
    } steps[] = {{first, true}, {second, true}, {outside, false}, {first, true}};
    for (const auto& step : steps) {
        step.focus->SetFocus();
        EXPECT_TRUE(runEventLoopUntil([&] { return panel->focusShown() == step.lit; }));
        EXPECT_EQ(panel->HasFocus(), step.lit);
    }
}

using CountingPanel = testing::LayoutCounting<Panel>;

TEST_F(WxPanel, LayoutLaterRunsOnceOnTheNextTurnUnlessThePanelIsGone) {
    auto* panel = new CountingPanel(host_);
    panel->layoutLater();
    EXPECT_TRUE(panel->isLayoutPending());
    EXPECT_EQ(panel->layouts, 0);
    EXPECT_TRUE(runEventLoopUntil([&] { return !panel->isLayoutPending(); }));
    EXPECT_EQ(panel->layouts, 1);

    // The queued call finds the panel gone (the sanitizers catch a touch).
    auto* doomed = new CountingPanel(host_);
    doomed->layoutLater();
    delete doomed;
    runEventLoopUntil([] { return false; }, std::chrono::milliseconds(100));
}

TEST_F(WxPanel, DestroyedPanelHearsNoMoreFocusChanges) {
    Panel* panel = new Panel(host_, wxBORDER_SIMPLE);
    panel->setThemedBorder(true);
    GuardedPtr<Panel> watched(panel);
    panel->Destroy();
    EXPECT_EQ(watched.get(), nullptr);
    // The sanitizers catch a call into the dead panel.
    App::instance()->focusChanged.emit(nullptr, host_);
}

struct PaintRecord {
    int calls = 0;
    wxColour background;
};

void recordPaint(void* object, wxDC& dc) {
    auto* record = static_cast<PaintRecord*>(object);
    ++record->calls;
    record->background = dc.GetBackground().GetColour();
    dc.Clear();
}

TEST_F(WxPanel, PaintGoesToTheDelegateOnTheBackgroundColour) {
    Panel* panel = new Panel(host_);
    panel->SetBackgroundColour(wxColour(200, 10, 10));
    PaintRecord record;
    panel->setPaintHandler(&record, recordPaint);
    show();
    EXPECT_TRUE(runEventLoopUntil([&] { return record.calls > 0; }));
    EXPECT_EQ(record.background, wxColour(200, 10, 10));
}

wxImage rendered(const ImageWidget& widget) {
    wxBitmap bitmap(widget.GetClientSize(), 24);
    {
        wxMemoryDC dc(bitmap);
        widget.render(dc);
    }
    return bitmap.ConvertToImage();
}

TEST_F(WxPanel, ImageWidgetCentresItsIconAndClipsALargeOne) {
    const struct {
        wxSize icon;
        wxPoint inside;
        wxPoint outside;
    } cases[] = {
        // 40 x 30 client area: a 10 x 10 icon covers 15..24 by 10..19.
        {{10, 10}, {15, 10}, {14, 9}},
        // A larger icon starts left of and above the area.
        {{60, 50}, {0, 0}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon.x);
        auto* widget = new ImageWidget(host_, Icon(solidBitmap(c.icon.x, c.icon.y, *wxRED)));
        widget->SetBackgroundColour(*wxBLUE);
        EXPECT_EQ(widget->GetName(), "vornpanel");
        EXPECT_EQ(widget->GetMinSize(), c.icon);
        widget->SetSize(0, 0, 40, 30);
        const wxImage pixels = rendered(*widget);
        EXPECT_EQ(pixel(pixels, c.inside.x, c.inside.y), *wxRED);
        EXPECT_EQ(pixel(pixels, 39 - c.inside.x, 29 - c.inside.y), *wxRED);
        if (c.outside.x >= 0) {
            EXPECT_EQ(pixel(pixels, c.outside.x, c.outside.y), *wxBLUE);
        }
        widget->Destroy();
    }
}

TEST_F(WxPanel, ImageWidgetWithoutIconShowsOnlyTheBackground) {
    auto* widget = new ImageWidget(host_, Icon(solidBitmap(8, 8, *wxRED)));
    widget->setIcon(Icon());
    EXPECT_FALSE(widget->bitmap().IsOk());
    widget->SetBackgroundColour(*wxBLUE);
    widget->SetSize(0, 0, 20, 20);
    const wxImage pixels = rendered(*widget);
    EXPECT_EQ(pixel(pixels, 10, 10), *wxBLUE);
}

}  // namespace
}  // namespace vorn::gui::wx
