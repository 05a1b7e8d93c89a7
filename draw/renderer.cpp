#include "draw/renderer.h"

#include "draw/aggrenderer.h"
#include "draw/copy.h"
#include "draw/fill.h"

#include <agg_arc.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace draw {

namespace {

// Clipping in floating point before AGG turns coordinates into its fixed
// point, so that far-away points cannot overflow it.
using Rasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

void requireFinite(double value, const char* what) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument(std::string(what) + " is not a finite number");
    }
}

void requireArcSize(double value, const char* what) {
    requireFinite(value, what);
    if (value < 0 || value > kMaxArcRadius) {
        throw std::invalid_argument(std::string(what) + " " + std::to_string(value) + " is outside 0 .. " +
                                    std::to_string(kMaxArcRadius));
    }
}

enum class Outline : std::uint8_t { Start, Continue };

// Adds a circle's arc from one angle to the other (radians; with y growing
// downwards, rising angles turn clockwise) to the rasterizer's outline,
// starting a new outline or continuing the current one.
void addArc(Rasterizer& rasterizer, Point centre, double radius, double from, double to, Outline outline) {
    agg::arc arc(centre.x, centre.y, radius, radius, from, to, to >= from);
    arc.rewind(0);
    double x = 0;
    double y = 0;
    for (unsigned command = arc.vertex(&x, &y); !agg::is_stop(command); command = arc.vertex(&x, &y)) {
        if (agg::is_move_to(command) && outline == Outline::Start) {
            rasterizer.move_to_d(x, y);
        } else {
            rasterizer.line_to_d(x, y);
        }
    }
}

int toInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// AGG bound to the target, drawing only inside clip (not empty).
class ClippedAgg {
public:
    ClippedAgg(const PixelView& target, const Rect& clip) {
        agg_.attach(target);
        agg_.renderer.clip_box(clip.x, clip.y, toInt(clip.right() - 1), toInt(clip.bottom() - 1));
        rasterizer_.clip_box(clip.x, clip.y, static_cast<double>(clip.right()), static_cast<double>(clip.bottom()));
    }

    Rasterizer& rasterizer() { return rasterizer_; }

    // Fills what was added to the rasterizer.
    void fill(Rgba colour) {
        agg::scanline_u8 scanline;
        agg::render_scanlines_aa_solid(rasterizer_, scanline, agg_.renderer, toAgg(colour));
    }

    void blendCoverage(int x, int y, int length, Rgba colour, const std::uint8_t* covers) {
        agg_.renderer.blend_solid_hspan(x, y, length, toAgg(colour), covers);
    }

private:
    AggRenderer agg_;
    Rasterizer rasterizer_;
};

}  // namespace

Renderer::Renderer(const PixelView& target) : target_(target), clip_(target.bounds()) {
    if (target.format() != PixelFormat::Bgra8Premultiplied) {
        throw std::invalid_argument("the renderer draws on premultiplied BGRA pixels only");
    }
}

void Renderer::setClip(const Rect& clip) {
    clip_ = intersect(clip, target_.bounds());
}

void Renderer::draw(const Shape& shape) {
    if (clip_.empty()) {
        return;
    }
    std::visit([this](const auto& s) { drawShape(s); }, shape);
}

void Renderer::drawShape(const RectangleShape& shape) {
    blendRect(target_, intersect(shape.rect, clip_), shape.colour);
}

void Renderer::drawShape(const PolygonShape& shape) {
    for (const Point& point : shape.points) {
        requireFinite(point.x, "a polygon's x");
        requireFinite(point.y, "a polygon's y");
    }
    if (shape.points.size() < 3) {
        return;
    }
    ClippedAgg agg(target_, clip_);
    Rasterizer& rasterizer = agg.rasterizer();
    rasterizer.move_to_d(shape.points.front().x, shape.points.front().y);
    for (auto point = shape.points.begin() + 1; point != shape.points.end(); ++point) {
        rasterizer.line_to_d(point->x, point->y);
    }
    rasterizer.close_polygon();
    agg.fill(shape.colour);
}

void Renderer::drawShape(const ArcShape& shape) {
    requireFinite(shape.centre.x, "an arc's centre x");
    requireFinite(shape.centre.y, "an arc's centre y");
    requireFinite(shape.startDegrees, "an arc's start");
    requireFinite(shape.sweepDegrees, "an arc's sweep");
    requireArcSize(shape.radius, "arc radius");
    requireArcSize(shape.width, "arc width");
    constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
    const double start = std::fmod(shape.startDegrees, 360.0) * kRadiansPerDegree;
    const double end = start + std::clamp(shape.sweepDegrees, -360.0, 360.0) * kRadiansPerDegree;
    // One outline: along the outer edge, back along the inner one. The two
    // ends of a full turn then cancel exactly, leaving no seam.
    ClippedAgg agg(target_, clip_);
    addArc(agg.rasterizer(), shape.centre, shape.radius + shape.width / 2, start, end, Outline::Start);
    addArc(agg.rasterizer(), shape.centre, std::max(0.0, shape.radius - shape.width / 2), end, start,
           Outline::Continue);
    agg.rasterizer().close_polygon();
    agg.fill(shape.colour);
}

void Renderer::drawShape(const ImageShape& shape) {
    // Relative to the clip; far off positions stay far off once limited to int.
    blendPixels(shape.image, shape.source, target_.sub(clip_), toInt(std::int64_t{shape.x} - clip_.x),
                toInt(std::int64_t{shape.y} - clip_.y));
}

void Renderer::drawShape(const TextShape& shape) {
    Font& font = shape.font;
    const TextRun run = font.layout(shape.text);
    ClippedAgg agg(target_, clip_);
    for (const PlacedGlyph& glyph : run.glyphs) {
        const GlyphMask mask = font.render(glyph.index);
        const std::int64_t left = std::int64_t{shape.x} + glyph.x + mask.left;
        const std::int64_t top = std::int64_t{shape.baseline} + mask.top;
        if (left >= clip_.right() || top >= clip_.bottom() || left + mask.width <= clip_.x ||
            top + mask.height <= clip_.y) {
            continue;
        }
        // Inside the clip now, so within int; AGG clips the rows further.
        for (int y = 0; y < mask.height; ++y) {
            agg.blendCoverage(static_cast<int>(left), static_cast<int>(top + y), mask.width, shape.colour,
                              mask.coverage.data() + static_cast<std::size_t>(y) * mask.width);
        }
    }
}

}  // namespace draw
