#pragma once

#include <cstdint>

#include "vorn/base/vorn_enumnametable.h"

namespace kestal {

// The preset a gauge colour map starts from; stored by name in the colour
// map's XML.
enum class GaugeColourMapStyle : std::int32_t {
    None = 0,
    Colour5 = 1,
    Colour7 = 2,
    Monochrome = 3,
    BlueRed = 4,
    BlackCyanWhite = 5,
    DeepSea = 6,
    ColourSpectrum = 7,
    Incandescent = 8,
    HeatedMetal = 9,
    Sunrise = 10,
    SteppedColours = 11,
    VisibleSpectrum = 12,
    Custom = 13,
    SharedPreset = 14,
};

}  // namespace kestal

namespace vorn {
template <>
void EnumNameTable<kestal::GaugeColourMapStyle>::fill();
}  // namespace vorn
