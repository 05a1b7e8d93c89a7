#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"

#include <gtest/gtest.h>

namespace vorn::gui::wx {
namespace {

TEST(WxDpi, PercentOfDpiTruncates) {
    const struct {
        unsigned dpi;
        unsigned percent;
    } cases[] = {{96, 100}, {120, 125}, {144, 150}, {192, 200}, {110, 114}, {0, 0}, {95, 98}};
    for (const auto& c : cases) {
        EXPECT_EQ(dpiToPercent(c.dpi), c.percent) << c.dpi;
    }
}

TEST(WxDpi, ScalesByPercent) {
    EXPECT_EQ(scaleByPercent(20u, 150u), 30u);
    EXPECT_EQ(scaleByPercent(7u, 114u), 7u);  // 7.98 truncated
    EXPECT_EQ(scaleByPercent(100u, 114u), 114u);
    EXPECT_DOUBLE_EQ(scaleByPercent(7.0, 114u), 7.98);
    EXPECT_DOUBLE_EQ(scaleByPercent(2.5, 200u), 5.0);
}

TEST(WxDpi, SizesKeepDefaultComponents) {
    const struct {
        wxSize in;
        unsigned percent;
        wxSize out;
    } cases[] = {
        {{-1, 20}, dpiToPercent(144), {-1, 30}},
        {{20, -1}, 150, {30, -1}},
        {{-1, -1}, 200, {-1, -1}},
        {{10, 11}, 125, {12, 13}},
        {{0, 0}, 150, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scaleSizeByPercent(c.in, c.percent), c.out) << c.in.x << "," << c.in.y << " @" << c.percent;
    }
}

TEST(WxDpi, UnscalingByZeroPercentCountsAsHundred) {
    EXPECT_DOUBLE_EQ(unscaleByPercent(42.5, 0), 42.5);
    EXPECT_DOUBLE_EQ(unscaleByPercent(42.5, 100), 42.5);
    EXPECT_DOUBLE_EQ(unscaleByPercent(30.0, 150), 20.0);
}

// Xvfb's screen is 96 dpi, so a window's scale is exactly 100 percent.
TEST(WxDpi, TheScreenUnderTestIsAtDesignDpi) {
    EXPECT_EQ(windowDpi(nullptr), 96u);
    EXPECT_EQ(scaleSizeToDpi(static_cast<wxWindow*>(nullptr), wxSize(-1, 20)), wxSize(-1, 20));
}

}  // namespace
}  // namespace vorn::gui::wx
