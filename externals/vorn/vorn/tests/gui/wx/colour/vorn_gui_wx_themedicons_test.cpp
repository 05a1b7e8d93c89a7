#include "vorn/gui/wx/colour/vorn_gui_wx_themedicons.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <set>
#include <tuple>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

namespace vorn::gui::wx {
namespace {

constexpr int buttonFace = 15;
constexpr int buttonText = 18;

// Distinct desktop colours for button text and face, so a source reading the
// wrong theme colour, or none, is seen.
class ThemedIcons : public ::testing::Test {
protected:
    void SetUp() override {
        setSystemColourOverride(buttonText, Colour{200, 40, 0, 255});
        setSystemColourOverride(buttonFace, Colour{10, 220, 30, 255});
    }
    void TearDown() override {
        setSystemColourOverride(buttonText, Colour{});
        setSystemColourOverride(buttonFace, Colour{});
    }
};

using Rgb = std::tuple<int, int, int>;

Rgb rgb(const wxColour& colour) {
    return {colour.Red(), colour.Green(), colour.Blue()};
}

// The colours of the fully covered pixels.
std::set<Rgb> inkColours(const wxBitmap& bitmap) {
    const wxImage image = bitmap.ConvertToImage();
    std::set<Rgb> colours;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetAlpha(x, y) == 255) {
                colours.emplace(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            }
        }
    }
    return colours;
}

TEST_F(ThemedIcons, TextIconTakesTheButtonTextColourAtEachRendering) {
    const auto source = makeThemedTextIconSource(String(u"H"), wxSize(16, 16), 12);
    const std::set<Rgb> first{rgb(getThemeColour(buttonText))};
    EXPECT_EQ(inkColours(source->bitmap(200)), first);

    setSystemColourOverride(buttonText, Colour{0, 90, 160, 255});
    const std::set<Rgb> changed{{0, 90, 160}};
    EXPECT_EQ(inkColours(source->bitmap(300)), changed);
    // The scale drawn before is drawn again, in the new colour.
    EXPECT_EQ(inkColours(source->bitmap(200)), changed);
    EXPECT_EQ(inkColours(source->scaledInside(wxSize(32, 32))), changed);
}

TEST_F(ThemedIcons, TextIconsCompareByTheCurrentThemeColours) {
    const auto themed = makeThemedTextIconSource(String(u"H"), wxSize(16, 16), 0);
    const auto fixed = [](const wxColour& text, const wxColour& face) {
        return IconSourceText(String(u"H"), wxSize(16, 16), 8, fixedIconColour(text), fixedIconColour(face));
    };
    const wxColour text(200, 40, 0);
    const wxColour face(10, 220, 30);
    struct Case {
        const char* name;
        IconSourceText other;
        bool equal;
    };
    const Case cases[] = {
        {"theme colours", fixed(text, face), true},
        {"other text colour", fixed(*wxBLACK, face), false},
        {"other face colour", fixed(text, *wxWHITE), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(themed->equals(c.other), c.equal) << c.name;
    }
    EXPECT_TRUE(themed->equals(*makeThemedTextIconSource(String(u"H"), wxSize(16, 16), 8)));

    setSystemColourOverride(buttonFace, Colour{255, 255, 255, 255});
    EXPECT_FALSE(themed->equals(cases[0].other));
    EXPECT_TRUE(themed->equals(cases[2].other));
}

TEST_F(ThemedIcons, PathIconIsFilledInTheButtonTextColourOfItsMaking) {
    const char* const path = "M4 4h8v8h-8z";
    const auto pixel = [](const Icon& icon, int x, int y) {
        const wxImage image = icon.bitmap(100).ConvertToImage();
        return std::tuple(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), image.GetAlpha(x, y));
    };
    const Icon icon = makePathIcon(path);
    EXPECT_EQ(pixel(icon, 8, 8), std::tuple(200, 40, 0, 255));
    EXPECT_EQ(std::get<3>(pixel(icon, 2, 2)), 0);
    EXPECT_TRUE(icon.source()->equals(*makePathIcon(path, getThemeColour(buttonText)).source()));

    setSystemColourOverride(buttonText, Colour{0, 90, 160, 255});
    EXPECT_EQ(pixel(makePathIcon(path), 8, 8), std::tuple(0, 90, 160, 255));
}

}  // namespace
}  // namespace vorn::gui::wx
