#include "vorn/gui/wx/knobs/vorn_gui_gfx_knobrenderer.h"

#include "vorn/gui/wx/core/vorn_gui_wx_canvas.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_knob.h"

#include <agg_basics.h>
#include <agg_color_rgba.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgb.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorn::gui::gfx {

namespace {

constexpr double kStartAngle = std::numbers::pi / 6.0;        // 30 degrees from straight down
constexpr double kSweepAngle = 5.0 * std::numbers::pi / 3.0;  // 300 degrees

agg::int8u toByte(double channel) {
    return static_cast<agg::int8u>(channel * 255.0 + 0.5);
}

agg::rgba8 toAgg(const SimpleKnobRenderer::Colour& colour) {
    return {toByte(colour.red), toByte(colour.green), toByte(colour.blue), toByte(colour.alpha)};
}

// Strokes paths onto an RGB image with anti-aliasing and a linear gamma.
class KnobPainter {
public:
    KnobPainter(wxImage& image, double cx, double cy)
        : buffer_(image.GetData(), image.GetWidth(), image.GetHeight(), image.GetWidth() * 3), pixels_(buffer_),
          base_(pixels_), cx_(cx), cy_(cy) {}

    // Angles from straight down, clockwise on screen.
    agg::point_d at(double angle, double radius) const {
        return {cx_ - radius * std::sin(angle), cy_ + radius * std::cos(angle)};
    }

    void stroke(agg::path_storage& path, double width, const SimpleKnobRenderer::Colour& colour) {
        agg::conv_curve<agg::path_storage> curves(path);
        agg::conv_stroke<agg::conv_curve<agg::path_storage>> outline(curves);
        outline.width(width);
        rasteriser_.reset();
        rasteriser_.add_path(outline);
        agg::render_scanlines_aa_solid(rasteriser_, scanline_, base_, toAgg(colour));
    }

private:
    agg::rendering_buffer buffer_;
    agg::pixfmt_rgb24 pixels_;
    agg::renderer_base<agg::pixfmt_rgb24> base_;
    agg::rasterizer_scanline_aa<> rasteriser_;
    agg::scanline_u8 scanline_;
    double cx_;
    double cy_;
};

void arcTo(agg::path_storage& path, const agg::point_d& to, double radius, bool large) {
    path.arc_to(radius, radius, 0.0, large, true, to.x, to.y);
}

}  // namespace

void SimpleKnobRenderer::attach(wx::Canvas& canvas, wx::Knob& knob) {
    knob_ = &knob;
    canvas.attach(&knob, [this](wxBitmap& bitmap) { draw(bitmap); }, {});
    updateColours(knob);
}

void SimpleKnobRenderer::updateColours(wx::Knob& knob) {
    background_ = knob.GetBackgroundColour();
    pointer_ = {0.0, 0.0, 0.0, 1.0};
    track_ = {0.3, 0.3, 0.3, 1.0};
    value_ = {1.0, 0.2, 0.2, 1.0};
}

void SimpleKnobRenderer::draw(wxBitmap& bitmap) {
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    if (knob_ == nullptr || width <= 0 || height <= 0) {
        return;
    }
    background_ = knob_->GetBackgroundColour();
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), background_.Red(), background_.Green(), background_.Blue());
    drawGauge(image, knob_->position());
    wxMemoryDC dc(bitmap);
    dc.DrawBitmap(wxBitmap(image), 0, 0);
}

void SimpleKnobRenderer::drawGauge(wxImage& image, double position) {
    const double cx = image.GetWidth() * 0.5;
    const double cy = image.GetHeight() * 0.5;
    if (cx <= 1.0 || cy <= 1.0) {
        return;
    }
    const double r = std::min(cx - 1.0, cy - 1.0);
    const double w = r * 0.5;
    const double rho = r - w * 0.5;
    const double theta = position * kSweepAngle + kStartAngle;
    KnobPainter painter(image, cx, cy);
    const agg::point_d start = painter.at(kStartAngle, rho);

    agg::path_storage track;
    track.move_to(start.x, start.y);
    arcTo(track, painter.at(kStartAngle + kSweepAngle, rho), rho, true);
    painter.stroke(track, w, track_);

    if (position > 0.0 && position <= 1.0) {
        agg::path_storage value;
        value.move_to(start.x, start.y);
        if (theta > std::numbers::pi) {
            arcTo(value, painter.at(std::numbers::pi, rho), rho, false);
        }
        arcTo(value, painter.at(theta, rho), rho, false);
        painter.stroke(value, w + 1.0, value_);
    }

    agg::path_storage pointer;
    const agg::point_d tip = painter.at(theta, r);
    pointer.move_to(cx, cy);
    pointer.line_to(tip.x, tip.y);
    painter.stroke(pointer, 2.0, pointer_);
}

}  // namespace vorn::gui::gfx
