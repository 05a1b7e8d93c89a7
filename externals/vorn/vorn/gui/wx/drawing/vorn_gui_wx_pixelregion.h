#pragma once

#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
#include <agg_rendering_buffer.h>

#include <cstdint>

namespace vorn::gui::wx {

// Raw pixels as a bitmap exposes them: the top row, the size, the byte
// distance from one row to the next (negative for rows stored bottom-up) and
// the size of a pixel. The pixel size is given, not derived from the stride,
// because rows may be padded.
struct RawPixels {
    std::uint8_t* firstRow = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    int bytesPerPixel = 4;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Sets the fourth byte of every pixel of the rectangle to alpha; the part of
// the rectangle outside the pixels is skipped, and so are pixels that are not
// 4 bytes wide.
void setAlpha(const RawPixels& pixels, PixelRect rect, std::uint8_t alpha);

// Points buffer at the rectangle of the pixels and returns the lowest address
// of the region's memory. Returns null and leaves buffer alone when the pixels
// have no memory or the rectangle is empty or not wholly inside them.
std::uint8_t* attachPixelRegion(agg::rendering_buffer& buffer, const RawPixels& pixels, PixelRect rect);

// An AGG renderer over 32-bit pixels. The toolkit's raw 32-bit bitmaps hold
// red, green, blue and alpha in that order.
struct RenderingBuffer {
    using PixelFormat = agg::pixfmt_rgba32;

    RenderingBuffer() = default;
    RenderingBuffer(const RenderingBuffer&) = delete;
    RenderingBuffer& operator=(const RenderingBuffer&) = delete;

    agg::rendering_buffer rows;
    PixelFormat format{rows};
    agg::renderer_base<PixelFormat> renderer{format};
};

// Attaches target to the whole of the pixels, clipped to them. Returns false
// and leaves target empty when there are no 4-byte pixels.
bool attachRenderingBuffer(RenderingBuffer& target, const RawPixels& pixels);

}  // namespace vorn::gui::wx
