#pragma once

#include <wx/colour.h>

#include <array>
#include <cstdint>

namespace vorn::gui::wx {

// Each of red, green and blue is from + (to - from) * t, truncated toward
// zero and kept within 0..255; the result is opaque.
wxColour blendColours(const wxColour& from, const wxColour& to, double t);

// Red, green, blue and alpha, in that order.
std::array<std::uint8_t, 4> toRgba(const wxColour& colour);

// Hue, saturation and lightness, each within 0..1.
struct Hsl {
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
};

Hsl rgbToHsl(const wxColour& colour);
// The opaque colour of the hue, saturation and lightness.
wxColour hslToRgb(const Hsl& hsl);
// The colour with its lightness mirrored (black <-> white), opaque.
wxColour invertLightness(const wxColour& colour);

}  // namespace vorn::gui::wx
