#include "vorn/gui/wx/drawing/vorn_svgpathrenderer.h"

#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "vorn/gui/wx/drawing/vorn_svgcolour.h"
#include "vorn/gui/wx/drawing/vorn_svgexception.h"
#include "vorn/gui/wx/drawing/vorn_svgpathtokenizer.h"

namespace agg::svg {

namespace {

// Device coordinates beyond this are far outside any target; paths reaching
// them are not drawn, so curve and stroke approximation stay bounded.
constexpr double farAway = 1e7;

void setId(std::array<char, path_attributes::id_capacity>& target, std::string_view id, const char* what) {
    if (id.size() >= target.size()) {
        throw exception("%s: Gradient id longer than %zu characters", what, target.size() - 1);
    }
    target.fill(0);
    std::copy(id.begin(), id.end(), target.begin());
}

// Keeps what reaches the rasteriser finite and bounded, whatever a stroke
// makes of extreme joins.
template <class Source>
class bounded_vertices {
public:
    explicit bounded_vertices(Source& source) : source_(source) {}

    void rewind(unsigned pathId) { source_.rewind(pathId); }
    unsigned vertex(double* x, double* y) {
        const unsigned command = source_.vertex(x, y);
        *x = bound(*x);
        *y = bound(*y);
        return command;
    }

private:
    static double bound(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -farAway, farAway); }

    Source& source_;
};

// Colours of a gradient for device pixels: the inverse map takes a pixel's
// centre into the gradient square.
class gradient_span {
public:
    gradient_span(const gradient::colour_table& colours, const trans_affine& inverse, bool radial)
        : colours_(colours), inverse_(inverse), radial_(radial) {}

    void prepare() {}
    void generate(rgba8* span, int x, int y, unsigned length) const {
        for (unsigned i = 0; i < length; ++i) {
            double gx = x + i + 0.5;
            double gy = y + 0.5;
            inverse_.transform(&gx, &gy);
            // Linear: -128..128 along x; radial: 0..128 from the origin. Beyond
            // the ends the end colours repeat.
            const double position = radial_ ? 2.0 * std::sqrt(gx * gx + gy * gy) : gx + 128.0;
            span[i] = colours_[index(position)];
        }
    }

private:
    static unsigned index(double position) {
        if (!(position > 0.0)) {
            return 0;
        }
        return static_cast<unsigned>(std::min(position, double(gradient::table_size - 1)));
    }

    const gradient::colour_table& colours_;
    trans_affine inverse_;
    bool radial_;
};

bool finiteMatrix(const trans_affine& m) {
    return std::isfinite(m.sx) && std::isfinite(m.shy) && std::isfinite(m.shx) && std::isfinite(m.sy) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

void path_renderer::push_attr() {
    attrStack_.push_back(attrStack_.empty() ? path_attributes() : attrStack_.back());
}

void path_renderer::pop_attr() {
    if (attrStack_.empty()) {
        throw exception("pop_attr : Attribute stack is empty");
    }
    attrStack_.pop_back();
}

path_attributes& path_renderer::cur_attr() {
    if (attrStack_.empty()) {
        throw exception("cur_attr : Attribute stack is empty");
    }
    return attrStack_.back();
}

void path_renderer::begin_path() {
    push_attr();
    path_attributes attributes = cur_attr();
    attributes.index = storage_.start_new_path();
    attrStorage_.push_back(attributes);
}

void path_renderer::end_path() {
    if (attrStorage_.empty()) {
        throw exception("end_path : The path was not begun");
    }
    const std::uint32_t index = attrStorage_.back().index;
    if (index == storage_.total_vertices()) {
        // A path without vertices ends at once; else it would start where
        // the next one does and draw that one's vertices again.
        storage_.move_to(0.0, 0.0);
        storage_.modify_command(storage_.total_vertices() - 1, path_cmd_stop);
    }
    attrStorage_.back() = cur_attr();
    attrStorage_.back().index = index;
    pop_attr();
}

void path_renderer::relative_to_last_vertex(double& x, double& y) const {
    // After a close the offset comes from the vertex before it.
    unsigned at = storage_.total_vertices();
    while (at > 0 && is_end_poly(storage_.command(at - 1))) {
        --at;
    }
    if (at > 0) {
        double lastX = 0.0;
        double lastY = 0.0;
        if (is_vertex(storage_.vertex(at - 1, &lastX, &lastY))) {
            x += lastX;
            y += lastY;
        }
    }
}

void path_renderer::move_to(double x, double y, bool relative) {
    if (relative) {
        relative_to_last_vertex(x, y);
    }
    storage_.move_to(x, y);
}

void path_renderer::line_to(double x, double y, bool relative) {
    if (relative) {
        storage_.line_rel(x, y);
    } else {
        storage_.line_to(x, y);
    }
}

void path_renderer::hline_to(double x, bool relative) {
    if (storage_.total_vertices() == 0) {
        return;
    }
    if (relative) {
        storage_.hline_rel(x);
    } else {
        storage_.hline_to(x);
    }
}

void path_renderer::vline_to(double y, bool relative) {
    if (storage_.total_vertices() == 0) {
        return;
    }
    if (relative) {
        storage_.vline_rel(y);
    } else {
        storage_.vline_to(y);
    }
}

void path_renderer::curve3(double x1, double y1, double x, double y, bool relative) {
    if (relative) {
        storage_.curve3_rel(x1, y1, x, y);
    } else {
        storage_.curve3(x1, y1, x, y);
    }
}

void path_renderer::curve3(double x, double y, bool relative) {
    if (relative) {
        storage_.curve3_rel(x, y);
    } else {
        storage_.curve3(x, y);
    }
}

void path_renderer::curve4(double x1, double y1, double x2, double y2, double x, double y, bool relative) {
    if (relative) {
        storage_.curve4_rel(x1, y1, x2, y2, x, y);
    } else {
        storage_.curve4(x1, y1, x2, y2, x, y);
    }
}

void path_renderer::curve4(double x2, double y2, double x, double y, bool relative) {
    if (relative) {
        storage_.curve4_rel(x2, y2, x, y);
    } else {
        storage_.curve4(x2, y2, x, y);
    }
}

void path_renderer::arc_to(double rx, double ry, double angle, bool large_arc_flag, bool sweep_flag, double x, double y,
                           bool relative) {
    const double radians = angle / 180.0 * std::numbers::pi;
    if (relative) {
        storage_.arc_rel(rx, ry, radians, large_arc_flag, sweep_flag, x, y);
    } else {
        storage_.arc_to(rx, ry, radians, large_arc_flag, sweep_flag, x, y);
    }
}

void path_renderer::close_subpath() {
    if (storage_.total_vertices() > 0 && is_vertex(storage_.command(storage_.total_vertices() - 1))) {
        storage_.end_poly(path_flags_close);
    }
}

void path_renderer::fill(const rgba8& colour) {
    path_attributes& attributes = cur_attr();
    attributes.fill_color = colour;
    attributes.fill_flag = true;
}

void path_renderer::fill_none() {
    cur_attr().fill_flag = false;
}

void path_renderer::stroke(const rgba8& colour) {
    path_attributes& attributes = cur_attr();
    attributes.stroke_color = colour;
    attributes.stroke_flag = true;
}

void path_renderer::stroke_none() {
    cur_attr().stroke_flag = false;
}

void path_renderer::even_odd(bool flag) {
    cur_attr().even_odd_flag = flag;
}

void path_renderer::stroke_width(double width) {
    cur_attr().stroke_width = width;
}

void path_renderer::line_join(line_join_e join) {
    cur_attr().line_join = join;
}

void path_renderer::line_cap(line_cap_e cap) {
    cur_attr().line_cap = cap;
}

void path_renderer::miter_limit(double limit) {
    cur_attr().miter_limit = limit;
}

void path_renderer::fill_opacity(double opacity) {
    cur_attr().fill_color.a = alpha_of(opacity);
}

void path_renderer::stroke_opacity(double opacity) {
    cur_attr().stroke_color.a = alpha_of(opacity);
}

void path_renderer::fill_gradient(std::string_view id) {
    setId(cur_attr().fill_gradient_id, id, "fill_gradient");
}

void path_renderer::stroke_gradient(std::string_view id) {
    setId(cur_attr().stroke_gradient_id, id, "stroke_gradient");
}

void path_renderer::StartGradient(bool radial) {
    if (current_ != nullptr) {
        std::fprintf(stderr, "path_renderer::StartGradient() - ERROR: previous gradient (%s) not finished!\n",
                     current_->id().c_str());
    }
    if (radial) {
        gradients_.push_back(std::make_unique<radial_gradient>());
    } else {
        gradients_.push_back(std::make_unique<linear_gradient>());
    }
    current_ = gradients_.back().get();
}

void path_renderer::EndGradient() {
    if (current_ == nullptr) {
        std::fprintf(stderr, "path_renderer::EndGradient() - ERROR: no gradient started!\n");
    } else {
        current_->realize();
    }
    current_ = nullptr;
}

gradient* path_renderer::findGradient(std::string_view id) {
    for (const std::unique_ptr<gradient>& g : gradients_) {
        if (g->id() == id) {
            return g.get();
        }
    }
    return nullptr;
}

void path_renderer::parse_path(path_tokenizer& tok) {
    char previous = 0;
    while (tok.next()) {
        const char command = tok.last_command() == 0 ? 'l' : tok.last_command();
        const bool relative = command >= 'a' && command <= 'z';
        switch (command) {
            case 'M':
            case 'm': {
                const double x = tok.last_number();
                const double y = tok.next(command);
                if (previous == command) {
                    line_to(x, y, previous == 'm');
                } else {
                    move_to(x, y, relative);
                }
                // Further pairs are lines.
                tok.set_last_command(relative ? 'l' : 'L');
                break;
            }
            case 'L':
            case 'l': {
                const double x = tok.last_number();
                line_to(x, tok.next(command), relative);
                break;
            }
            case 'H':
            case 'h':
                hline_to(tok.last_number(), relative);
                break;
            case 'V':
            case 'v':
                vline_to(tok.last_number(), relative);
                break;
            case 'C':
            case 'c': {
                const double x1 = tok.last_number();
                const double y1 = tok.next(command);
                const double x2 = tok.next(command);
                const double y2 = tok.next(command);
                const double x = tok.next(command);
                curve4(x1, y1, x2, y2, x, tok.next(command), relative);
                break;
            }
            case 'S':
            case 's': {
                const double x2 = tok.last_number();
                const double y2 = tok.next(command);
                const double x = tok.next(command);
                curve4(x2, y2, x, tok.next(command), relative);
                break;
            }
            case 'Q':
            case 'q': {
                const double x1 = tok.last_number();
                const double y1 = tok.next(command);
                const double x = tok.next(command);
                curve3(x1, y1, x, tok.next(command), relative);
                break;
            }
            case 'T':
            case 't': {
                const double x = tok.last_number();
                curve3(x, tok.next(command), relative);
                break;
            }
            case 'A':
            case 'a': {
                const double rx = tok.last_number();
                const double ry = tok.next(command);
                const double angle = tok.next(command);
                const bool largeArc = tok.next(command) != 0.0;
                const bool sweep = tok.next(command) != 0.0;
                const double x = tok.next(command);
                arc_to(rx, ry, angle, largeArc, sweep, x, tok.next(command), relative);
                break;
            }
            case 'Z':
            case 'z': {
                double x = 0.0;
                double y = 0.0;
                storage_.last_vertex(&x, &y);
                close_subpath();
                move_to(x, y);
                break;
            }
            default:
                throw exception("parse_path: Invalid Command %c", command);
        }
        previous = command;
    }
}

path_renderer::extent path_renderer::bounding_rect() const {
    double x1 = 1.0;
    double y1 = 1.0;
    double x2 = 0.0;
    double y2 = 0.0;
    bool first = true;
    for (const path_attributes& attributes : attrStorage_) {
        for (unsigned at = attributes.index; at < storage_.total_vertices(); ++at) {
            double x = 0.0;
            double y = 0.0;
            const unsigned command = storage_.vertex(at, &x, &y);
            if (is_stop(command)) {
                break;
            }
            if (!is_vertex(command)) {
                continue;
            }
            attributes.transform.transform(&x, &y);
            if (first) {
                x1 = x2 = x;
                y1 = y2 = y;
                first = false;
            } else {
                x1 = std::min(x1, x);
                y1 = std::min(y1, y);
                x2 = std::max(x2, x);
                y2 = std::max(y2, y);
            }
        }
    }
    return {x1, y1, x2 - x1, y2 - y1};
}

bool path_renderer::drawable(const path_attributes& attributes, const trans_affine& mtx) const {
    if (!finiteMatrix(mtx)) {
        return false;
    }
    if (attributes.stroke_flag && !(std::fabs(attributes.stroke_width * mtx.scale()) < farAway)) {
        return false;
    }
    for (unsigned at = attributes.index; at < storage_.total_vertices(); ++at) {
        double x = 0.0;
        double y = 0.0;
        const unsigned command = storage_.vertex(at, &x, &y);
        if (is_stop(command)) {
            break;
        }
        mtx.transform(&x, &y);
        if (!(std::fabs(x) < farAway && std::fabs(y) < farAway)) {
            return false;
        }
    }
    return true;
}

template <class Rasterizer, class Scanline>
void path_renderer::paintGradient(Rasterizer& ras, Scanline& sl, target_type& target, std::string_view gradientId,
                                  double opacity, const trans_affine& mtx) {
    gradient* geometry = findGradient(gradientId);
    if (geometry == nullptr) {
        return;
    }
    gradient* stops = geometry;
    if (geometry->stop_count() == 0) {
        const auto href = geometry->attributes().find("xlink:href");
        if (href != geometry->attributes().end() && !href->second.empty()) {
            if (gradient* referenced = findGradient(std::string_view(href->second).substr(1))) {
                stops = referenced;
            }
        }
    }
    trans_affine inverse = geometry->transform();
    inverse.multiply(mtx);
    if (!finiteMatrix(inverse) || std::fabs(inverse.determinant()) < 1e-12) {
        return;
    }
    inverse.invert();
    if (!finiteMatrix(inverse) || (geometry->kind() != gradient::linear && geometry->kind() != gradient::radial)) {
        return;
    }
    gradient_span span(stops->colours(opacity), inverse, geometry->kind() == gradient::radial);
    span_allocator<rgba8> allocator;
    render_scanlines_aa(ras, sl, target, allocator, span);
}

template <class Rasterizer, class Scanline>
void path_renderer::paint(Rasterizer& ras, Scanline& sl, target_type& target, std::string_view gradientId, rgba8 colour,
                          double opacity, const trans_affine& mtx) {
    if (!gradientId.empty()) {
        paintGradient(ras, sl, target, gradientId, opacity, mtx);
        return;
    }
    colour.a = static_cast<int8u>(colour.a * std::clamp(opacity, 0.0, 1.0) + 0.5);
    render_scanlines_aa_solid(ras, sl, target, colour);
}

void path_renderer::render(target_type& target, const trans_affine& mtx, double opacity) {
    rasterizer_scanline_aa<rasterizer_sl_clip_dbl> ras;
    scanline_u8 sl;
    ras.clip_box(target.xmin(), target.ymin(), target.xmax() + 1, target.ymax() + 1);

    conv_curve<path_storage> curved(storage_);
    conv_stroke<conv_curve<path_storage>> stroked(curved);
    trans_affine pathMtx;
    conv_transform<conv_curve<path_storage>> curvedMoved(curved, pathMtx);
    conv_transform<conv_stroke<conv_curve<path_storage>>> strokedMoved(stroked, pathMtx);
    bounded_vertices<conv_transform<conv_curve<path_storage>>> fillOutline(curvedMoved);
    bounded_vertices<conv_transform<conv_stroke<conv_curve<path_storage>>>> strokeOutline(strokedMoved);

    for (const path_attributes& attributes : attrStorage_) {
        pathMtx = attributes.transform;
        pathMtx.multiply(documentTransform_);
        pathMtx.multiply(mtx);
        if (!drawable(attributes, pathMtx)) {
            continue;
        }
        const double scale = pathMtx.scale();
        const double pathOpacity = opacity * attributes.opacity;
        curved.approximation_scale(scale);
        curved.angle_tolerance(0.0);
        if (attributes.fill_flag) {
            ras.reset();
            ras.filling_rule(attributes.even_odd_flag ? fill_even_odd : fill_non_zero);
            ras.add_path(fillOutline, attributes.index);
            paint(ras, sl, target, attributes.fill_gradient(), attributes.fill_color, pathOpacity, pathMtx);
        }
        if (attributes.stroke_flag) {
            stroked.width(attributes.stroke_width);
            stroked.line_join(attributes.line_join);
            stroked.line_cap(attributes.line_cap);
            stroked.miter_limit(attributes.miter_limit);
            stroked.approximation_scale(scale);
            if (attributes.stroke_width * scale > 1.0) {
                curved.angle_tolerance(0.2);
            }
            ras.reset();
            ras.filling_rule(fill_non_zero);
            ras.add_path(strokeOutline, attributes.index);
            paint(ras, sl, target, attributes.stroke_gradient(), attributes.stroke_color, pathOpacity, pathMtx);
        }
    }
}

}  // namespace agg::svg
