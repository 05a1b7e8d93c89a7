#include "vorn/gui/wx/colour/vorn_gui_wx_colourblend.h"

#include <algorithm>
#include <cmath>

namespace vorn::gui::wx {

namespace {

unsigned char blendChannel(unsigned char from, unsigned char to, double t) {
    const double value = std::trunc(from + (to - from) * t);
    if (std::isnan(value)) {
        return from;
    }
    return static_cast<unsigned char>(std::clamp(value, 0.0, 255.0));
}

}  // namespace

Colour blendRgba(const Colour& from, const Colour& to, double t) {
    return {blendChannel(from.red, to.red, t), blendChannel(from.green, to.green, t),
            blendChannel(from.blue, to.blue, t), blendChannel(from.alpha, to.alpha, t)};
}

}  // namespace vorn::gui::wx
