#pragma once

#include "draw/pixelbuffer.h"

#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
#include <agg_rendering_buffer.h>

namespace draw {

// AGG's base renderer over premultiplied BGRA pixels. The pixel format
// blends plain (not premultiplied) AGG colours into the premultiplied
// pixels, so callers hand AGG colours as they have them.
struct AggRenderer {
    using PixelFormat = agg::pixfmt_bgra32;

    AggRenderer() = default;
    AggRenderer(const AggRenderer&) = delete;
    AggRenderer& operator=(const AggRenderer&) = delete;

    // Binds to the whole view, clipped to it; row 0 is the view's top row
    // whatever the order in memory. False, leaving nothing bound and the clip
    // box empty (0, 0, -1, -1), for an empty view or one not in
    // Bgra8Premultiplied.
    bool attach(const PixelView& view);

    agg::rendering_buffer rows;
    PixelFormat format{rows};
    agg::renderer_base<PixelFormat> renderer{format};
};

inline agg::rgba8 toAgg(Rgba colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

}  // namespace draw
