#include "vorn/gui/wx/drawing/vorn_svgparser.h"

#include <agg_rounded_rect.h>

#include <algorithm>
#include <array>
#include <string>

#include "vorn/gui/wx/drawing/vorn_svgcolour.h"
#include "vorn/gui/wx/drawing/vorn_svgexception.h"
#include "vorn/gui/wx/drawing/vorn_svgnumber.h"
#include "vorn/gui/wx/drawing/vorn_svgpathrenderer.h"
#include "vorn/gui/wx/drawing/vorn_svgtransform.h"

namespace agg::svg {

namespace {

// The control point distance of a quarter circle's cubic curve, as a share
// of the radius; ellipses use 0.56.
constexpr double circleFactor = 0.55191502449;
constexpr double ellipseFactor = 0.56;

// Rounded corners of a larger radius are drawn with this many segments at
// most, so a huge radius cannot make a huge path.
constexpr double largestFineRadius = 1e4;

double number(std::string_view text) {
    return vorn::svgNumberValue(text);
}

// The value of the last attribute named name; 0 when none.
double geometryValue(const std::vector<std::pair<std::string_view, std::string_view>>& geometry,
                     std::string_view name) {
    double value = 0.0;
    for (const auto& [attributeName, text] : geometry) {
        if (attributeName == name) {
            value = number(text);
        }
    }
    return value;
}

std::string_view trimFront(std::string_view text) {
    while (!text.empty() && vorn::isSvgBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view trimBack(std::string_view text, std::string_view drop) {
    while (!text.empty() && (vorn::isSvgBlank(text.back()) || drop.find(text.back()) != std::string_view::npos)) {
        text.remove_suffix(1);
    }
    return text;
}

// The id of "url(#id)": the text between the first "#" and the next ")".
std::string_view urlId(std::string_view value) {
    const std::size_t hash = value.find('#');
    const std::size_t close = hash == std::string_view::npos ? hash : value.find(')', hash);
    if (close == std::string_view::npos) {
        throw exception("parse_url: Invalid reference '%s'", std::string(value).c_str());
    }
    return value.substr(hash + 1, close - hash - 1);
}

template <class T>
struct keyword {
    std::string_view name;
    T value;
};

constexpr std::array<keyword<line_cap_e>, 3> lineCaps{{
    {"butt", butt_cap},
    {"square", square_cap},
    {"round", round_cap},
}};

constexpr std::array<keyword<line_join_e>, 3> lineJoins{{
    {"miter", miter_join},
    {"round", round_join},
    {"bevel", bevel_join},
}};

template <class T, std::size_t N>
const T* findKeyword(const std::array<keyword<T>, N>& keywords, std::string_view name) {
    for (const keyword<T>& k : keywords) {
        if (k.name == name) {
            return &k.value;
        }
    }
    return nullptr;
}

using element_start = void (parser::*)(std::string_view name);

}  // namespace

void parser::parse(std::string_view text) {
    vorn::scanSvgMarkup(*this, text);
}

void parser::beginElement(std::string_view name) {
    start_element();
    pending_ = name;
    hasPending_ = true;
    attributes_.clear();
}

void parser::attributeName(std::string_view name) {
    attributes_.emplace_back(name, std::string_view());
}

void parser::attributeValue(std::string_view value) {
    if (!attributes_.empty()) {
        attributes_.back().second = value;
    }
}

void parser::endElement(std::string_view name) {
    if (name.empty() && hasPending_) {
        name = pending_;
    }
    start_element();
    end_element(name);
}

void parser::text(std::string_view) {
    start_element();
}

void parser::cdata(std::string_view) {
    start_element();
}

void parser::flush() {
    start_element();
}

void parser::start_element() {
    if (!hasPending_) {
        return;
    }
    hasPending_ = false;
    if (inClip_) {
        return;
    }
    static constexpr std::array<std::pair<std::string_view, element_start>, 13> elements{{
        {"svg", &parser::parse_svg},
        {"g", &parser::parse_group},
        {"clipPath", &parser::parse_clip_path},
        {"path", &parser::parse_path},
        {"rect", &parser::parse_shape},
        {"circle", &parser::parse_shape},
        {"ellipse", &parser::parse_shape},
        {"line", &parser::parse_shape},
        {"polyline", &parser::parse_shape},
        {"polygon", &parser::parse_shape},
        {"linearGradient", &parser::parse_gradient},
        {"radialGradient", &parser::parse_gradient},
        {"stop", &parser::parse_gradient_stop},
    }};
    for (const auto& [name, start] : elements) {
        if (name == pending_) {
            (this->*start)(name);
            return;
        }
    }
}

void parser::end_element(std::string_view name) {
    if (inClip_ && name != "clipPath") {
        return;
    }
    if (name == "g") {
        renderer_.pop_attr();
    } else if (name == "clipPath") {
        renderer_.pop_attr();
        inClip_ = false;
    } else if (name == "path") {
        inPath_ = false;
    } else if (name == "linearGradient" || name == "radialGradient") {
        renderer_.EndGradient();
    }
}

void parser::parse_svg(std::string_view) {
    for (const auto& [name, value] : attributes_) {
        if (name == "viewBox") {
            parse_view_box(value);
        }
    }
}

void parser::parse_view_box(std::string_view value) {
    // Like reading four numbers with scanf: the first that is missing ends it.
    std::array<double*, 4> fields{&viewBox_.x, &viewBox_.y, &viewBox_.width, &viewBox_.height};
    for (double* field : fields) {
        value = trimFront(value);
        const vorn::SvgNumber n = vorn::readSvgNumber(value);
        if (n.length == 0) {
            return;
        }
        *field = n.value;
        value.remove_prefix(n.length);
    }
}

void parser::parse_group(std::string_view) {
    renderer_.push_attr();
    for (const auto& [name, value] : attributes_) {
        parse_attr(name, value);
    }
}

void parser::parse_clip_path(std::string_view) {
    // The clip path's content is skipped; no clipping is applied.
    renderer_.push_attr();
    inClip_ = true;
}

void parser::parse_path(std::string_view) {
    if (inPath_) {
        throw exception("start_element: Nested path");
    }
    renderer_.begin_path();
    for (const auto& [name, value] : attributes_) {
        if (name == "d") {
            tokenizer_.set_path_str(value);
            renderer_.parse_path(tokenizer_);
        } else {
            parse_attr(name, value);
        }
    }
    tokenizer_.reset();
    renderer_.end_path();
    inPath_ = true;
}

void parser::parse_shape(std::string_view name) {
    renderer_.begin_path();
    std::vector<attribute> geometry;
    for (const auto& [attributeName, value] : attributes_) {
        if (!parse_attr(attributeName, value)) {
            geometry.emplace_back(attributeName, value);
        }
    }
    if (name == "rect") {
        add_rect(geometry);
    } else if (name == "circle") {
        add_circle(geometry);
    } else if (name == "ellipse") {
        add_ellipse(geometry);
    } else if (name == "line") {
        add_line(geometry);
    } else {
        for (const auto& [attributeName, value] : geometry) {
            if (attributeName == "points") {
                add_poly(value);
            }
        }
        if (name == "polygon") {
            renderer_.close_subpath();
        }
    }
    renderer_.end_path();
}

void parser::add_rect(const std::vector<attribute>& geometry) {
    const double x = geometryValue(geometry, "x");
    const double y = geometryValue(geometry, "y");
    const double w = geometryValue(geometry, "width");
    const double h = geometryValue(geometry, "height");
    const double r = std::max(geometryValue(geometry, "rx"), geometryValue(geometry, "ry"));
    if (w == 0.0 || h == 0.0) {
        return;
    }
    if (w < 0.0) {
        throw exception("parse_rect: Invalid width: %f", w);
    }
    if (h < 0.0) {
        throw exception("parse_rect: Invalid height: %f", h);
    }
    if (r > 0.0) {
        rounded_rect corners(x, y, x + w, y + h, r);
        corners.normalize_radius();
        corners.approximation_scale(std::min(1.0, largestFineRadius / r));
        renderer_.concat(corners);
        return;
    }
    renderer_.move_to(x, y);
    renderer_.line_to(x + w, y);
    renderer_.line_to(x + w, y + h);
    renderer_.line_to(x, y + h);
    renderer_.close_subpath();
}

void parser::add_circle(const std::vector<attribute>& geometry) {
    const double cx = geometryValue(geometry, "cx");
    const double cy = geometryValue(geometry, "cy");
    const double r = geometryValue(geometry, "r");
    const double k = circleFactor * r;
    renderer_.move_to(cx, cy + r);
    renderer_.curve4(cx + k, cy + r, cx + r, cy + k, cx + r, cy);
    renderer_.curve4(cx + r, cy - k, cx + k, cy - r, cx, cy - r);
    renderer_.curve4(cx - k, cy - r, cx - r, cy - k, cx - r, cy);
    renderer_.curve4(cx - r, cy + k, cx - k, cy + r, cx, cy + r);
}

void parser::add_ellipse(const std::vector<attribute>& geometry) {
    const double cx = geometryValue(geometry, "cx");
    const double cy = geometryValue(geometry, "cy");
    const double rx = geometryValue(geometry, "rx");
    const double ry = geometryValue(geometry, "ry");
    if (rx == 0.0 || ry == 0.0) {
        return;
    }
    if (rx < 0.0) {
        throw exception("parse_ellipse: Invalid x-radius: %f", rx);
    }
    if (ry < 0.0) {
        throw exception("parse_ellipse: Invalid y-radius: %f", ry);
    }
    const double kx = ellipseFactor * rx;
    const double ky = ellipseFactor * ry;
    renderer_.move_to(cx, cy - ry);
    renderer_.curve4(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    renderer_.curve4(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    renderer_.curve4(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    renderer_.curve4(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    renderer_.close_subpath();
}

void parser::add_line(const std::vector<attribute>& geometry) {
    renderer_.move_to(geometryValue(geometry, "x1"), geometryValue(geometry, "y1"));
    renderer_.line_to(geometryValue(geometry, "x2"), geometryValue(geometry, "y2"));
}

void parser::add_poly(std::string_view points) {
    tokenizer_.set_path_str(points);
    std::size_t count = 0;
    double x = 0.0;
    while (tokenizer_.next()) {
        if (!tokenizer_.last_was_number()) {
            throw exception("parse_poly: Invalid coordinate %c", tokenizer_.last_command());
        }
        if (++count % 2 == 1) {
            x = tokenizer_.last_number();
        } else if (count == 2) {
            renderer_.move_to(x, tokenizer_.last_number());
        } else {
            renderer_.line_to(x, tokenizer_.last_number());
        }
    }
    tokenizer_.reset();
    if (count < 2) {
        throw exception("parse_poly: Too few coordinates");
    }
    if (count % 2 != 0) {
        throw exception("parse_poly: Odd number of coordinates");
    }
}

void parser::parse_gradient(std::string_view name) {
    renderer_.StartGradient(name == "radialGradient");
    gradient& g = *renderer_.current_gradient();
    for (const auto& [attributeName, value] : attributes_) {
        if (attributeName == "id") {
            g.set_id(std::string(value));
        } else if (attributeName == "gradientTransform") {
            g.multiply_transform(parse_transform(value));
        } else {
            g.attributes()[std::string(attributeName)] = std::string(value);
        }
    }
}

void parser::parse_gradient_stop(std::string_view) {
    double offset = 0.0;
    rgba8 colour(0, 0, 0, 0);
    for (const auto& [name, value] : attributes_) {
        if (name == "offset") {
            offset = number(value);
        } else if (name == "stop-color") {
            colour = parse_color(value);
        } else if (name == "stop-opacity") {
            colour.a = alpha_of(number(value));
        } else if (name == "style") {
            parse_style(value);
            colour = styleStopColour_;
        }
    }
    gradient* current = renderer_.current_gradient();
    if (current == nullptr) {
        throw exception("parse_gradient_stop() outside of gradient tag!\n");
    }
    current->addStop(offset, colour);
}

const parser::attribute_handler* parser::find_handler(std::string_view name) {
    static constexpr std::array<attribute_handler, 14> handlers{{
        {"style", &parser::set_style},
        {"fill", &parser::set_fill},
        {"fill-opacity", &parser::set_fill_opacity},
        {"fill-rule", &parser::set_fill_rule},
        {"stroke", &parser::set_stroke},
        {"stroke-width", &parser::set_stroke_width},
        {"stroke-linecap", &parser::set_stroke_linecap},
        {"stroke-linejoin", &parser::set_stroke_linejoin},
        {"stroke-miterlimit", &parser::set_stroke_miterlimit},
        {"stroke-opacity", &parser::set_stroke_opacity},
        {"transform", &parser::set_transform},
        {"stop-color", &parser::set_stop_color},
        {"stop-opacity", &parser::set_stop_opacity},
        // Read by the svg element itself.
        {"viewBox", &parser::ignore},
    }};
    for (const attribute_handler& h : handlers) {
        if (h.name == name) {
            return &h;
        }
    }
    return nullptr;
}

bool parser::parse_attr(std::string_view name, std::string_view value) {
    const attribute_handler* h = find_handler(name);
    if (h == nullptr) {
        return false;
    }
    (this->*h->apply)(value);
    return true;
}

void parser::parse_style(std::string_view style) {
    while (!style.empty()) {
        const std::size_t end = std::min(style.find(';'), style.size());
        const std::string_view declaration = trimBack(trimFront(style.substr(0, end)), ";");
        style.remove_prefix(std::min(end + 1, style.size()));
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view name = trimBack(declaration.substr(0, colon), ":");
        // A style inside a style is not followed, so nesting stays flat.
        if (name != "style") {
            parse_attr(name, trimFront(declaration.substr(colon + 1)));
        }
    }
}

void parser::set_style(std::string_view value) {
    parse_style(value);
}

void parser::set_fill(std::string_view value) {
    if (value == "none") {
        renderer_.fill_none();
    } else if (value.starts_with("url")) {
        renderer_.fill_gradient(urlId(value));
    } else {
        renderer_.fill(parse_color(value));
    }
}

void parser::set_fill_opacity(std::string_view value) {
    renderer_.fill_opacity(number(value));
}

void parser::set_fill_rule(std::string_view value) {
    renderer_.even_odd(value == "evenodd");
}

void parser::set_stroke(std::string_view value) {
    if (value == "none") {
        renderer_.stroke_none();
    } else if (value.starts_with("url")) {
        renderer_.stroke_gradient(urlId(value));
    } else {
        renderer_.stroke(parse_color(value));
    }
}

void parser::set_stroke_width(std::string_view value) {
    renderer_.stroke_width(number(value));
}

void parser::set_stroke_linecap(std::string_view value) {
    if (const line_cap_e* cap = findKeyword(lineCaps, value)) {
        renderer_.line_cap(*cap);
    }
}

void parser::set_stroke_linejoin(std::string_view value) {
    if (const line_join_e* join = findKeyword(lineJoins, value)) {
        renderer_.line_join(*join);
    }
}

void parser::set_stroke_miterlimit(std::string_view value) {
    renderer_.miter_limit(number(value));
}

void parser::set_stroke_opacity(std::string_view value) {
    renderer_.stroke_opacity(number(value));
}

void parser::set_transform(std::string_view value) {
    renderer_.transform().premultiply(parse_transform(value));
}

void parser::set_stop_color(std::string_view value) {
    styleStopColour_ = parse_color(value);
}

void parser::set_stop_opacity(std::string_view value) {
    styleStopColour_.a = alpha_of(number(value));
}

void parser::ignore(std::string_view) {}

}  // namespace agg::svg
