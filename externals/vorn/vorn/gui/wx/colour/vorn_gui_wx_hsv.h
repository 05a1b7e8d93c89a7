#pragma once

#include "vorn/base/vorn_colourrgba.h"

namespace vorn::gui::wx {

// Hue in degrees (0 <= hue < 360 from rgbToHsv), saturation and value 0..1.
struct Hsv {
    float hue = 0;
    float saturation = 0;
    float value = 0;
};

// Reads red, green and blue; alpha plays no part.
Hsv rgbToHsv(const Colour& colour);
// The same on any scale: the value is the largest channel as given.
Hsv hsvOfChannels(float red, float green, float blue);
// Opaque; channels are truncated, not rounded (an exact channel survives
// single-precision noise, so every colour converts back to itself). A hue outside 0..360 falls in
// the last sector, and out-of-range or undefined components stay within a byte.
Colour hsvToRgb(const Hsv& hsv);

}  // namespace vorn::gui::wx
