#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <stdexcept>

namespace vorn::gui::wx {
namespace {

// Xvfb's screen is at 96 dpi, so scaled values equal their design values.
TEST(WxMetrics, SpacingsAndHeightsAtDesignDpi) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "metrics");
    EXPECT_EQ(borderSize(), 5);
    wxTheApp->SetTopWindow(frame);
    EXPECT_EQ(borderSize(), 5);
    EXPECT_EQ(cellMargin(frame), 5);
    EXPECT_EQ(smallSpacing(frame), 4);

    const int fontHeight = defaultFontHeight();
    EXPECT_GT(fontHeight, 0);
    EXPECT_EQ(fontHeight, defaultFontScreenDC()->GetTextExtent("Tp").y);
    EXPECT_EQ(controlHeight(frame), std::max(fontHeight + 8, 20));
    EXPECT_GE(controlHeight(nullptr), 20);
    EXPECT_EQ(lineHeight(), fontHeight + 8);
    EXPECT_EQ(compactLineHeight(), fontHeight + 6);

    auto dc = fontScreenDC(defaultFont().Scaled(2));
    EXPECT_GT(textWidth(*dc, "Tp"), 0);
    EXPECT_EQ(paddedTextWidth(*dc, "Tp"), textWidth(*dc, "Tp") + 8);
    EXPECT_GT(textWidth(*dc, "Tp"), textWidth(*defaultFontScreenDC(), "Tp"));
    EXPECT_GT(scrollBarWidth(), 0);
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
}

TEST(WxMetrics, UnitScaleRoundsUpAndDown) {
    const struct {
        int units;
        int value;
        double scaled;
        int up;
        int down;
    } cases[] = {
        {3, 10, 10 / 3.0, 4, 3}, {3, 9, 3, 3, 3}, {3, -10, -10 / 3.0, -3, -4}, {4, 0, 0, 0, 0}, {1, 7, 7, 7, 7},
    };
    for (const auto& c : cases) {
        const UnitScale scale(c.units);
        EXPECT_DOUBLE_EQ(scale.reciprocal, 1.0 / c.units);
        EXPECT_DOUBLE_EQ(scale.scale(c.value), c.scaled) << c.value << "/" << c.units;
        EXPECT_EQ(scale.scaleUp(c.value), c.up) << c.value << "/" << c.units;
        EXPECT_EQ(scale.scaleDown(c.value), c.down) << c.value << "/" << c.units;
    }
    EXPECT_THROW(UnitScale(0), std::invalid_argument);
    EXPECT_THROW(UnitScale(-2), std::invalid_argument);
}

}  // namespace
}  // namespace vorn::gui::wx
