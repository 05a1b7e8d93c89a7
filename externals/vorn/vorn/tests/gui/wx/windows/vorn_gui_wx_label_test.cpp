#include "vorn/gui/wx/windows/vorn_gui_wx_label.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdlib>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_imagewidget.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_windowcapture.h"
#include "vorn_gui_wx_windowstesting.h"

namespace vorn::gui::wx {
namespace {

using vorn::testing::runEventLoopUntil;

class WxLabel : public testing::FrameTest {
protected:
    WxLabel() : FrameTest(wxSize(400, 300)) {}
};

// A window that counts the layouts a wrapping label asks of it.
using CountingPanel = testing::LayoutCounting<wxPanel>;

const wxString longText = "A hint long enough to need three or four lines in a narrow column of the dialog";

TEST_F(WxLabel, WrappingLabelGrowsAndRelayoutsOncePerQueuedEvent) {
    auto* host = new CountingPanel(frame_);
    auto* label = new Label(host, longText);
    label->setWrap(true);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(label, 0, wxEXPAND);
    host->SetSizer(sizer);
    show();
    host->SetSize(400, 300);
    runEventLoopUntil([label] { return !label->isLayoutPending(); });
    const int wideHeight = label->GetMinSize().y;

    // Several narrowing steps before the loop runs queue one relayout.
    for (const int width : {200, 150, 120}) {
        host->SetSize(width, 300);
    }
    EXPECT_EQ(label->GetSize().x, 120);
    EXPECT_TRUE(label->isLayoutPending());
    const int layoutsBefore = host->layouts;
    EXPECT_TRUE(runEventLoopUntil([label] { return !label->isLayoutPending(); }));
    EXPECT_EQ(host->layouts - layoutsBefore, 1);
    EXPECT_GT(label->GetMinSize().y, wideHeight);

    // The wrapped lines never replace the text as set: widening restores it.
    EXPECT_EQ(label->unwrappedText(), fromWxString(longText));
    label->SetSize(2000, wideHeight);
    EXPECT_EQ(label->GetLabel(), longText);
}

TEST_F(WxLabel, AlignmentReplacesTheHorizontalAndVerticalBits) {
    const struct {
        long style;
        long alignment;
        long expected;
    } cases[] = {
        {wxALIGN_CENTRE_HORIZONTAL, wxALIGN_RIGHT, wxALIGN_RIGHT},
        {wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL, wxALIGN_LEFT, wxALIGN_LEFT},
        {wxALIGN_LEFT, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL,
         wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL},
    };
    for (const auto& c : cases) {
        auto* label = new Label(frame_, "text", c.style);
        setTextAlignment(label, c.alignment);
        EXPECT_EQ(label->GetWindowStyleFlag() & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL),
                  c.expected);
        EXPECT_FALSE(label->IsFrozen());
        label->Destroy();
    }
}

TEST_F(WxLabel, StyleBitsAreAddedAndRemoved) {
    auto* label = new Label(frame_, "text");
    addWindowStyle(label, wxST_NO_AUTORESIZE);
    EXPECT_TRUE(label->HasFlag(wxST_NO_AUTORESIZE));
    removeWindowStyle(label, wxST_NO_AUTORESIZE);
    EXPECT_FALSE(label->HasFlag(wxST_NO_AUTORESIZE));
    EXPECT_EQ(label->GetName(), "staticText");
}

// Whether a pixel of the column near colour lies within two rows of y.
bool lineNear(const wxImage& image, int x, int y, const wxColour& colour) {
    for (int row = std::max(0, y - 2); row <= std::min(image.GetHeight() - 1, y + 2); ++row) {
        const wxColour found = testing::pixel(image, x, row);
        if (std::abs(found.Red() - colour.Red()) + std::abs(found.Green() - colour.Green()) +
                std::abs(found.Blue() - colour.Blue()) <=
            24) {
            return true;
        }
    }
    return false;
}

TEST_F(WxLabel, DividerLineFollowsTheTextAcrossTheWidth) {
    const wxColour line(200, 30, 30);
    setSystemColourOverride(16, Colour{line.Red(), line.Green(), line.Blue(), 255});
    const struct {
        const char* text;
        bool divider;
        bool lineAtStart;
        bool lineAtEnd;
    } cases[] = {
        {"Section", true, false, true},
        {"", true, true, true},
        {"Plain", false, false, false},
    };
    // The frame stretches its only child; the labels sit on this one.
    auto* host = new wxPanel(frame_);
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = c.divider ? new LabelDivider(host, c.text) : new Label(host, c.text);
        label->SetSize(0, 0, 200, 20);
        wxBitmap bitmap;
        ASSERT_TRUE(captureWindow(*label, bitmap, 24));
        const wxImage image = bitmap.ConvertToImage();
        EXPECT_EQ(lineNear(image, 2, 10, line), c.lineAtStart);
        EXPECT_EQ(lineNear(image, 196, 10, line), c.lineAtEnd);
        label->Destroy();
    }
    setSystemColourOverride(16, Colour{0, 0, 0, 0});
}

TEST_F(WxLabel, PanelLabelAndImageWidgetScreenshot) {
    App::setDarkTheme(false);
    auto* panel = new Panel(frame_, wxBORDER_SIMPLE);
    panel->setThemedBorder(true);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new LabelDivider(panel, "Section"), 0, wxEXPAND | wxALL, 6);
    auto* plain = new Label(panel, "A plain label");
    sizer->Add(plain, 0, wxALL, 6);
    auto* disabled = new Label(panel, "A disabled label painted in grey");
    disabled->setCustomPaint(true);
    disabled->Enable(false);
    sizer->Add(disabled, 0, wxALL, 6);
    auto* buffered = new Label(panel, "Through a back buffer");
    buffered->setCustomPaint(true);
    buffered->enableBackBuffer();
    sizer->Add(buffered, 0, wxALL, 6);
    sizer->Add(new ImageWidget(panel, Icon(testing::solidBitmap(24, 24, *wxRED))), 1, wxEXPAND | wxALL, 6);
    panel->SetSizer(sizer);
    show();
    panel->SetFocus();
    EXPECT_FALSE(vorn::testing::writeScreenshot(*frame_, "windows_panel_label_image").empty());
}

}  // namespace
}  // namespace vorn::gui::wx
