#include "vorn/gui/wx/core/vorn_gui_wx_bufferedpaintdc.h"

#include "testsupport/wx/vorn_wxtestsupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace vorn::gui::wx {
namespace {

TEST(WxBufferedPaintDC, BackBufferSizes) {
    struct Case {
        wxSize current;
        wxSize client;
        wxSize wanted;
    };
    for (const Case& c : {Case{{0, 0}, {100, 50}, {100, 50}}, Case{{0, 0}, {0, 0}, {16, 16}},
                          Case{{0, 0}, {10, 200}, {16, 200}}, Case{{300, 40}, {200, 60}, {300, 60}},
                          Case{{300, 60}, {20, 10}, {300, 60}}, Case{{0, 0}, {-5, -5}, {16, 16}}}) {
        EXPECT_EQ(backBufferSize(c.current, c.client), c.wanted)
            << c.current.x << "x" << c.current.y << " for a client of " << c.client.x << "x" << c.client.y;
    }
}

TEST(WxBufferedPaintDC, GrowsTheBackBufferWithTheWindowAndKeepsItWhenItShrinks) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "buffered");
    // Inside a container, so the frame's layout does not size it.
    auto* window = new wxWindow(new wxWindow(frame, wxID_ANY), wxID_ANY);
    window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    window->SetClientSize(40, 20);
    wxBitmap buffer;
    int paints = 0;
    window->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        BufferedPaintDC dc(buffer, window);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        ++paints;
    });
    frame->Show();
    ASSERT_TRUE(vorn::testing::runEventLoopUntil([&] { return paints > 0; }));
    ASSERT_TRUE(buffer.IsOk());
    EXPECT_EQ(buffer.GetSize(), wxSize(40, 20));
    EXPECT_EQ(buffer.GetDepth(), 32);
    const wxObjectRefData* allocation = buffer.GetRefData();

    window->SetClientSize(20, 10);
    window->Refresh();
    const int before = paints;
    ASSERT_TRUE(vorn::testing::runEventLoopUntil([&] { return paints > before; }));
    EXPECT_EQ(buffer.GetSize(), wxSize(40, 20));
    EXPECT_EQ(buffer.GetRefData(), allocation);

    window->SetClientSize(30, 50);
    window->Refresh();
    const int grown = paints;
    ASSERT_TRUE(vorn::testing::runEventLoopUntil([&] { return paints > grown; }));
    EXPECT_EQ(buffer.GetSize(), wxSize(40, 50));
    frame->Destroy();
}

}  // namespace
}  // namespace vorn::gui::wx
