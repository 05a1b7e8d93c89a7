#include "vorn/gui/wx/colour/vorn_gui_wx_hsv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorn::gui::wx {
namespace {

std::string text(const Colour& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
           std::to_string(c.alpha);
}

TEST(Hsv, EveryTwelveBitColourAndEveryGreyComesBack) {
    for (int value = 0; value < 4096; ++value) {
        const Colour colour{static_cast<unsigned char>((value >> 8) * 17),
                            static_cast<unsigned char>(((value >> 4) & 15) * 17),
                            static_cast<unsigned char>((value & 15) * 17), 255};
        const Hsv hsv = rgbToHsv(colour);
        EXPECT_GE(hsv.hue, 0) << text(colour);
        EXPECT_LT(hsv.hue, 360) << text(colour);
        EXPECT_EQ(text(hsvToRgb(hsv)), text(colour));
    }
    for (int grey = 0; grey < 256; ++grey) {
        const auto g = static_cast<unsigned char>(grey);
        const Hsv hsv = rgbToHsv({g, g, g, 255});
        EXPECT_EQ(hsv.saturation, 0) << grey;
        EXPECT_EQ(hsv.hue, 0) << grey;
        EXPECT_EQ(text(hsvToRgb(hsv)), text({g, g, g, 255}));
    }
}

TEST(Hsv, KnownColours) {
    const struct {
        Colour colour;
        float hue;
        float saturation;
        float value;
    } cases[] = {
        {{0, 0, 0, 255}, 0, 0, 0},
        {{255, 255, 255, 255}, 0, 0, 1},
        {{255, 0, 0, 255}, 0, 1, 1},
        {{0, 255, 0, 255}, 120, 1, 1},
        {{0, 0, 255, 255}, 240, 1, 1},
        {{255, 0, 128, 7}, 360 - 30.117647F, 1, 1},  // negative sector wraps; alpha plays no part
        {{0, 128, 255, 0}, 209.88235F, 1, 1},
        {{64, 32, 32, 255}, 0, 0.5F, 64 / 255.0F},
    };
    for (const auto& c : cases) {
        const Hsv hsv = rgbToHsv(c.colour);
        EXPECT_NEAR(hsv.hue, c.hue, 1e-3) << text(c.colour);
        EXPECT_NEAR(hsv.saturation, c.saturation, 1e-6) << text(c.colour);
        EXPECT_NEAR(hsv.value, c.value, 1e-6) << text(c.colour);
    }
}

TEST(Hsv, ReverseTruncatesAndKeepsToAByte) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        Hsv hsv;
        Colour expected;
    } cases[] = {
        {{0, 0, 0.8F}, {204, 204, 204, 255}},  // darker white: truncated, not rounded
        {{0, 1, 0.5F}, {127, 0, 0, 255}},      // 127.5 truncates
        {{60, 1, 1}, {255, 255, 0, 255}},      // each sector boundary
        {{180, 1, 1}, {0, 255, 255, 255}},
        {{300, 1, 1}, {255, 0, 255, 255}},
        {{360, 1, 1}, {255, 0, 255, 255}},  // 360 and beyond: the last sector (value, p, q)
        {{420, 1, 1}, {255, 0, 255, 255}},
        {{-60, 1, 1}, {255, 0, 255, 255}},  // below 0: the last sector too
        {{-30, 1, 1}, {255, 0, 127, 255}},
        {{0, 0, 2}, {255, 255, 255, 255}},  // values outside 0..1 stay within a byte
        {{0, 0, -1}, {0, 0, 0, 255}},
        {{0, 1, nan}, {0, 0, 0, 255}},  // undefined parts give no undefined bytes
        {{nan, 1, 1}, {255, 0, 0, 255}},
        {{infinity, 0.5F, 1}, {255, 127, 0, 255}},
        {{1e30F, 1, 1}, {255, 0, 255, 255}},  // huge: the last sector, no fraction left
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(hsvToRgb(c.hsv)), text(c.expected))
            << c.hsv.hue << " " << c.hsv.saturation << " " << c.hsv.value;
    }
}

TEST(Hsv, DarkerShadeOfAThemeColour) {
    Hsv hsv = rgbToHsv({51, 153, 255, 255});
    hsv.value *= 0.8F;
    EXPECT_EQ(text(hsvToRgb(hsv)), text({40, 122, 204, 255}));
}

}  // namespace
}  // namespace vorn::gui::wx
