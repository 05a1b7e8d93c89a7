#pragma once

#include <wx/gdicmn.h>

#include "draw/pixelbuffer.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_gradient.h"

class wxDC;

namespace vorn::gui::wx {

// The drawing of grid cells that show a colour or a gradient swatch before
// their text.

// A gradient swatch keeps this width at every resolution.
inline constexpr int gradientSwatchWidth = 20;

// 20 pixels at 96 pixels per inch, scaled in whole percent.
int colourSwatchWidth(int pixelsPerInchY);

struct SwatchCellLayout {
    wxRect swatch;
    wxRect text;
};

// The swatch at the left of the content, full height; the text moved right
// and narrowed by the margin plus the swatch.
SwatchCellLayout layoutSwatchCell(const wxRect& content, int swatchWidth, int margin);

// The text width with both margins, plus margin and swatch when one shows.
int swatchCellWidth(int textWidth, int margin, bool swatchShown, int swatchWidth);

// Filled with the colour (alpha included), outlined black.
void drawColourSwatch(wxDC& dc, const wxRect& swatch, const Colour& colour);

// The interior (one pixel in from each side) painted column by column, column
// i of w in the gradient's colour at i / w, then outlined black.
void drawGradientSwatch(wxDC& dc, const wxRect& swatch, const Gradient& gradient);

// The columns of a gradient strip of that size, premultiplied BGRA.
draw::PixelBuffer renderGradientStrip(const Gradient& gradient, int width, int height);

}  // namespace vorn::gui::wx
