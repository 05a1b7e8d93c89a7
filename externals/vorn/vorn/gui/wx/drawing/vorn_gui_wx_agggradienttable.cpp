#include "vorn/gui/wx/drawing/vorn_gui_wx_agggradienttable.h"

namespace vorn::gui::wx {

AggGradientTable::AggGradientTable(draw::Rgba c1, draw::Rgba c2) {
    const auto mix = [](std::uint8_t from, std::uint8_t to, unsigned step) {
        return agg::rgba8::lerp(from, to, static_cast<agg::rgba8::value_type>(step));
    };
    for (unsigned v = 0; v < size(); ++v) {
        const unsigned step = (v * 255 + 128) / 256;
        colours_[v] = {mix(c1.r, c2.r, step), mix(c1.g, c2.g, step), mix(c1.b, c2.b, step), mix(c1.a, c2.a, step)};
    }
}

}  // namespace vorn::gui::wx
