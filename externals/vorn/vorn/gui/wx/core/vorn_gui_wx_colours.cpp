#include "vorn/gui/wx/core/vorn_gui_wx_colours.h"

#include <algorithm>
#include <cmath>

namespace vorn::gui::wx {

namespace {

unsigned char blendChannel(unsigned char from, unsigned char to, double t) {
    const double value = std::trunc(from + (to - from) * t);
    return static_cast<unsigned char>(std::clamp(value, 0.0, 255.0));
}

// One channel of a colour from its hue offset t and the two levels p and q.
float hueChannel(float p, float q, float t) {
    if (t < 0) {
        t += 1;
    }
    if (t > 1) {
        t -= 1;
    }
    if (t < 1.0F / 6) {
        return p + (q - p) * 6 * t;
    }
    if (t < 1.0F / 2) {
        return q;
    }
    if (t < 2.0F / 3) {
        return p + (q - p) * (2.0F / 3 - t) * 6;
    }
    return p;
}

unsigned char toByte(float channel) {
    return static_cast<unsigned char>(std::clamp(std::lround(channel * 255), 0L, 255L));
}

}  // namespace

wxColour blendColours(const wxColour& from, const wxColour& to, double t) {
    return wxColour(blendChannel(from.Red(), to.Red(), t), blendChannel(from.Green(), to.Green(), t),
                    blendChannel(from.Blue(), to.Blue(), t), wxALPHA_OPAQUE);
}

std::array<std::uint8_t, 4> toRgba(const wxColour& colour) {
    return {colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
}

Hsl rgbToHsl(const wxColour& colour) {
    const float r = colour.Red() / 255.0F;
    const float g = colour.Green() / 255.0F;
    const float b = colour.Blue() / 255.0F;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (max + min) / 2;
    if (max == min) {
        return hsl;
    }
    const float d = max - min;
    hsl.saturation = d / (hsl.lightness > 0.5F ? 2 - max - min : max + min);
    if (max == r) {
        hsl.hue = (g - b) / d + (g < b ? 6 : 0);
    } else if (max == g) {
        hsl.hue = (b - r) / d + 2;
    } else {
        hsl.hue = (r - g) / d + 4;
    }
    hsl.hue /= 6;
    return hsl;
}

wxColour hslToRgb(const Hsl& hsl) {
    if (hsl.saturation == 0) {
        const auto grey = static_cast<unsigned char>(std::clamp(hsl.lightness, 0.0F, 1.0F) * 255);
        return wxColour(grey, grey, grey);
    }
    const float l = hsl.lightness;
    const float s = hsl.saturation;
    const float q = l < 0.5F ? l * (1 + s) : l + s - l * s;
    const float p = 2 * l - q;
    return wxColour(toByte(hueChannel(p, q, hsl.hue + 1.0F / 3)), toByte(hueChannel(p, q, hsl.hue)),
                    toByte(hueChannel(p, q, hsl.hue - 1.0F / 3)));
}

wxColour invertLightness(const wxColour& colour) {
    Hsl hsl = rgbToHsl(colour);
    hsl.lightness = 1 - hsl.lightness;
    return hslToRgb(hsl);
}

}  // namespace vorn::gui::wx
