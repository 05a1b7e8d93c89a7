#include "vorn/gui/wx/core/vorn_gui_wx_colours.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vorn::gui::wx {
namespace {

TEST(WxColours, BlendTruncatesEachChannelAndIsOpaque) {
    const wxColour from(200, 0, 10, 40);
    const wxColour to(100, 255, 13, 0);
    const struct {
        double t;
        wxColour expected;
    } cases[] = {
        {0.0, {200, 0, 10}},    {1.0, {100, 255, 13}}, {0.5, {150, 127, 11}},  // 127.5 and 11.5 truncate
        {0.333, {166, 84, 10}},                                                // 166.7, 84.9 and 10.999 truncate
        {1.5, {50, 255, 14}},                                                  // past the end, kept within a byte
        {-0.5, {250, 0, 8}},    {-2.0, {255, 0, 4}},
    };
    for (const auto& c : cases) {
        const wxColour blended = blendColours(from, to, c.t);
        EXPECT_EQ(blended, c.expected) << c.t << ": " << blended.GetAsString(wxC2S_CSS_SYNTAX);
        EXPECT_EQ(blended.Alpha(), wxALPHA_OPAQUE);
    }
    EXPECT_EQ(blendColours(wxColour(200, 0, 0), wxColour(100, 0, 0), 0.5), wxColour(150, 0, 0));
}

TEST(WxColours, RgbaBytesInOrder) {
    EXPECT_EQ(toRgba(wxColour(1, 2, 3, 4)), (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

TEST(WxColours, HslOfKnownColours) {
    const struct {
        wxColour colour;
        float hue;
        float saturation;
        float lightness;
    } cases[] = {
        {{128, 128, 128}, 0, 0, 128 / 255.0F},
        {{0, 0, 0}, 0, 0, 0},
        {{255, 255, 255}, 0, 0, 1},
        {{255, 0, 0}, 0, 1, 0.5F},
        {{0, 255, 0}, 1 / 3.0F, 1, 0.5F},
        {{0, 0, 255}, 2 / 3.0F, 1, 0.5F},
        {{255, 0, 128}, (6 - 128 / 255.0F) / 6, 1, 0.5F},  // red the maximum, green below blue
        {{64, 32, 32}, 0, 1 / 3.0F, 48 / 255.0F},
        {{255, 224, 224}, 0, 1, 239.5F / 255},  // lighter than half
    };
    for (const auto& c : cases) {
        const Hsl hsl = rgbToHsl(c.colour);
        EXPECT_NEAR(hsl.hue, c.hue, 1e-6) << c.colour.GetAsString(wxC2S_CSS_SYNTAX);
        EXPECT_NEAR(hsl.saturation, c.saturation, 1e-6) << c.colour.GetAsString(wxC2S_CSS_SYNTAX);
        EXPECT_NEAR(hsl.lightness, c.lightness, 1e-6) << c.colour.GetAsString(wxC2S_CSS_SYNTAX);
    }
}

TEST(WxColours, RgbOfHsl) {
    const struct {
        Hsl hsl;
        wxColour expected;
    } cases[] = {
        {{0.7F, 0, 0.999F}, {254, 254, 254}},  // grey truncates
        {{0, 0, 1.5F}, {255, 255, 255}},
        {{0, 1, 0.5F}, {255, 0, 0}},
        {{0, 1, 0.25F}, {128, 0, 0}},  // 127.5 rounds away from zero
        {{1 / 3.0F, 0.5F, 0.75F}, {159, 223, 159}},
    };
    for (const auto& c : cases) {
        const wxColour rgb = hslToRgb(c.hsl);
        EXPECT_EQ(rgb, c.expected) << c.hsl.hue << "," << c.hsl.saturation << "," << c.hsl.lightness << ": "
                                   << rgb.GetAsString(wxC2S_CSS_SYNTAX);
    }
}

TEST(WxColours, EveryTwelveBitColourSurvivesTheRoundTrip) {
    for (int value = 0; value < 4096; ++value) {
        const wxColour colour(static_cast<unsigned char>((value >> 8) * 17),
                              static_cast<unsigned char>(((value >> 4) & 15) * 17),
                              static_cast<unsigned char>((value & 15) * 17));
        const wxColour back = hslToRgb(rgbToHsl(colour));
        ASSERT_LE(std::abs(back.Red() - colour.Red()), 1) << colour.GetAsString(wxC2S_CSS_SYNTAX);
        ASSERT_LE(std::abs(back.Green() - colour.Green()), 1) << colour.GetAsString(wxC2S_CSS_SYNTAX);
        ASSERT_LE(std::abs(back.Blue() - colour.Blue()), 1) << colour.GetAsString(wxC2S_CSS_SYNTAX);
    }
}

TEST(WxColours, InvertingLightnessMirrorsItAndIsOpaque) {
    const struct {
        wxColour colour;
        wxColour expected;
    } cases[] = {
        {{0, 0, 0, 0}, {255, 255, 255}},
        {{255, 255, 255, 10}, {0, 0, 0}},
        {{255, 0, 0, 128}, {255, 0, 0}},  // lightness one half stays
        {{64, 32, 32}, {223, 191, 191}},  // dark red becomes light red
    };
    for (const auto& c : cases) {
        const wxColour inverted = invertLightness(c.colour);
        EXPECT_EQ(inverted, c.expected) << c.colour.GetAsString(wxC2S_CSS_SYNTAX) << " -> "
                                        << inverted.GetAsString(wxC2S_CSS_SYNTAX);
        EXPECT_EQ(inverted.Alpha(), wxALPHA_OPAQUE);
    }
}

}  // namespace
}  // namespace vorn::gui::wx
