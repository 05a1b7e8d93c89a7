#pragma once

#include <algorithm>
#include <cstdint>

namespace draw {

// A rectangle of whole pixels: the left and top edges are inside, the right
// (x + width) and bottom (y + height) edges are not. A rectangle with a width
// or height of 0 or less is empty. Edges are computed in 64 bits, so a
// rectangle reaching past INT_MAX clips instead of wrapping.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The rectangle between two corners given in any order; the second corner
    // is the exclusive one.
    static Rect fromCorners(int x1, int y1, int x2, int y2);

    bool empty() const { return width <= 0 || height <= 0; }
    std::int64_t right() const { return std::int64_t{x} + width; }
    std::int64_t bottom() const { return std::int64_t{y} + height; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The part of a inside b; an empty rectangle (all zero) when they do not overlap.
Rect intersect(const Rect& a, const Rect& b);

}  // namespace draw
