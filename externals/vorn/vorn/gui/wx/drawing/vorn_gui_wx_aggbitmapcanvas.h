#pragma once

#include "vorn/gui/wx/drawing/vorn_gui_wx_agggradienttable.h"

#include "draw/aggrenderer.h"
#include "draw/pixelbuffer.h"

#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_gradient.h>
#include <agg_span_interpolator_linear.h>
#include <agg_trans_affine.h>

#include <cstdint>

namespace vorn::gui::wx {

// AGG's rendering chain bound to the premultiplied BGRA pixels of one bitmap.
// Callers draw with AGG's own operations on the public members, or with the
// fills below; the pixels stay the bitmap's, borrowed while it is bound.
class AggBitmapCanvas {
public:
    using BaseRenderer = agg::renderer_base<draw::AggRenderer::PixelFormat>;

    AggBitmapCanvas() = default;
    AggBitmapCanvas(const AggBitmapCanvas&) = delete;
    AggBitmapCanvas& operator=(const AggBitmapCanvas&) = delete;

    // Binds the chain to the whole of pixels (clip box 0, 0, width - 1,
    // height - 1). False, leaving the canvas unbound, when there are no pixels
    // or they are not premultiplied BGRA.
    bool attach(const draw::PixelView& pixels);

    int width() const { return view_.width(); }
    int height() const { return view_.height(); }

    // Writes colour into every bound pixel; the clip box is not consulted.
    void clear(draw::Rgba colour);
    // Writes colour, unblended, between two corners in any order; the second
    // corner's row and column are left out, and so is what lies outside.
    void fillRect(int x1, int y1, int x2, int y2, draw::Rgba colour);
    // Lays colour over every pixel of column x.
    void blendColumn(int x, draw::Rgba colour);

    // Fills path anti-aliased with one colour.
    template <class VertexSource>
    void fillSolid(VertexSource& path, draw::Rgba colour) {
        rasterize(path);
        solid.color(draw::toAgg(colour));
        agg::render_scanlines(rasterizer, scanline, solid);
    }

    // Fills path with colours along the y axis of the gradient space, from d1
    // to d2 pixels; transform maps the path's pixels into gradient space. Pass an AGG stroke
    // converter as path to fill an outline.
    template <class VertexSource>
    void fillLinearGradient(VertexSource& path, const AggGradientTable& colours, const agg::trans_affine& transform,
                            double d1, double d2) {
        fillGradient<agg::gradient_y>(path, colours, transform, d1, d2);
    }

    // Fills path with colours by angle around the gradient space's origin,
    // mirrored about its x axis: angle 0 takes d1's colour, angle pi d2's.
    template <class VertexSource>
    void fillConicGradient(VertexSource& path, const AggGradientTable& colours, const agg::trans_affine& transform,
                           double d1, double d2) {
        fillGradient<agg::gradient_conic>(path, colours, transform, d1, d2);
    }

    std::uint8_t* pixels = nullptr;
    draw::AggRenderer target;
    agg::renderer_scanline_aa_solid<BaseRenderer> solid{target.renderer};
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
    agg::path_storage path;

private:
    template <class VertexSource>
    void rasterize(VertexSource& shape) {
        rasterizer.reset();
        rasterizer.reset_clipping();
        rasterizer.add_path(shape);
    }

    template <class Shape, class VertexSource>
    void fillGradient(VertexSource& shape, const AggGradientTable& colours, const agg::trans_affine& transform,
                      double d1, double d2) {
        using Interpolator = agg::span_interpolator_linear<>;
        using Generator = agg::span_gradient<agg::rgba8, Interpolator, Shape, const AggGradientTable>;
        Shape gradient;
        agg::trans_affine mapping = transform;
        Interpolator interpolator(mapping);
        Generator generator(interpolator, gradient, colours, d1, d2);
        agg::span_allocator<agg::rgba8> allocator;
        rasterize(shape);
        agg::render_scanlines_aa(rasterizer, scanline, target.renderer, allocator, generator);
    }

    draw::PixelView view_;
};

}  // namespace vorn::gui::wx
