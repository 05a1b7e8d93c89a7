#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcesvg.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <array>
#include <memory>
#include <string>

#include "draw/pixelbuffer.h"
#include "vorn/base/vorn_exception.h"

namespace vorn::gui::wx {
namespace {

using Pixel = std::array<int, 4>;  // red, green, blue, alpha

Pixel pixelAt(const wxBitmap& bitmap, int x, int y) {
    const wxImage image = bitmap.ConvertToImage();
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
            image.HasAlpha() ? image.GetAlpha(x, y) : 255};
}

constexpr Pixel transparent{0, 0, 0, 0};

// A 16 x 16 drawing: a red square from 4 to 12 and a half-transparent blue
// triangle whose slanted edge gives partly covered pixels.
const char* const drawing = R"(<svg viewBox="0 0 16 16">
  <rect x="4" y="4" width="8" height="8" fill="#ff0000"/>
  <path d="M0 16L16 16L16 13z" fill="#0000ff" fill-opacity="0.5"/>
</svg>)";

std::shared_ptr<IconSourceSvg> svg(const char* text, int baseSize) {
    return std::make_shared<IconSourceSvg>(std::make_unique<SvgDocument>(text), baseSize);
}

TEST(WxIconSourceSvg, SizeFollowsTheBaseSizeAndTheScale) {
    const struct {
        int baseSize;
        unsigned percent;
        int side;
    } cases[] = {
        {24, 100, 24}, {24, 150, 36}, {-1, 100, 16}, {-1, 150, 24}, {16, 200, 32}, {-1, 125, 20},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.baseSize << " at " << test.percent);
        const wxBitmap bitmap = svg(drawing, test.baseSize)->bitmap(test.percent);
        EXPECT_EQ(bitmap.GetSize(), wxSize(test.side, test.side));
        EXPECT_EQ(bitmap.GetScaleFactor(), test.percent / 100.0);
    }
}

TEST(WxIconSourceSvg, DrawsWhatTheDocumentDrawsAtEachScale) {
    const auto source = svg(drawing, -1);
    SvgDocument reference(drawing);
    for (unsigned percent : {100U, 125U, 150U, 200U, 300U}) {
        SCOPED_TRACE(percent);
        const wxBitmap bitmap = source->bitmap(percent);
        draw::PixelBuffer expected(bitmap.GetWidth(), bitmap.GetHeight());
        reference.render(expected.view());
        const wxImage image = bitmap.ConvertToImage();
        ASSERT_TRUE(image.HasAlpha());
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const draw::Rgba want = draw::decodePixel(expected.view().pixel(x, y), expected.format());
                const draw::Rgba got{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
                                     image.GetAlpha(x, y)};
                differing += want == got ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(WxIconSourceSvg, KnownPixelsAtTwoScales) {
    const auto source = svg(drawing, -1);
    const struct {
        unsigned percent;
        int x;
        int y;
        Pixel pixel;
    } cases[] = {
        {100, 8, 8, {255, 0, 0, 255}}, {100, 4, 4, {255, 0, 0, 255}},   {100, 3, 3, transparent},
        {100, 12, 8, transparent},     {100, 15, 15, {0, 0, 255, 128}}, {200, 16, 16, {255, 0, 0, 255}},
        {200, 7, 7, transparent},      {200, 24, 16, transparent},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.percent << ": " << test.x << ", " << test.y);
        EXPECT_EQ(pixelAt(source->bitmap(test.percent), test.x, test.y), test.pixel);
    }
    // The slanted edge is anti-aliased.
    const int alpha = pixelAt(source->bitmap(100), 2, 15)[3];
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 128);
}

TEST(WxIconSourceSvg, ScaledInsideFillsTheSizeCentredAndKeepsTheCache) {
    const auto source = svg(R"(<svg viewBox="0 0 16 8"><rect width="16" height="8" fill="#00ff00"/></svg>)", -1);
    const wxBitmap cached = source->bitmap(100);
    const wxBitmap fitted = source->scaledInside(wxSize(64, 64));
    EXPECT_EQ(fitted.GetSize(), wxSize(64, 64));
    EXPECT_EQ(fitted.GetScaleFactor(), 1.0);
    // 64 by 32 in the middle rows, nothing above or below.
    EXPECT_EQ(pixelAt(fitted, 0, 16), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(fitted, 63, 47), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(fitted, 32, 15), transparent);
    EXPECT_EQ(pixelAt(fitted, 32, 48), transparent);
    EXPECT_TRUE(source->bitmap(100).IsSameAs(cached));
}

TEST(WxIconSourceSvg, DocumentWithoutExtentDrawsNothing) {
    const auto source = svg("<svg/>", 24);
    EXPECT_FALSE(source->bitmap(100).IsOk());
    const wxBitmap fitted = source->scaledInside(wxSize(8, 8));
    EXPECT_EQ(fitted.GetSize(), wxSize(8, 8));
    EXPECT_EQ(pixelAt(fitted, 4, 4), transparent);
    EXPECT_FALSE(source->scaledInside(wxSize(0, 8)).IsOk());
}

TEST(WxPathIcon, FillsThePathInItsBox) {
    const struct {
        const char* name;
        Icon icon;
        int side;
        int x;
        int y;
        Pixel pixel;
    } cases[] = {
        {"inside", makePathIcon("M4 4h8v8h-8z", wxColour(0, 128, 255)), 16, 8, 8, {0, 128, 255, 255}},
        {"outside", makePathIcon("M4 4h8v8h-8z", wxColour(0, 128, 255)), 16, 2, 2, transparent},
        {"colour alpha", makePathIcon("M4 4h8v8h-8z", wxColour(0, 128, 255, 128)), 16, 8, 8, {0, 128, 255, 128}},
        {"larger box", makePathIconInBox("M4 4h8v8h-8z", 0, 0, 32, 32, *wxRED), 32, 8, 8, {255, 0, 0, 255}},
        {"larger box, outside", makePathIconInBox("M4 4h8v8h-8z", 0, 0, 32, 32, *wxRED), 32, 20, 20, transparent},
        {"shifted box", makePathIconInBox("M4 4h8v8h-8z", 4, 4, 8, 8, *wxRED), 8, 0, 0, {255, 0, 0, 255}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_TRUE(test.icon.name().isEmpty());
        const wxBitmap bitmap = test.icon.bitmap(100);
        EXPECT_EQ(bitmap.GetSize(), wxSize(test.side, test.side));
        EXPECT_EQ(pixelAt(bitmap, test.x, test.y), test.pixel);
    }
}

TEST(WxPathIcon, MalformedPathDataThrows) {
    for (const char* data : {"M4 4 L", "M4 4h8\"/><rect width=\"16", "M4 4 Q"}) {
        SCOPED_TRACE(data);
        EXPECT_THROW(makePathIcon(data, *wxRED), Exception);
    }
}

}  // namespace
}  // namespace vorn::gui::wx
