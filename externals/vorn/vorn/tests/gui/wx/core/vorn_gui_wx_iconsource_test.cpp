#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourceico.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcepng.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcerecolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcesvg.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcetext.h"
#include "vorn/gui/wx/core/vorn_gui_wx_imageresources.h"
#include "vorn/gui/wx/drawing/vorn_icoreader.h"
#include "vorn_gui_wx_testresources.h"

namespace vorn::gui::wx {
namespace {

using Pixel = std::array<unsigned char, 4>;  // red, green, blue, alpha

// A 32-bit bitmap whose every pixel is pixel(x, y).
wxBitmap painted(int width, int height, const std::function<Pixel(int, int)>& pixel) {
    wxImage image(width, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel p = pixel(x, y);
            image.SetRGB(x, y, p[0], p[1], p[2]);
            image.SetAlpha(x, y, p[3]);
        }
    }
    return wxBitmap(image, 32);
}

wxBitmap solid(int side, Pixel colour) {
    return painted(side, side, [colour](int, int) { return colour; });
}

Pixel pixelAt(const wxBitmap& bitmap, int x, int y) {
    const wxImage image = bitmap.ConvertToImage();
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
            image.HasAlpha() ? image.GetAlpha(x, y) : static_cast<unsigned char>(255)};
}

std::shared_ptr<IconSource> scaled(Pixel colour, int side = 16) {
    return std::make_shared<IconSourceScaled>(solid(side, colour));
}

std::vector<std::uint8_t> icoFixture(const char* name) {
    std::ifstream in(std::string(VORN_TEST_DATA) + "/../../drawing/data/ico/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr Pixel red{255, 0, 0, 255};
constexpr Pixel blue{0, 0, 255, 255};

std::shared_ptr<IconSource> svg(const char* text, int baseSize = -1) {
    return std::make_shared<IconSourceSvg>(std::make_unique<SvgDocument>(text), baseSize);
}

const char* const squareSvg = R"(<svg viewBox="0 0 16 16"><rect x="4" y="4" width="8" height="8" fill="red"/></svg>)";

std::shared_ptr<IconSource> text(const char* text, wxSize size = wxSize(16, 16), int height = 12,
                                 const wxColour& colour = *wxBLACK, const wxColour& back = *wxWHITE) {
    return std::make_shared<IconSourceText>(String::fromUtf8(text), size, height, fixedIconColour(colour),
                                            fixedIconColour(back));
}

struct KindCase {
    const char* kind;
    std::function<std::shared_ptr<IconSource>()> make;
    const char* name;
    unsigned nativeScale;
    // The message scaledInside throws, or null when it answers.
    const char* scaledInsideError;
    // The side of what scaledInside answers for 64 x 64.
    int fittedSide = 64;
};

std::shared_ptr<IconSource> named(std::shared_ptr<IconSourceTransformed> source) {
    source->setName("dark-x");
    return source;
}

const KindCase kinds[] = {
    {"scaled", [] { return std::make_shared<IconSourceScaled>(solid(30, red), 150); }, "", 150, nullptr},
    {"fixed", [] { return std::make_shared<IconSourceFixed>(solid(10, red)); }, "", 100, nullptr, 10},
    {"bitmaps",
     [] {
         auto source = std::make_shared<IconSourceBitmaps>();
         source->add(solid(16, red), 100);
         source->add(solid(40, red), 250);
         return source;
     },
     "", 250, "IconSourceBitmaps::scaledInside not implemented"},
    {"bitmaps below 100",
     [] {
         auto source = std::make_shared<IconSourceBitmaps>();
         source->add(solid(8, red), 50);
         return source;
     },
     "", 100, "IconSourceBitmaps::scaledInside not implemented"},
    {"icon file", [] { return std::make_shared<IconSourceIco>(icoFixture("sizes.ico"), 32); }, "", 150,
     "IconSourceBitmaps::scaledInside not implemented"},
    {"resource over an icon file",
     [] {
         auto source = std::make_shared<IconSourceResource>(std::make_shared<IconSourceIco>(icoFixture("sizes.ico")));
         source->setName("app.ico");
         return source;
     },
     "app.ico", 300, "IconSourceBitmaps::scaledInside not implemented"},
    {"png resource", [] { return std::make_shared<IconSourcePngResource>("square.png", imageResources()); },
     "square.png", 200, nullptr},
    {"inverted", [] { return named(std::make_shared<IconSourceInverted>(scaled(red))); }, "dark-x", 100,
     "IconSourceInverted::scaledInside not implemented"},
    {"lightness inverted", [] { return std::make_shared<IconSourceInvertLightness>(scaled(red)); }, "", 100,
     "IconSourceInvertLightness::scaledInside not implemented"},
    {"colourized", [] { return std::make_shared<IconSourceColourized>(scaled(red), *wxBLUE); }, "", 100,
     "IconSourceColourized::scaledInside not implemented"},
    {"auto theme",
     [] {
         return std::make_shared<IconSourceAutoTheme>(
             std::make_shared<IconSourcePngResource>("square.png", imageResources()));
     },
     "square.png", 200, nullptr},
    {"auto theme of nothing", [] { return std::make_shared<IconSourceAutoTheme>(nullptr); }, "", 100, nullptr},
    {"background",
     [] {
         return std::make_shared<IconSourceBackground>(scaled(red), fixedIconColour(*wxBLUE), fixedIconColour(*wxBLUE),
                                                       1);
     },
     "", 100, "IconSourceBackground::scaledInside not implemented"},
    {"svg", [] { return svg(squareSvg, 24); }, "", 100, nullptr},
    {"text", [] { return text("A"); }, "", 100, nullptr},
};

class WxIconSourceKinds : public ::testing::Test {
protected:
    void SetUp() override { testing::fillTestResources(); }
    void TearDown() override { App::setDarkTheme(false); }
};

TEST_F(WxIconSourceKinds, NamesScalesAndFitting) {
    for (const KindCase& test : kinds) {
        SCOPED_TRACE(test.kind);
        const std::shared_ptr<IconSource> source = test.make();
        EXPECT_EQ(source->name(), test.name);
        EXPECT_EQ(source->nativeScale(), test.nativeScale);
        if (test.scaledInsideError != nullptr) {
            try {
                source->scaledInside(wxSize(64, 64));
                ADD_FAILURE() << "no exception";
            } catch (const Exception& error) {
                EXPECT_STREQ(error.what(), test.scaledInsideError);
            }
        } else if (source->bitmap(100).IsOk()) {
            const wxBitmap fitted = source->scaledInside(wxSize(64, 64));
            EXPECT_EQ(fitted.GetSize(), wxSize(test.fittedSide, test.fittedSide));
            EXPECT_EQ(fitted.GetScaleFactor(), 1.0);
        }
        // Every kind is equal to itself and to nothing of another kind.
        EXPECT_TRUE(source->equals(*source));
        EXPECT_FALSE(source->equals(IconSourceFixed(solid(2, red))));
    }
}

TEST_F(WxIconSourceKinds, EqualityByContent) {
    const auto same = scaled(red);
    const auto colourized = [](std::shared_ptr<IconSource> inner, const wxColour& colour) {
        return std::make_shared<IconSourceColourized>(std::move(inner), colour);
    };
    const struct {
        const char* name;
        std::shared_ptr<IconSource> a;
        std::shared_ptr<IconSource> b;
        bool equal;
    } cases[] = {
        {"scaled, same pixels", scaled(red), scaled(red), true},
        {"scaled, other pixels", scaled(red), scaled(blue), false},
        {"scaled, other size", scaled(red, 16), scaled(red, 8), false},
        {"scaled, other native scale", scaled(red), std::make_shared<IconSourceScaled>(solid(16, red), 200), false},
        {"fixed against scaled", std::make_shared<IconSourceFixed>(solid(16, red)), scaled(red), false},
        {"icon files with the same bytes", std::make_shared<IconSourceIco>(icoFixture("sizes.ico")),
         std::make_shared<IconSourceIco>(icoFixture("sizes.ico")), true},
        {"icon files, other base size", std::make_shared<IconSourceIco>(icoFixture("sizes.ico"), 16),
         std::make_shared<IconSourceIco>(icoFixture("sizes.ico"), 32), false},
        // Without file bytes the bitmaps decide, not the empty byte lists.
        {"icons from other bitmaps", std::make_shared<IconSourceIco>(std::vector{solid(16, red)}),
         std::make_shared<IconSourceIco>(std::vector{solid(16, blue)}), false},
        {"icons from equal bitmaps", std::make_shared<IconSourceIco>(std::vector{solid(16, red)}),
         std::make_shared<IconSourceIco>(std::vector{solid(16, red)}), true},
        {"png resources", std::make_shared<IconSourcePngResource>("square.png", imageResources()),
         std::make_shared<IconSourcePngResource>("square.png", imageResources()), true},
        {"png resources, other names", std::make_shared<IconSourcePngResource>("square.png", imageResources()),
         std::make_shared<IconSourcePngResource>("moon.png", imageResources()), false},
        {"colourized alike", colourized(same, *wxBLUE), colourized(scaled(red), *wxBLUE), true},
        {"colourized, other alpha", colourized(same, wxColour(0, 0, 255, 255)),
         colourized(same, wxColour(0, 0, 255, 128)), false},
        {"inverted over other sources", std::make_shared<IconSourceInverted>(scaled(red)),
         std::make_shared<IconSourceInverted>(scaled(blue)), false},
        {"inverted, other names", named(std::make_shared<IconSourceInverted>(same)),
         std::make_shared<IconSourceInverted>(same), false},
        {"inverted against lightness inverted", std::make_shared<IconSourceInverted>(same),
         std::make_shared<IconSourceInvertLightness>(same), false},
        {"auto theme over equal sources", std::make_shared<IconSourceAutoTheme>(scaled(red)),
         std::make_shared<IconSourceAutoTheme>(scaled(red)), true},
        {"backgrounds, other outline width",
         std::make_shared<IconSourceBackground>(same, fixedIconColour(*wxBLUE), fixedIconColour(*wxBLUE), 1),
         std::make_shared<IconSourceBackground>(same, fixedIconColour(*wxBLUE), fixedIconColour(*wxBLUE), 2), false},
        {"backgrounds, other fill",
         std::make_shared<IconSourceBackground>(same, fixedIconColour(*wxBLUE), fixedIconColour(*wxBLUE), 1),
         std::make_shared<IconSourceBackground>(same, fixedIconColour(*wxRED), fixedIconColour(*wxBLUE), 1), false},
        {"svg, same text and base size", svg(squareSvg, 24), svg(squareSvg, 24), true},
        {"svg, other base size", svg(squareSvg, 24), svg(squareSvg), false},
        {"svg, other text", svg(squareSvg), svg("<svg viewBox=\"0 0 16 16\"/>"), false},
        {"path icons alike", makePathIcon("M4 4h8v8h-8z", *wxRED).source(),
         makePathIcon("M4 4h8v8h-8z", *wxRED).source(), true},
        // Unlike icons are not equal, though neither was read from a text.
        {"path icons, other paths", makePathIcon("M4 4h8v8h-8z", *wxRED).source(),
         makePathIcon("M0 0h8v8h-8z", *wxRED).source(), false},
        {"path icons, other colours", makePathIcon("M4 4h8v8h-8z", *wxRED).source(),
         makePathIcon("M4 4h8v8h-8z", *wxBLUE).source(), false},
        {"texts alike", text("A"), text("A"), true},
        {"texts, other text", text("A"), text("B"), false},
        {"texts, other size", text("A"), text("A", wxSize(16, 20)), false},
        {"texts, other character height", text("A"), text("A", wxSize(16, 16), 10), false},
        {"texts, other colour", text("A"), text("A", wxSize(16, 16), 12, *wxRED), false},
        {"texts, other background", text("A"), text("A", wxSize(16, 16), 12, *wxBLACK, *wxRED), false},
        {"text, character height 0 is half the base height", text("A", wxSize(16, 20), 10),
         text("A", wxSize(16, 20), 0), true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.a->equals(*test.b), test.equal);
        EXPECT_EQ(test.b->equals(*test.a), test.equal);
    }
}

TEST_F(WxIconSourceKinds, ScaledKeepsItsBitmapAndResamplesOnce) {
    const wxBitmap original = solid(16, red);
    const IconSourceScaled source(original);
    EXPECT_TRUE(source.bitmap(100).IsSameAs(original));
    const wxBitmap larger = source.bitmap(150);
    EXPECT_EQ(larger.GetSize(), wxSize(24, 24));
    EXPECT_EQ(larger.GetScaleFactor(), 1.5);
    EXPECT_TRUE(source.bitmap(150).IsSameAs(larger));
    EXPECT_EQ(IconSourceScaled(solid(16, red)).scaledInside(wxSize(64, 64)).GetSize(), wxSize(64, 64));
    const IconSourceScaled wide(painted(32, 16, [](int, int) { return red; }));
    EXPECT_EQ(wide.scaledInside(wxSize(64, 64)).GetSize(), wxSize(64, 32));
}

TEST_F(WxIconSourceKinds, BitmapsShowStoredScalesAsTheyAre) {
    IconSourceBitmaps source;
    const wxBitmap stored = solid(32, red);
    source.add(solid(16, blue), 100);
    source.add(stored, 200);
    EXPECT_TRUE(source.bitmap(200).IsSameAs(stored));
    EXPECT_EQ(source.bitmap(150).GetSize(), wxSize(24, 24));
    EXPECT_EQ(pixelAt(source.bitmap(150), 0, 0), red);
    EXPECT_EQ(source.bitmap(50).GetSize(), wxSize(8, 8));
}

TEST_F(WxIconSourceKinds, IconFileScalesByWidth) {
    const struct {
        int baseSize;
        int resultBase;
        unsigned nativeScale;
        unsigned scaleOf16;
        unsigned scaleOf48;
    } cases[] = {{-1, 16, 300, 100, 300}, {32, 32, 150, 50, 150}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.baseSize);
        const IconSourceIco source(icoFixture("sizes.ico"), test.baseSize);
        EXPECT_EQ(source.baseSize(), test.resultBase);
        EXPECT_EQ(source.nativeScale(), test.nativeScale);
        EXPECT_EQ(source.bitmap(test.scaleOf16).GetWidth(), 16);
        const wxBitmap largest = source.bitmap(test.scaleOf48);
        EXPECT_EQ(largest.GetWidth(), 48);
        EXPECT_EQ(largest.GetScaleFactor(), test.scaleOf48 / 100.0);
        // Each image keeps its own pixels: red is the width.
        EXPECT_EQ(pixelAt(largest, 0, 0), (Pixel{48, 0, 0, 255}));
    }
    EXPECT_EQ(IconSourceIco(std::vector<wxBitmap>{}).baseSize(), 16);
    EXPECT_THROW(IconSourceIco(icoFixture("sizes.ico"), 0), Exception);
    EXPECT_THROW(IconSourceIco(std::vector<std::uint8_t>{0, 0, 2, 0, 0, 0}), IcoFormatError);
}

TEST_F(WxIconSourceKinds, PngResourceDrawsFromTheVariantAtOrAbove) {
    // square.png: red at 100, green at 150 and 200.
    const IconSourcePngResource source("square.png", imageResources());
    const struct {
        unsigned percent;
        int side;
        Pixel colour;
    } cases[] = {{100, 16, red}, {125, 20, {0, 255, 0, 255}}, {250, 40, {0, 255, 0, 255}}};
    for (const auto& test : cases) {
        const wxBitmap bitmap = source.bitmap(test.percent);
        EXPECT_EQ(bitmap.GetSize(), wxSize(test.side, test.side)) << test.percent;
        EXPECT_EQ(bitmap.GetScaleFactor(), test.percent / 100.0) << test.percent;
    }
}

// A 4 x 4 icon: half-transparent dark red on the left half, transparent on the right.
wxBitmap halfIcon() {
    return painted(4, 4, [](int x, int) { return x < 2 ? Pixel{100, 0, 0, 128} : Pixel{0, 0, 0, 0}; });
}

TEST_F(WxIconSourceKinds, DerivedSourcesAtKnownPixels) {
    const auto icon = std::make_shared<IconSourceScaled>(halfIcon());
    const wxBitmap plain = solid(4, {0, 0, 0, 255});
    const struct {
        const char* name;
        wxBitmap bitmap;
        Pixel left;
        Pixel right;
    } cases[] = {
        {"inverted", IconSourceInverted(icon).bitmap(100), {155, 255, 255, 128}, {255, 255, 255, 0}},
        {"colourized keeps alpha",
         IconSourceColourized(icon, wxColour(0, 200, 0, 10)).bitmap(100),
         {0, 200, 0, 128},
         {0, 200, 0, 0}},
        {"disabled",
         Icon(icon, String()).disabled(wxColour(128, 128, 128)).bitmap(100),
         {128, 128, 128, 128},
         {128, 128, 128, 0}},
        {"lightness of black", invertBitmapLightness(plain), {255, 255, 255, 255}, {255, 255, 255, 255}},
        {"lightness of pure red", invertBitmapLightness(solid(4, red)), red, red},
        // No alpha and no mask: nothing to recolour.
        {"colourized 24-bit",
         colourizeBitmap(wxBitmap(plain.ConvertToImage().ConvertToGreyscale(), 24), *wxRED),
         {0, 0, 0, 255},
         {0, 0, 0, 255}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(test.bitmap.IsOk());
        EXPECT_EQ(pixelAt(test.bitmap, 0, 1), test.left);
        EXPECT_EQ(pixelAt(test.bitmap, 3, 1), test.right);
    }
}

TEST_F(WxIconSourceKinds, BackgroundFillAndOutline) {
    const auto glyph = std::make_shared<IconSourceScaled>(halfIcon());
    const Pixel fill{0, 0, 255, 255};
    const Pixel outline{0, 255, 0, 255};
    // The glyph's half-transparent red over the fill, over the outline and over nothing.
    const Pixel onFill{50, 0, 127, 255};
    const Pixel onOutline{50, 127, 0, 255};
    const Pixel alone{100, 0, 0, 128};
    const Pixel clear{0, 0, 0, 0};
    const struct {
        int outlineWidth;
        unsigned percent;
        // Row 1 of the 4-pixel (100 %) or 6-pixel (150 %) bitmap; no value
        // where resampling the glyph blurs its edge.
        std::vector<std::optional<Pixel>> row;
    } cases[] = {
        {0, 100, {onFill, onFill, fill, fill}},
        {1, 150, {onOutline, std::nullopt, std::nullopt, std::nullopt, std::nullopt, outline}},
        {2, 100, {alone, onOutline, outline, clear}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.outlineWidth);
        const IconSourceBackground source(glyph, fixedIconColour(wxColour(0, 0, 255)),
                                          fixedIconColour(wxColour(0, 255, 0)), test.outlineWidth);
        const wxBitmap bitmap = source.bitmap(test.percent);
        ASSERT_EQ(bitmap.GetWidth(), static_cast<int>(test.row.size()));
        for (std::size_t x = 0; x < test.row.size(); ++x) {
            if (!test.row[x]) {
                continue;
            }
            const Pixel p = pixelAt(bitmap, static_cast<int>(x), 1);
            for (std::size_t channel = 0; channel < 4; ++channel) {
                EXPECT_NEAR(p[channel], (*test.row[x])[channel], 2) << "x " << x << " channel " << channel;
            }
        }
    }
}

TEST_F(WxIconSourceKinds, AutoThemeFollowsTheDarkFlag) {
    const auto black = std::make_shared<IconSourceScaled>(solid(4, {0, 0, 0, 255}));
    const IconSourceAutoTheme source(black);
    EXPECT_EQ(pixelAt(source.bitmap(100), 0, 0), (Pixel{0, 0, 0, 255}));
    App::setDarkTheme(true);
    EXPECT_EQ(pixelAt(source.bitmap(100), 0, 0), (Pixel{255, 255, 255, 255}));
    App::setDarkTheme(false);
    EXPECT_EQ(pixelAt(source.bitmap(100), 0, 0), (Pixel{0, 0, 0, 255}));
}

TEST_F(WxIconSourceKinds, IconOperations) {
    const Icon icon(std::make_shared<IconSourceScaled>(solid(16, red)), String());
    const wxBitmapBundle bundle = icon.bitmapBundle();
    EXPECT_EQ(bundle.GetBitmap(wxSize(16, 16)).GetSize(), wxSize(16, 16));
    EXPECT_EQ(bundle.GetBitmap(wxSize(24, 24)).GetSize(), wxSize(24, 24));
    EXPECT_EQ(bundle.GetBitmap(wxSize(64, 64)).GetSize(), wxSize(64, 64));
    EXPECT_FALSE(Icon().bitmapBundle().IsOk());
    EXPECT_TRUE(Icon().disabled(*wxLIGHT_GREY).empty());

    const Icon onSquare = makeBackgroundIcon(Icon(std::make_shared<IconSourceScaled>(halfIcon()), "x"), *wxBLUE);
    EXPECT_TRUE(onSquare.name().isEmpty());
    EXPECT_EQ(pixelAt(onSquare.bitmap(100), 3, 3), (Pixel{0, 0, 255, 255}));

    EXPECT_EQ(scaleBitmapToHeight(painted(30, 20, [](int, int) { return red; }), 10).GetSize(), wxSize(15, 10));
}

}  // namespace
}  // namespace vorn::gui::wx
