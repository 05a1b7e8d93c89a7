#include "vorn/gui/wx/colour/vorn_gui_wx_hsv.h"

#include <algorithm>
#include <cmath>

namespace vorn::gui::wx {

namespace {

// Single-precision steps leave an exact channel a hair below its integer
// (254.99998 for 255), which truncation would cost a whole step; this much
// is absorbed, far less than the half step that tells truncation from rounding.
constexpr double truncationTolerance = 1.0 / 1024;

// Computed in double and truncated; NaN and values outside a byte are kept
// within 0..255 rather than left to an undefined conversion.
unsigned char channelByte(float component) {
    const double scaled = static_cast<double>(component) * 255 + truncationTolerance;
    if (!(scaled > 0)) {
        return 0;
    }
    return static_cast<unsigned char>(std::min(std::trunc(scaled), 255.0));
}

Colour opaque(float red, float green, float blue) {
    return {channelByte(red), channelByte(green), channelByte(blue), 255};
}

}  // namespace

Hsv rgbToHsv(const Colour& colour) {
    return hsvOfChannels(colour.red / 255.0F, colour.green / 255.0F, colour.blue / 255.0F);
}

Hsv hsvOfChannels(float r, float g, float b) {
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    Hsv hsv;
    hsv.value = max;
    if (max == 0) {
        return hsv;
    }
    const float range = max - min;
    hsv.saturation = range / max;
    if (range == 0) {
        return hsv;
    }
    float h = 0;
    if (r == max) {
        h = (g - b) / range;
    } else if (g == max) {
        h = (b - r) / range + 2;
    } else {
        h = (r - g) / range + 4;
    }
    hsv.hue = h * 60;
    if (hsv.hue < 0) {
        hsv.hue += 360;
    }
    return hsv;
}

Colour hsvToRgb(const Hsv& hsv) {
    const float v = hsv.value;
    if (hsv.saturation == 0) {
        return opaque(v, v, v);
    }
    const float h = hsv.hue / 60;
    const float floored = std::floor(h);
    const float f = h - floored;
    // Tested as a float first: converting a huge or undefined hue is undefined.
    const int sector = floored >= 0 && floored < 6 ? static_cast<int>(floored) : -1;
    const float s = hsv.saturation;
    const float p = v * (1 - s);
    const float q = v * (1 - f * s);
    const float t = v * (1 - (1 - f) * s);
    switch (sector) {
        case 0:
            return opaque(v, t, p);
        case 1:
            return opaque(q, v, p);
        case 2:
            return opaque(p, v, t);
        case 3:
            return opaque(p, q, v);
        case 4:
            return opaque(t, p, v);
        default:
            return opaque(v, p, q);
    }
}

}  // namespace vorn::gui::wx
