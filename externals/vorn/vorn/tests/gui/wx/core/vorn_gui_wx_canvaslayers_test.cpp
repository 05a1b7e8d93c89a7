#include "vorn/gui/wx/core/vorn_gui_wx_canvaslayers.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <functional>

namespace vorn::gui::wx {
namespace {

wxBitmap filled(int width, int height, const wxColour& colour) {
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}

struct CopyCase {
    const char* name;
    wxRect rect;
};

// A base of 8 x 6 and the rectangles copied from it.
constexpr int kBaseWidth = 8;
constexpr int kBaseHeight = 6;
const CopyCase kCases[] = {
    {"inside", {2, 1, 3, 2}},
    {"whole", {0, 0, kBaseWidth, kBaseHeight}},
    {"no width", {2, 1, 0, 5}},
    {"no height", {2, 1, 3, 0}},
    {"past the right and bottom", {6, 4, 10, 10}},
    {"before the left and top", {-2, -2, 4, 4}},
    {"outside", {20, 20, 2, 2}},
};

// Every pixel of target is red where it lies in both the rectangle and the
// base, else still blue.
void expectCopied(const wxBitmap& target, const wxRect& rect) {
    const wxImage image = target.ConvertToImage();
    const wxRect copied = rect.Intersect(wxRect(0, 0, kBaseWidth, kBaseHeight));
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const bool red = copied.Contains(x, y);
            ASSERT_EQ(image.GetRed(x, y), red ? 255 : 0) << "pixel " << x << ", " << y;
            ASSERT_EQ(image.GetBlue(x, y), red ? 0 : 255) << "pixel " << x << ", " << y;
        }
    }
}

TEST(WxCanvasLayers, CopyBaseToOverlayCopiesOnlyTheOverlap) {
    const wxBitmap base = filled(kBaseWidth, kBaseHeight, *wxRED);
    for (const CopyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        wxBitmap overlay = filled(kBaseWidth, kBaseHeight, *wxBLUE);
        copyBaseToOverlay(base, overlay, c.rect);
        expectCopied(overlay, c.rect);
    }
}

TEST(WxCanvasLayers, BlitLayerCopiesOnlyWhatTheLayerHas) {
    const wxBitmap layer = filled(kBaseWidth, kBaseHeight, *wxRED);
    for (const CopyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A larger target: nothing beyond the layer may reach it.
        wxBitmap target = filled(12, 10, *wxBLUE);
        {
            wxMemoryDC dc(target);
            blitLayer(layer, dc, c.rect);
        }
        expectCopied(target, c.rect);
    }
}

TEST(WxCanvasLayers, NullBitmapsCopyNothing) {
    wxBitmap overlay = filled(kBaseWidth, kBaseHeight, *wxBLUE);
    copyBaseToOverlay(wxNullBitmap, overlay, {0, 0, 4, 4});
    expectCopied(overlay, {});
    wxBitmap none;
    copyBaseToOverlay(filled(kBaseWidth, kBaseHeight, *wxRED), none, {0, 0, 4, 4});
    {
        wxMemoryDC dc(overlay);
        blitLayer(wxNullBitmap, dc, {0, 0, 4, 4});
    }
    expectCopied(overlay, {});
}

}  // namespace
}  // namespace vorn::gui::wx
