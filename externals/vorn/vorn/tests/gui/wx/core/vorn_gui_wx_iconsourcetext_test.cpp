#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcetext.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>

namespace vorn::gui::wx {
namespace {

// The drawn text's coverage: how many pixels are fully, partly and not
// covered, and the rows the ink reaches.
struct Coverage {
    int full = 0;
    int partial = 0;
    int empty = 0;
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
    bool colourKept = true;
};

Coverage coverageOf(const wxBitmap& bitmap, const wxColour& colour) {
    const wxImage image = bitmap.ConvertToImage();
    Coverage result;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int alpha = image.GetAlpha(x, y);
            (alpha == 255 ? result.full : alpha == 0 ? result.empty : result.partial) += 1;
            if (alpha == 255) {
                result.colourKept = result.colourKept && image.GetRed(x, y) == colour.Red() &&
                                    image.GetGreen(x, y) == colour.Green() && image.GetBlue(x, y) == colour.Blue();
            }
            if (alpha != 0) {
                result.top = result.top < 0 ? y : result.top;
                result.bottom = y;
                result.left = result.left < 0 ? x : std::min(result.left, x);
                result.right = std::max(result.right, x);
            }
        }
    }
    return result;
}

IconSourceText textIcon(const wxColour& colour) {
    return {String(u"H"), wxSize(16, 16), 12, fixedIconColour(colour), fixedIconColour(*wxWHITE)};
}

TEST(WxIconSourceText, DrawsTheTextCentredWithItsCoverageAsAlpha) {
    const wxColour colour(200, 40, 0);
    const IconSourceText source = textIcon(colour);
    const wxBitmap at100 = source.bitmap(100);
    const wxBitmap at200 = source.bitmap(200);
    EXPECT_EQ(at100.GetSize(), wxSize(16, 16));
    EXPECT_EQ(at200.GetSize(), wxSize(32, 32));
    EXPECT_EQ(at200.GetScaleFactor(), 2.0);

    const Coverage small = coverageOf(at100, colour);
    const Coverage large = coverageOf(at200, colour);
    for (const Coverage& drawn : {small, large}) {
        EXPECT_GT(drawn.full + drawn.partial, 0);
        EXPECT_GT(drawn.empty, drawn.full + drawn.partial);
        EXPECT_TRUE(drawn.colourKept);
    }
    // Stems of a 24-pixel glyph cover whole pixels, their edges part of one.
    EXPECT_GT(large.full, 0);
    EXPECT_GT(large.partial, 0);
    // Twice the scale, about twice the ink; centred both ways.
    const int smallHeight = small.bottom - small.top + 1;
    const int largeHeight = large.bottom - large.top + 1;
    EXPECT_NEAR(largeHeight, 2 * smallHeight, 2);
    EXPECT_NEAR(large.top + large.bottom, 31, 4);
    EXPECT_NEAR(large.left + large.right, 31, 4);
    EXPECT_TRUE(source.bitmap(200).IsSameAs(at200));
}

TEST(WxIconSourceText, PartlyCoveredPixelsCarryTheirColourScaledByCoverage) {
    const wxColour colour(0, 0, 255);
    const wxImage image = textIcon(colour).bitmap(200).ConvertToImage();
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetAlpha(x, y) != 0) {
                // Straight alpha: the text's own colour, whatever the coverage.
                EXPECT_LE(image.GetRed(x, y), 2) << x << ", " << y;
                EXPECT_GE(image.GetBlue(x, y), 250) << x << ", " << y;
            }
        }
    }
}

TEST(WxIconSourceText, EmptySizesDrawNothing) {
    const IconSourceText source = textIcon(*wxBLACK);
    EXPECT_FALSE(source.scaledInside(wxSize(0, 16)).IsOk());
    EXPECT_FALSE(IconSourceText(String(u"H"), wxSize(16, 0), 0, fixedIconColour(*wxBLACK), fixedIconColour(*wxWHITE))
                     .bitmap(100)
                     .IsOk());
    EXPECT_EQ(source.scaledInside(wxSize(40, 20)).GetScaleFactor(), 1.0);
    // Too low for a character: still a font, no assertion.
    EXPECT_EQ(source.scaledInside(wxSize(4, 1)).GetSize(), wxSize(4, 1));
}

}  // namespace
}  // namespace vorn::gui::wx
