#include "draw/fill.h"

#include "draw/blendpixel.h"
#include "draw/blendrow.h"

#include <cstring>

namespace draw {

void fillRect(const PixelView& view, const Rect& rect, Rgba colour) {
    const PixelView part = view.sub(rect);
    const auto bytes = encodePixel(colour, view.format());
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data(), sizeof word);
    for (int y = 0; y < part.height(); ++y) {
        fillRow(part.row(y), part.width(), word);
    }
}

void blendRect(const PixelView& view, const Rect& rect, Rgba colour) {
    if (colour.a == 255) {
        fillRect(view, rect, colour);
        return;
    }
    if (colour.a == 0) {
        return;
    }
    const PixelView part = view.sub(rect);
    if (isPremultiplied(view.format())) {
        const auto encoded = encodePixel(colour, view.format());
        std::uint32_t top = 0;
        std::memcpy(&top, encoded.data(), sizeof top);
        for (int y = 0; y < part.height(); ++y) {
            blendColourRow(part.row(y), part.width(), top, colour.a);
        }
        return;
    }
    const Premultiplied scaled = premultiply(colour);
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            blendOver(part.pixel(x, y), view.format(), scaled);
        }
    }
}

void blendColumn(const PixelView& view, int x, Rgba colour) {
    blendRect(view, {x, 0, 1, view.height()}, colour);
}

}  // namespace draw
