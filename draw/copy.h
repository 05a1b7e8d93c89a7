#pragma once

#include "draw/pixelbuffer.h"
#include "draw/rect.h"

namespace draw {

// The parts of from and to that copying the part source of from to (x, y)
// touches: of equal size, aligned pixel for pixel, both empty when nothing
// overlaps. For loops of one's own that copy as copyPixels does.
struct Overlap {
    PixelView from;
    PixelView to;
};
Overlap overlap(const PixelView& from, const Rect& source, const PixelView& to, int x, int y);

// Copies the part source of from to to, its top left at (x, y), converting
// between the views' formats. Whatever lies outside either view is skipped,
// as a device context's blit does.
void copyPixels(const PixelView& from, const Rect& source, const PixelView& to, int x, int y);

// The same, but each pixel of from is laid over to with Porter-Duff
// source-over instead of replacing it.
void blendPixels(const PixelView& from, const Rect& source, const PixelView& to, int x, int y);

}  // namespace draw
