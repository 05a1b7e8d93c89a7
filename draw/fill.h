#pragma once

#include "draw/pixelbuffer.h"
#include "draw/rect.h"

namespace draw {

// Writes colour into every pixel of rect inside the view, without blending.
void fillRect(const PixelView& view, const Rect& rect, Rgba colour);

// Porter-Duff source-over of colour onto every pixel of rect inside the view.
// Alpha 255 gives exactly the colour; alpha 0 changes nothing.
void blendRect(const PixelView& view, const Rect& rect, Rgba colour);

// blendRect over the whole column x, top to bottom.
void blendColumn(const PixelView& view, int x, Rgba colour);

}  // namespace draw
