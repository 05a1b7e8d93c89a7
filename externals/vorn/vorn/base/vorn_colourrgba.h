#pragma once

#include "vorn/base/vorn_string.h"

namespace vorn {

// A colour as four channels in the order red, green, blue, alpha.
template <class T>
struct ColourRgba {
    T red{};
    T green{};
    T blue{};
    T alpha{};

    friend bool operator==(const ColourRgba&, const ColourRgba&) = default;
};

using Colour = ColourRgba<unsigned char>;

// "#RRGGBB" for an opaque colour, else "#AARRGGBB"; upper-case digits.
String colourToHtml(const Colour& colour);
// "r, g, b" for an opaque colour, else "r, g, b, a"; decimal.
void colourToText(const Colour& colour, String& out);
// Reads "#RRGGBB" (alpha 255) or "#AARRGGBB"; false leaves colour unchanged.
bool parseHexColour(const String& text, Colour& colour);
// The hexadecimal forms, or three or four comma-separated decimal channels
// (red, green, blue, alpha). Channels are stored as they are read, so a
// failing part leaves the ones before it written; three parts keep alpha.
bool parseColour(const String& text, Colour& colour);

}  // namespace vorn
