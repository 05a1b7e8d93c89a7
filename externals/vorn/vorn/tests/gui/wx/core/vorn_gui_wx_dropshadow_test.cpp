#include "vorn/gui/wx/core/vorn_gui_wx_dropshadow.h"

#include "draw/shadow.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>

namespace vorn::gui::wx {
namespace {

constexpr int kSize = 8;

// The shadow drawn around rect onto a white 130 x 80 bitmap.
wxImage shadowOnWhite(DropShadow& shadow, const wxRect& rect) {
    wxBitmap target(130, 80, 24);
    {
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        shadow.draw(dc, rect);
    }
    return target.ConvertToImage();
}

// White under a premultiplied black of this alpha.
int whiteUnder(std::uint8_t alpha) {
    return 255 - alpha;
}

void expectGrey(const wxImage& image, int x, int y, int grey) {
    for (const unsigned char channel : {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) {
        ASSERT_LE(std::abs(channel - grey), 1) << "pixel " << x << ", " << y;
    }
}

TEST(WxDropShadow, LaysTheBlurredTileAroundTheRectangle) {
    DropShadow shadow;
    shadow.setSize(kSize);
    shadow.opacity = 0.5;
    EXPECT_FALSE(shadow.bitmap().IsOk()) << "rendered only when first drawn";
    const wxImage image = shadowOnWhite(shadow, {10, 10, 100, 50});
    ASSERT_TRUE(shadow.bitmap().IsOk());
    EXPECT_EQ(shadow.bitmap().GetSize(), wxSize(32, 32));
    EXPECT_TRUE(shadow.bitmap().HasAlpha());

    // The corners are the tile's, unscaled: top left from (2, 2), bottom
    // right from (102, 52), which shows the tile's part from (17, 17).
    draw::PixelBuffer tile = draw::renderShadowTile(kSize, 0.5);
    const draw::PixelView view = tile.view();
    struct Corner {
        int x;
        int y;
        int tileX;
        int tileY;
    };
    for (const Corner& corner : {Corner{2, 2, 0, 0}, Corner{102, 52, 17, 17}, Corner{102, 2, 17, 0}}) {
        for (int j = 0; j < 2 * kSize - 1; ++j) {
            for (int i = 0; i < 2 * kSize - 1; ++i) {
                expectGrey(image, corner.x + i, corner.y + j,
                           whiteUnder(view.pixel(corner.tileX + i, corner.tileY + j)[3]));
            }
        }
    }
    // The middle is the tile's middle, stretched.
    expectGrey(image, 60, 35, whiteUnder(view.pixel(15, 15)[3]));
    EXPECT_LT(image.GetRed(60, 35), 255);

    // The shadow reaches from (2, 2) to (116, 66) and no further.
    struct Outside {
        int x;
        int y;
    };
    for (const Outside& p : {Outside{1, 30}, Outside{30, 1}, Outside{117, 30}, Outside{30, 67}, Outside{129, 79}}) {
        expectGrey(image, p.x, p.y, 255);
    }
}

TEST(WxDropShadow, ANarrowRectangleGetsOnlyTheSidesThatFit) {
    DropShadow shadow;
    shadow.setSize(kSize);
    // 4 pixels wide: the middle column of patches has no width.
    const wxImage image = shadowOnWhite(shadow, {40, 20, 4, 40});
    EXPECT_LT(image.GetRed(40, 40), 255) << "the side patches meet over the rectangle";
    for (const int x : {31, 51}) {
        expectGrey(image, x, 40, 255);
    }
    expectGrey(image, 40, 11, 255);
    expectGrey(image, 40, 67, 255);
}

TEST(WxDropShadow, SizeChangesAndInvalidationRenderAgain) {
    DropShadow shadow;
    shadow.setSize(kSize);
    shadowOnWhite(shadow, {10, 10, 20, 20});
    const wxBitmap first = shadow.bitmap();
    shadowOnWhite(shadow, {10, 10, 20, 20});
    EXPECT_TRUE(shadow.bitmap().IsSameAs(first)) << "kept between draws";

    // A copied painter shares the rendered bitmap.
    const DropShadow copy = shadow;
    EXPECT_TRUE(copy.bitmap().IsSameAs(first));

    shadow.invalidate();
    EXPECT_FALSE(shadow.bitmap().IsOk());
    shadow.setSize(4);
    shadowOnWhite(shadow, {10, 10, 20, 20});
    EXPECT_EQ(shadow.bitmap().GetSize(), wxSize(16, 16));

    shadow.setSize(0);
    EXPECT_FALSE(shadow.bitmap().IsOk());
    const wxImage image = shadowOnWhite(shadow, {10, 10, 20, 20});
    EXPECT_FALSE(shadow.bitmap().IsOk());
    expectGrey(image, 10, 10, 255);
}

}  // namespace
}  // namespace vorn::gui::wx
