#include "vorn/gui/wx/layout/vorn_gui_wx_placement.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>

namespace vorn::gui::wx {
namespace {

TEST(WxPlacement, TheDisplayShowingMostOfTheWindow) {
    const wxRect displays[] = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    const struct {
        wxRect window;
        std::size_t display;
    } cases[] = {
        {{100, 100, 400, 300}, 0},
        {{1500, 100, 400, 300}, 1},
        {{1180, 0, 400, 300}, 1},
        {{1080, 0, 400, 300}, 0},
        {{5000, 5000, 100, 100}, 0},
        {{-600, -600, 100, 100}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayShowing(displays, c.window), c.display) << c.window.x << "," << c.window.y;
    }
    EXPECT_EQ(displayShowing({}, wxRect(0, 0, 10, 10)), 0u);
}

TEST(WxPlacement, CentresOverTheTargetWithinTheClientArea) {
    const wxRect client(0, 0, 1280, 1000);
    const struct {
        const char* what;
        wxRect clientArea;
        wxRect target;
        wxSize size;
        wxPoint expected;
    } cases[] = {
        {"inside", client, {100, 100, 400, 300}, {200, 100}, {200, 200}},
        {"odd difference truncates", client, {100, 100, 401, 301}, {200, 100}, {200, 200}},
        {"no target", client, {}, {200, 100}, {540, 450}},
        {"off every display", client, {5000, 5000, 100, 100}, {200, 100}, {540, 450}},
        {"covering the client area", client, {-10, -10, 2000, 2000}, {200, 100}, {540, 450}},
        {"only bottom-right inside", client, {-50, -50, 200, 200}, {50, 50}, {25, 25}},
        {"overflow moves left and up", client, {1000, 900, 200, 100}, {400, 300}, {880, 700}},
        {"negative corner raised", client, {0, 0, 100, 100}, {400, 300}, {0, 0}},
        {"larger than the client area", client, {}, {2000, 1500}, {0, 0}},
        {"second display", {1280, 30, 1920, 1050}, {1300, 40, 100, 100}, {300, 200}, {1280, 30}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centredPosition(c.clientArea, c.target, c.size), c.expected) << c.what;
    }
}

TEST(WxPlacement, CentresAWindowOnTheMainDisplay) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "centred", wxDefaultPosition, wxSize(300, 200));
    centreOnWindow(*frame, nullptr);
    const wxRect client = wxDisplay(0u).GetClientArea();
    EXPECT_EQ(frame->GetPosition(), centredPosition(client, wxRect(), wxSize(300, 200)));
    EXPECT_EQ(frame->GetSize(), wxSize(300, 200));
    frame->Destroy();
}

}  // namespace
}  // namespace vorn::gui::wx
