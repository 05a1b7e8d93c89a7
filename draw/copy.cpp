#include "draw/copy.h"

#include "draw/blendpixel.h"
#include "draw/blendrow.h"

namespace draw {

Overlap overlap(const PixelView& from, const Rect& source, const PixelView& to, int x, int y) {
    const Rect inSource = intersect(source, from.bounds());
    if (inSource.empty()) {
        return {};
    }
    // Where the clipped source lands, in 64 bits since x + offset may pass INT_MAX.
    const std::int64_t landX = std::int64_t{x} + inSource.x - source.x;
    const std::int64_t landY = std::int64_t{y} + inSource.y - source.y;
    if (landX >= to.width() || landY >= to.height() || landX + inSource.width <= 0 || landY + inSource.height <= 0) {
        return {};
    }
    const Rect target =
        intersect({static_cast<int>(landX), static_cast<int>(landY), inSource.width, inSource.height}, to.bounds());
    const Rect cut{inSource.x + static_cast<int>(target.x - landX), inSource.y + static_cast<int>(target.y - landY),
                   target.width, target.height};
    return {from.sub(cut), to.sub(target)};
}

void copyPixels(const PixelView& from, const Rect& source, const PixelView& to, int x, int y) {
    const Overlap parts = overlap(from, source, to, x, y);
    if (parts.to.empty()) {
        return;
    }
    convertPixels(parts.from, parts.to);
}

void blendPixels(const PixelView& from, const Rect& source, const PixelView& to, int x, int y) {
    const Overlap parts = overlap(from, source, to, x, y);
    const bool premultipliedBoth = from.format() == PixelFormat::Bgra8Premultiplied && to.format() == from.format();
    for (int row = 0; row < parts.to.height(); ++row) {
        const std::uint8_t* in = parts.from.row(row);
        std::uint8_t* out = parts.to.row(row);
        if (premultipliedBoth) {
            blendPremultipliedRow(in, out, parts.to.width());
            continue;
        }
        for (int column = 0; column < parts.to.width(); ++column, in += kBytesPerPixel, out += kBytesPerPixel) {
            blendOver(out, to.format(), loadPremultiplied(in, from.format()));
        }
    }
}

}  // namespace draw
