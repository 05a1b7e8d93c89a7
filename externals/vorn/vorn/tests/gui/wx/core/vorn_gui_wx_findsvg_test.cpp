#include "vorn/gui/wx/core/vorn_gui_wx_findsvg.h"

#include <gtest/gtest.h>

#include "testsupport/capturelog.h"
#include "vorn/gui/wx/core/vorn_gui_wx_findpng.h"
#include "vorn_gui_wx_testresources.h"

namespace vorn::gui::wx {
namespace {

class WxFindSvg : public ::testing::Test {
protected:
    void SetUp() override {
        testing::fillTestResources();
        ResourceMissLog::instance().reset();
    }

    testsupport::CaptureLog log_;
};

TEST_F(WxFindSvg, ReadsTheResourceAndLogsWhatFails) {
    const std::unique_ptr<SvgDocument> square = FindSvg("square.svg");
    EXPECT_EQ(square->renderer().path_count(), 1u);
    EXPECT_EQ(square->bounds().width, 16.0);
    EXPECT_NE(square->text().find("<rect"), std::string::npos);

    EXPECT_EQ(FindSvg("none.svg")->renderer().path_count(), 0u);
    EXPECT_EQ(log_.matching("FindSvg: Resource not found: none.svg").size(), 1u);

    EXPECT_EQ(FindSvg("broken.svg")->renderer().path_count(), 0u);
    EXPECT_EQ(log_.matching("FindSvg(broken.svg): parse_color: Invalid color name 'nocolour'").size(), 1u);
}

TEST_F(WxFindSvg, MissesShareTheLimitWithPngLookups) {
    for (unsigned i = 0; i < ResourceMissLog::limit; ++i) {
        FindPng("none.png");
    }
    FindSvg("none.svg");
    EXPECT_TRUE(log_.matching("FindSvg: Resource not found").empty());
}

}  // namespace
}  // namespace vorn::gui::wx
