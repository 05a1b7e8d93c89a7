#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_colourswatchmodel.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_swatchcell.h"
#include "vorn_gui_wx_colourtesting.h"

namespace vorn::gui::wx {
namespace {

using testing::text;

TEST(SwatchOrder, GreysFirstThenBySaturationValueAndHue) {
    const struct {
        Colour first;
        Colour second;
    } ordered[] = {
        {{128, 0, 0, 255}, {255, 0, 0, 255}},    // same saturation: darker first
        {{0, 0, 0, 255}, {128, 128, 128, 255}},  // greys dark to light
        {{128, 128, 128, 255}, {255, 255, 255, 255}},
        {{255, 255, 255, 255}, {255, 128, 128, 255}},  // any grey before any colour
        {{255, 128, 128, 255}, {255, 0, 0, 255}},      // rising saturation
        {{255, 0, 0, 255}, {0, 255, 0, 255}},          // ties by hue
        {{0, 255, 0, 255}, {0, 0, 255, 255}},
    };
    for (const auto& o : ordered) {
        SmartColour a(o.first);
        SmartColour b(o.second);
        EXPECT_TRUE(colourBefore(&a, &b)) << text(o.first) << " before " << text(o.second);
        EXPECT_FALSE(colourBefore(&b, &a)) << text(o.first) << " before " << text(o.second);
    }
    SmartColour grey(Colour{7, 7, 7, 255});
    SmartColour sameGrey(Colour{7, 7, 7, 0});  // alpha plays no part
    EXPECT_FALSE(colourBefore(&grey, &sameGrey));
    EXPECT_FALSE(colourBefore(&sameGrey, &grey));
}

TEST(SwatchOrder, ModelListsEveryNamedColourInOrder) {
    const RCPtr<ColourSwatchModel> model(new ColourSwatchModel());
    EXPECT_EQ(model->columns(), 16);
    const auto& sources = model->sources();
    ASSERT_EQ(sources.size(), 146U);
    for (std::size_t i = 1; i < sources.size(); ++i) {
        EXPECT_FALSE(colourBefore(sources[i], sources[i - 1])) << i;
    }
    EXPECT_EQ(toUtf8(sources.front()->name()), "Black");
    EXPECT_EQ(toUtf8(sources[1]->name()), "DimGray");  // the greys, dark to light, come first
    // Fully saturated at full value with the largest hue: Fuchsia and Magenta, in either order.
    EXPECT_EQ(text(currentColour(*sources.back())), "255,0,255,255");
}

TEST(CellColour, OnlyColoursWithASourceOtherThanTheInvalidOneShow) {
    const struct {
        SmartColour colour;
        bool present;
        const char* rgba;
    } cases[] = {
        {SmartColour(), false, "0,0,0,255"},
        {SmartColour(Colour{1, 2, 3, 4}), true, "1,2,3,4"},
        {SmartColour(ColourGroupStatic::instance().findSource("Red")), true, "255,0,0,255"},
    };
    for (const auto& c : cases) {
        const CellColour cell = cellColourOf(c.colour);
        EXPECT_EQ(cell.present, c.present) << c.rgba;
        EXPECT_EQ(text(cell.colour), c.rgba);
    }
}

TEST(SwatchCell, WidthsAndLayout) {
    EXPECT_EQ(colourSwatchWidth(96), 20);
    EXPECT_EQ(colourSwatchWidth(144), 30);
    EXPECT_EQ(colourSwatchWidth(120), 25);
    EXPECT_EQ(colourSwatchWidth(100), 20);  // whole percent: 104 % of 20
    EXPECT_EQ(swatchCellWidth(50, 2, false, 30), 54);
    EXPECT_EQ(swatchCellWidth(50, 2, true, 30), 86);
    const SwatchCellLayout layout = layoutSwatchCell(wxRect(10, 5, 100, 18), gradientSwatchWidth, 2);
    EXPECT_EQ(layout.swatch, wxRect(10, 5, 20, 18));
    EXPECT_EQ(layout.text, wxRect(32, 5, 78, 18));
}

TEST(SwatchCell, GradientStripColumns) {
    Gradient gradient;
    gradient.setColours(SmartColour(Colour{0, 0, 0, 255}), SmartColour(Colour{255, 255, 255, 255}), 0.5);
    draw::PixelBuffer strip = renderGradientStrip(gradient, 4, 3);
    const draw::PixelView view = strip.view();
    const char* columns[] = {"0,0,0,255", "63,63,63,255", "127,127,127,255", "191,191,191,255"};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            const draw::Rgba pixel = draw::decodePixel(view.pixel(x, y), view.format());
            EXPECT_EQ(text({pixel.r, pixel.g, pixel.b, pixel.a}), columns[x]) << x << "," << y;
        }
    }
    EXPECT_TRUE(renderGradientStrip(gradient, 0, 3).empty());
}

std::string pixelAt(const wxImage& image, int x, int y) {
    return text({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), 255});
}

// The outline, allowing for the desktop's anti-aliasing at the edges.
bool isOutline(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 64 && image.GetGreen(x, y) < 64 && image.GetBlue(x, y) < 64;
}

TEST(SwatchCell, DrawsSwatchesWithABlackOutline) {
    wxBitmap bitmap(40, 10, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        drawColourSwatch(dc, wxRect(0, 0, 10, 10), Colour{0, 128, 255, 255});
        Gradient gradient;
        gradient.setColours(SmartColour(Colour{255, 0, 0, 255}), SmartColour(Colour{0, 0, 255, 255}), 0.5);
        drawGradientSwatch(dc, wxRect(20, 0, 20, 10), gradient);
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(isOutline(image, 0, 5));
    EXPECT_TRUE(isOutline(image, 9, 5));
    EXPECT_TRUE(isOutline(image, 5, 0));
    EXPECT_EQ(pixelAt(image, 5, 5), "0,128,255,255");
    EXPECT_EQ(pixelAt(image, 15, 5), "255,255,255,255");  // between the swatches: untouched
    EXPECT_TRUE(isOutline(image, 20, 5));
    EXPECT_EQ(pixelAt(image, 21, 5), "255,0,0,255");    // column 0 of 18
    EXPECT_EQ(pixelAt(image, 30, 5), "127,0,127,255");  // column 9 of 18: half way
    EXPECT_EQ(pixelAt(image, 38, 5), "14,0,240,255");   // column 17 of 18
    EXPECT_TRUE(isOutline(image, 39, 5));
}

}  // namespace
}  // namespace vorn::gui::wx
