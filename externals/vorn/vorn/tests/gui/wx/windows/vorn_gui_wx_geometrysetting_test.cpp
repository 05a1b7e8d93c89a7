#include "vorn/gui/wx/windows/vorn_gui_wx_geometrysetting.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/app/vorn_settingsproperty.h"
#include "vorn/base/vorn_variant.h"

namespace vorn::gui::wx {
namespace {

TEST(GeometryText, RoundTripsAndFallsBackFieldByField) {
    const WindowGeometry full{100, 80, 600, 400, 0, 0, 1, 0, 150};
    EXPECT_EQ(formatGeometry(full), String("100,80,600,400,0,0,1,0,150"));
    EXPECT_EQ(parseGeometry(formatGeometry(full)), full);

    const WindowGeometry defaults;
    const struct {
        const char* text;
        WindowGeometry expected;
    } cases[] = {
        {"", defaults},
        {"garbage", defaults},
        // Written before the scale existed.
        {"1,2,3,4,1,0,0,-1", {1, 2, 3, 4, 1, 0, 0, -1, 0}},
        // Unreadable fields keep their defaults, the others are read.
        {"10,x,300,,2", {10, 0, 300, -1, 2, 0, 0, -1, 0}},
        {"0x10,$20,30,40", {16, 32, 30, 40, 0, 0, 0, -1, 0}},
        // Beyond 32 bits is unreadable, extra fields are ignored.
        {"99999999999,5,6,7,0,0,0,0,100,9,9", {0, 5, 6, 7, 0, 0, 0, 0, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseGeometry(String(c.text)), c.expected);
    }
}

TEST(GeometryFit, KeepsTheWindowInsideTheWorkArea) {
    const wxRect area(0, 30, 1000, 700);
    const wxRect parent(100, 100, 400, 300);
    const struct {
        const char* name;
        wxRect saved;
        int savedScale;
        int currentScale;
        const wxRect* centreOn;
        wxRect expected;
    } cases[] = {
        {"fits", {50, 60, 300, 200}, 100, 100, nullptr, {50, 60, 300, 200}},
        {"partly outside snaps to the corner", {900, 60, 300, 200}, 100, 100, nullptr, {0, 30, 300, 200}},
        {"far off every display", {-50000, 90000, 300, 200}, 100, 100, nullptr, {0, 30, 300, 200}},
        {"larger than the area is cut to it", {0, 30, 5000, 4000}, 100, 100, nullptr, {0, 30, 1000, 700}},
        {"saved at 100, shown at 150", {10, 40, 200, 100}, 100, 150, nullptr, {10, 40, 300, 150}},
        {"no saved scale", {10, 40, 200, 100}, 0, 150, nullptr, {10, 40, 200, 100}},
        {"a negative scale is no scale", {10, 40, 200, 100}, -100, 150, nullptr, {10, 40, 200, 100}},
        {"centred on the parent", {0, 0, 200, 100}, 100, 100, &parent, {200, 200, 200, 100}},
        {"centred after scaling", {0, 0, 200, 100}, 100, 200, &parent, {100, 150, 400, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitGeometry(c.saved, area, c.savedScale, c.currentScale, c.centreOn), c.expected);
    }
}

class WxGeometry : public ::testing::Test {
protected:
    WxGeometry() : frame_(new wxFrame(nullptr, wxID_ANY, "geometry", wxPoint(20, 40), wxSize(300, 200))) {}
    ~WxGeometry() override { frame_->Destroy(); }

    wxRect workArea() const { return wxDisplay(0u).GetClientArea(); }

    wxFrame* frame_;
};

TEST_F(WxGeometry, SettingRestoresWhatItSaved) {
    const auto setting = GeometrySetting(String("window/main"), frame_);
    const String saved = setting->getValue().toString();
    EXPECT_EQ(parseGeometry(saved).width, 300);
    EXPECT_EQ(parseGeometry(saved).parentDisplay, -1);

    frame_->SetSize(60, 70, 200, 150);
    setting->setValue(Variant(saved));
    EXPECT_EQ(frame_->GetSize(), wxSize(300, 200));
    EXPECT_EQ(frame_->GetPosition(), wxPoint(20, 40));
}

TEST_F(WxGeometry, BadTextNeverPutsTheWindowOffScreen) {
    const struct {
        const char* text;
        bool result;
        bool moves;
    } cases[] = {
        {"", false, false},
        // Width -1: nothing more is restored.
        {"5,5,-1,-1", true, false},
        {"not,a,geometry", true, false},
        {"-30000,-30000,300,200,0", true, true},
        {"40000,40000,300,200,7", true, true},
        {"10,10,300,200,-5", true, true},
        {"0,0,2147483647,2147483647,0,0,0,0,1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        frame_->SetSize(20, 40, 300, 200);
        EXPECT_EQ(restoreGeometry(frame_, String(c.text)), c.result);
        const wxRect rect = frame_->GetRect();
        if (c.moves) {
            EXPECT_TRUE(workArea().Contains(rect))
                << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        } else {
            EXPECT_EQ(rect, wxRect(20, 40, 300, 200));
        }
    }
}

}  // namespace
}  // namespace vorn::gui::wx
