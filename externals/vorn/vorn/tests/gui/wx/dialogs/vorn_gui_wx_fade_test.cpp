#include "vorn/gui/wx/dialogs/vorn_gui_wx_fade.h"

#include <gtest/gtest.h>

namespace vorn::gui::wx {
namespace {

TEST(WxFade, TheOpacityRunsLinearlyToTheTargetOrToNothing) {
    const struct {
        bool fadingIn;
        long elapsed;
        int alpha;
    } cases[] = {
        {true, 0, 0},    {true, 150, 124},  {true, 299, 247}, {true, 300, 248}, {true, 5000, 248},
        {false, 0, 248}, {false, 150, 124}, {false, 299, 0},  {false, 300, 0},  {false, 5000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fadingIn << " " << c.elapsed);
        const Fade fade{248, 300, c.fadingIn};
        EXPECT_EQ(fade.alphaAt(c.elapsed), c.alpha);
    }
}

}  // namespace
}  // namespace vorn::gui::wx
