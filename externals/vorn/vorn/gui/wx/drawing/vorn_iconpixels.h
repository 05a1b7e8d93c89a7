#pragma once

#include "draw/pixelbuffer.h"

namespace vorn {

// Writes (no blending, in the view's format) the one-pixel border of the
// rectangle with the inclusive corners (x0, y0) and (x1, y1), in either
// order. Edges outside the image are left out; the others are clipped to it.
void outlineRectangle(const draw::PixelView& image, int x0, int y0, int x1, int y1, draw::Rgba colour);

// Writes (no blending) the rectangle at (x, y) of w by h pixels; a negative
// w or h extends it left or up. Clipped to the image.
void fillRectangle(const draw::PixelView& image, int x, int y, int w, int h, draw::Rgba colour);

// Premultiplied blue, green, red, alpha pixels become grey of the same
// lightness (0.299 red, 0.587 green, 0.114 blue), alpha kept.
void greyPremultiplied(const draw::PixelView& image);

// The disabled look: grey, then every byte (alpha too) at half strength.
void disabledLook(const draw::PixelView& image);

}  // namespace vorn
