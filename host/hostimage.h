#pragma once

// The picture format of every image the host holds or shares: a 12-byte
// header, then rows of 32-bit pixels stored blue, green, red, alpha.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw/pixelbuffer.h"
#include "draw/rect.h"

namespace quorrel {

struct ImageHeader {
    std::uint16_t width;
    std::uint16_t height;
    std::uint16_t stride;  // bytes per row, 4 x width
    std::uint8_t bitsPerPixel;
    std::uint8_t flags;    // bit 0: the background must be redrawn
    std::uint32_t colour;  // panel colour 0xRRGGBB last painted
};

static_assert(sizeof(ImageHeader) == 12);
static_assert(offsetof(ImageHeader, stride) == 4);
static_assert(offsetof(ImageHeader, bitsPerPixel) == 6);
static_assert(offsetof(ImageHeader, flags) == 7);
static_assert(offsetof(ImageHeader, colour) == 8);

inline constexpr std::uint8_t imageBackgroundDirty = 0x01;

using Rect = draw::Rect;

// A view of an image in memory that someone else owns (a frame buffer of
// the shared memory, or an OwnedImage).
class ImageRef {
public:
    explicit ImageRef(std::uint8_t* base) : base_(base) {}

    // Writes a header for width x height at 32 bits per pixel.
    static void initHeader(std::uint8_t* base, std::uint16_t width, std::uint16_t height);
    static std::size_t byteSize(std::uint16_t width, std::uint16_t height);

    ImageHeader header() const;
    void setFlags(std::uint8_t flags) const;
    void setColour(std::uint32_t colour) const;
    std::uint8_t* base() const { return base_; }
    std::uint32_t* pixel(std::int32_t x, std::int32_t y) const;
    // The pixels for draw: stored blue, green, red, alpha, colour not scaled by alpha.
    draw::PixelView view() const;
    std::int32_t width() const { return header().width; }
    std::int32_t height() const { return header().height; }

private:
    std::uint8_t* base_;
};

class OwnedImage {
public:
    OwnedImage(std::uint16_t width, std::uint16_t height);
    // Reads only through the view of a const image.
    ImageRef ref() const { return ImageRef(const_cast<std::uint8_t*>(bytes_.data())); }

private:
    std::vector<std::uint8_t> bytes_;
};

// A colour 0xRRGGBB (the high byte ignored) as an opaque colour to draw with.
draw::Rgba opaqueColour(std::uint32_t colour);
// Sets alpha 255 on every pixel of rect, clipped to the image.
void makeOpaque(const ImageRef& image, Rect rect);

// Blends the source rectangle (sx, sy, width, height) onto the destination
// at (dx, dy), each side clipped to its image: alpha 0 keeps the
// destination's colour, 255 replaces it, others mix; the result is opaque.
// Unlike draw's source-over, the destination counts as opaque whatever its
// alpha and mixes truncate, which the frames shown so far were made with.
void blendImage(const ImageRef& source, const ImageRef& destination, std::int32_t sx, std::int32_t sy,
                std::int32_t width, std::int32_t height, std::int32_t dx, std::int32_t dy);

// Removes cut from a list of disjoint rectangles: every rectangle that
// overlaps it is replaced by its parts above, below, left and right of it.
void subtractRect(std::vector<Rect>& rects, const Rect& cut);

}  // namespace quorrel
