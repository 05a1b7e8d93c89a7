#include "vorn/gui/wx/core/vorn_gui_wx_bitmaps.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace vorn::gui::wx {
namespace {

wxImage redImage() {
    wxImage image(3, 2);
    image.SetRGB(wxRect(0, 0, 3, 2), 255, 0, 0);
    return image;
}

TEST(WxBitmaps, AlphaCopyOfABitmapWithoutAlphaIsOpaque) {
    const wxBitmap source(redImage(), 24);
    ASSERT_FALSE(source.HasAlpha());
    const wxBitmap copy = makeAlphaBitmap(source);
    EXPECT_EQ(copy.GetSize(), wxSize(3, 2));
    EXPECT_EQ(copy.GetDepth(), 32);
    ASSERT_TRUE(copy.HasAlpha());
    const wxImage pixels = copy.ConvertToImage();
    ASSERT_TRUE(pixels.HasAlpha());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(wxColour(pixels.GetRed(x, y), pixels.GetGreen(x, y), pixels.GetBlue(x, y)), *wxRED);
            EXPECT_EQ(pixels.GetAlpha(x, y), wxALPHA_OPAQUE) << x << "," << y;
        }
    }
}

TEST(WxBitmaps, AlphaCopyKeepsTheSourceAlpha) {
    wxImage image = redImage();
    image.InitAlpha();
    image.SetAlpha(1, 1, wxALPHA_TRANSPARENT);
    const wxBitmap copy = makeAlphaBitmap(wxBitmap(image));
    const wxImage pixels = copy.ConvertToImage();
    EXPECT_EQ(pixels.GetAlpha(1, 1), wxALPHA_TRANSPARENT);
    EXPECT_EQ(pixels.GetAlpha(0, 0), wxALPHA_OPAQUE);
    EXPECT_EQ(pixels.GetRed(0, 0), 255);
}

}  // namespace
}  // namespace vorn::gui::wx
