#include "vorn/gui/wx/controls/vorn_gui_wx_nativetheme.h"

#include <wx/renderer.h>

#include "vorn_gui_wx_controlstest.h"

namespace vorn::gui::wx {
namespace {

using namespace controlstest;

using WxNativeTheme = ControlsFrame;

TEST_F(WxNativeTheme, ExpanderHasASizeAndDrawsBothStatesDifferently) {
    const wxSize size = treeExpanderSize(frame_);
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
    const auto draw = [&](int flags) {
        wxBitmap bitmap(size.x + 4, size.y + 4, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        drawTreeExpander(frame_, dc, wxRect(2, 2, size.x, size.y), flags);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxImage closed = draw(0);
    const wxImage open = draw(wxCONTROL_EXPANDED);
    const int area = closed.GetWidth() * closed.GetHeight();
    EXPECT_LT(countPixels(closed, *wxWHITE), area) << "something is drawn";
    EXPECT_NE(std::vector<unsigned char>(closed.GetData(), closed.GetData() + 3 * area),
              std::vector<unsigned char>(open.GetData(), open.GetData() + 3 * area));
}

}  // namespace
}  // namespace vorn::gui::wx
