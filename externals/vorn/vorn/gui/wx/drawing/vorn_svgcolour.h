#pragma once

#include <agg_color_rgba.h>

#include <string_view>

namespace agg::svg {

// A colour value: "#rgb" or "#rrggbb" (only the low 24 bits of the
// hexadecimal number count), "rgb(...)", "rgba(...)", "none" (transparent
// black) or one of the colour keywords. An unknown keyword throws.
rgba8 parse_color(std::string_view text);

// The alpha byte of an opacity, clamped to 0..1 and rounded.
int8u alpha_of(double opacity);

}  // namespace agg::svg
