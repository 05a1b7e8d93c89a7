#pragma once

#include "draw/pixelbuffer.h"
#include "draw/rect.h"

#include <vector>

namespace draw {

// A soft shadow drawn once and spread around any rectangle by nine-patch
// stretching. size is the shadow's reach beyond the rectangle and its blur
// radius; the blur is AGG's stack blur, which reaches at most 254 pixels.

// The tile: 4 * size pixels square (premultiplied BGRA), transparent but for
// the blurred black square from (size, size) to (3 * size, 3 * size) whose
// alpha is opacity * 255, truncated and limited to 0 .. 255. Empty for a size
// of 0 or less; std::invalid_argument when the tile would exceed kMaxSide.
PixelBuffer renderShadowTile(int size, double opacity);

// One piece of the nine-patch: the part of the tile and where it is stretched to.
struct ShadowPatch {
    Rect source;
    Rect target;

    friend bool operator==(const ShadowPatch&, const ShadowPatch&) = default;
};

// The patches that lay a tile of the given size around target, rows first,
// then columns; patches of no area are left out. The shadow reaches size
// pixels beyond the left and top edges and size - 1 beyond the right and
// bottom ones (the tile's middle strip is 2 pixels).
std::vector<ShadowPatch> shadowPatches(const Rect& target, int size);

}  // namespace draw
