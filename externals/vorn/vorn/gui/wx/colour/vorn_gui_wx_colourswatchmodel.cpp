#include "vorn/gui/wx/colour/vorn_gui_wx_colourswatchmodel.h"

#include <algorithm>
#include <tuple>

#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_hsv.h"

namespace vorn::gui::wx {

namespace {

// On the byte scale, so equal saturations and values compare exactly. The
// hue of a grey never decides an order: equal greys are the same colour.
Hsv swatchKey(const IColourSource* source) {
    const Colour colour = currentColour(*source);
    return hsvOfChannels(colour.red, colour.green, colour.blue);
}

}  // namespace

bool colourBefore(const IColourSource* a, const IColourSource* b) {
    const Hsv ka = swatchKey(a);
    const Hsv kb = swatchKey(b);
    return std::tie(ka.saturation, ka.value, ka.hue) < std::tie(kb.saturation, kb.value, kb.hue);
}

ColourSwatchModel::ColourSwatchModel() {
    const ColourGroup& named = ColourGroupStatic::instance();
    sources_.reserve(static_cast<std::size_t>(named.size()));
    for (int i = 0; i < named.size(); ++i) {
        sources_.push_back(named.source(i));
    }
    std::sort(sources_.begin(), sources_.end(), colourBefore);
}

CellColour cellColourOf(const SmartColour& colour) {
    return {colour.colour(), colour.source() != invalidColourSource()};
}

}  // namespace vorn::gui::wx
