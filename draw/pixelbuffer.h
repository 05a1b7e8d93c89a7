#pragma once

#include "draw/rect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace draw {

// How the four bytes of a pixel are laid out in memory.
//
// draw renders into Bgra8Premultiplied: bytes blue, green, red, alpha, the
// colour already scaled by alpha (AGG's pixfmt_bgra32 blenders and cairo's
// ARGB32 on little-endian machines use this layout). The toolkit's raw 32-bit
// bitmaps on GTK are Rgba8Straight: red, green, blue, alpha, colour not
// scaled. Images read from files (and the host's display frames) are
// Bgra8Straight. Pixels cross between formats through convertPixels or the
// copies of "draw/copy.h".
enum class PixelFormat : std::uint8_t {
    Bgra8Premultiplied,
    Rgba8Straight,
    Bgra8Straight,
};

inline constexpr int kBytesPerPixel = 4;

// The largest width or height of a buffer: keeps every byte offset well
// inside 32 bits of rows and 64 bits of memory.
inline constexpr int kMaxSide = 16384;

// A colour as callers give it: red, green, blue and alpha, not premultiplied.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// p * q / 255 to the nearest integer, exact for the 8-bit products blending needs.
constexpr std::uint8_t multiply(std::uint8_t p, std::uint8_t q) {
    const unsigned t = unsigned{p} * q + 128;
    return static_cast<std::uint8_t>(((t >> 8) + t) >> 8);
}

// A colour with red, green and blue already scaled by alpha (each at most alpha).
struct Premultiplied {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Premultiplied&, const Premultiplied&) = default;
};

Premultiplied premultiply(Rgba colour);
// Transparent black for alpha 0; a colour byte above alpha counts as alpha.
Rgba unpremultiply(Premultiplied colour);

bool isPremultiplied(PixelFormat format);

// The four bytes of colour in format, in memory order.
std::array<std::uint8_t, 4> encodePixel(Rgba colour, PixelFormat format);
// The colour of four bytes of format. A premultiplied pixel with alpha 0 is
// transparent black; a colour byte above its alpha counts as the alpha.
Rgba decodePixel(const std::uint8_t* pixel, PixelFormat format);
// The same through premultiplied colours, which blending works in.
Premultiplied loadPremultiplied(const std::uint8_t* pixel, PixelFormat format);
void storePremultiplied(Premultiplied colour, std::uint8_t* pixel, PixelFormat format);

// Pixels someone else owns: the address of the top row, the size, the byte
// distance from one row to the next (negative when rows are stored bottom-up;
// rows may be padded) and the format. Copying a view copies no pixels.
class PixelView {
public:
    PixelView() = default;
    // Throws std::invalid_argument when a size is negative or above kMaxSide,
    // the pixels have no memory while the size is not empty, or a row does
    // not fit in the stride.
    PixelView(std::uint8_t* firstRow, int width, int height, std::ptrdiff_t stride,
              PixelFormat format = PixelFormat::Bgra8Premultiplied);

    int width() const { return width_; }
    int height() const { return height_; }
    std::ptrdiff_t stride() const { return stride_; }
    PixelFormat format() const { return format_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    // Row y from the top (0 <= y < height).
    std::uint8_t* row(int y) const { return firstRow_ + stride_ * y; }
    std::uint8_t* pixel(int x, int y) const { return row(y) + std::ptrdiff_t{x} * kBytesPerPixel; }
    // The lowest address of the pixels: the top row, or the bottom row when
    // rows are stored bottom-up (what AGG's rendering buffer attaches to).
    std::uint8_t* lowestAddress() const;

    // The part of the view inside rect, its own (0, 0) at the part's top left;
    // an empty view when they do not overlap.
    PixelView sub(const Rect& rect) const;

private:
    std::uint8_t* firstRow_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t stride_ = 0;
    PixelFormat format_ = PixelFormat::Bgra8Premultiplied;
};

// Pixels of its own, rows top-down without padding, every byte 0 at first
// (transparent black in both formats).
class PixelBuffer {
public:
    PixelBuffer() = default;
    // Throws std::invalid_argument when a size is negative or above kMaxSide.
    PixelBuffer(int width, int height, PixelFormat format = PixelFormat::Bgra8Premultiplied);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    PixelView view();
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bgra8Premultiplied;
};

// Copies from into to pixel by pixel, converting between their formats. The
// two must have the same size (std::invalid_argument otherwise).
void convertPixels(const PixelView& from, const PixelView& to);

}  // namespace draw
