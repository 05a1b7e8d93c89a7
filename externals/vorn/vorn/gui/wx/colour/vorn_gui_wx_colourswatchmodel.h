#pragma once

#include <vector>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/model/vorn_model.h"

namespace vorn::gui::wx {

// Whether a's colour comes before b's among the swatches: greys first, dark
// to light, then by rising saturation, each level dark to light, ties by hue.
bool colourBefore(const IColourSource* a, const IColourSource* b);

// The swatches of the named colours in the picker dialog.
class ColourSwatchModel : public Model {
public:
    ColourSwatchModel();

    int columns() const noexcept { return columns_; }
    // The named colours' sources in swatch order (not owned).
    const std::vector<IColourSource*>& sources() const noexcept { return sources_; }

private:
    int columns_ = 16;
    std::vector<IColourSource*> sources_;
};

// What a colour cell shows: the colour's value, and whether it has one at
// all (a colour bound to the invalid source has none).
struct CellColour {
    Colour colour = opaqueBlack;
    bool present = false;
};
CellColour cellColourOf(const SmartColour& colour);

}  // namespace vorn::gui::wx
