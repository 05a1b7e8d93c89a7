#pragma once

#include "draw/pixelbuffer.h"

#include <agg_color_rgba.h>

#include <array>
#include <cstddef>

namespace vorn::gui::wx {

// 256 colours from c1 toward c2 for AGG's gradient span generator. Entry v
// lies v * 255 / 256 (to the nearest step) of the way, so entry 255 stops one
// step short of c2.
class AggGradientTable {
public:
    AggGradientTable(draw::Rgba c1, draw::Rgba c2);

    static constexpr std::size_t size() { return 256; }
    const agg::rgba8& operator[](std::size_t index) const { return colours_[index]; }

private:
    std::array<agg::rgba8, 256> colours_;
};

}  // namespace vorn::gui::wx
