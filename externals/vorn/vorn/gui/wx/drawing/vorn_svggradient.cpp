#include "vorn/gui/wx/drawing/vorn_svggradient.h"

#include <agg_gradient_lut.h>

#include <algorithm>

#include "vorn/gui/wx/drawing/vorn_svgnumber.h"

namespace agg::svg {

namespace {

constexpr double square = 128.0;

}  // namespace

void gradient::addStop(double offset, const rgba8& colour) {
    stops_.push_back({std::clamp(offset, 0.0, 1.0), colour});
}

const gradient::colour_table& gradient::colours(double opacity) {
    if (opacity != tableOpacity_) {
        build(opacity);
    }
    return table_;
}

void gradient::build(double opacity) {
    ++builds_;
    tableOpacity_ = opacity;
    std::vector<stop> sorted = stops_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const stop& a, const stop& b) { return a.offset < b.offset; });
    sorted.erase(
        std::unique(sorted.begin(), sorted.end(), [](const stop& a, const stop& b) { return a.offset == b.offset; }),
        sorted.end());
    if (sorted.size() < 2) {
        table_.fill(rgba8(0, 0, 0, 0));
        return;
    }
    const double factor = std::clamp(opacity, 0.0, 1.0);
    gradient_lut<color_interpolator<rgba8>, table_size> lut;
    for (const stop& s : sorted) {
        rgba8 colour = s.colour;
        colour.a = static_cast<int8u>(colour.a * factor + 0.5);
        lut.add_color(s.offset, colour);
    }
    lut.build_lut();
    for (unsigned i = 0; i < table_size; ++i) {
        table_[i] = lut[i];
    }
}

void gradient::finish(int kind, const double* parallelogram) {
    kind_ = kind;
    transform_.premultiply(trans_affine(-square, -square, square, square, parallelogram));
    build(1.0);
}

double gradient::number_attribute(const std::string& name, double fallback) const {
    const auto found = attributes_.find(name);
    return found == attributes_.end() ? fallback : vorn::svgNumberValue(found->second);
}

void linear_gradient::realize() {
    const double x1 = number_attribute("x1", -square);
    const double y1 = number_attribute("y1", -square);
    const double x2 = number_attribute("x2", square);
    const double y2 = number_attribute("y2", -square);
    // The third corner turns the gradient vector a quarter about (x2, y2).
    const double parallelogram[6] = {x1, y1, x2, y2, x2 - (y2 - y1), y2 + (x2 - x1)};
    finish(linear, parallelogram);
}

std::unique_ptr<gradient> linear_gradient::clone() const {
    return std::make_unique<linear_gradient>(*this);
}

void radial_gradient::realize() {
    const double cx = number_attribute("cx", 0.0);
    const double cy = number_attribute("cy", 0.0);
    const double r = number_attribute("r", 100.0);
    const double parallelogram[6] = {cx - r, cy - r, cx + r, cy - r, cx + r, cy + r};
    finish(radial, parallelogram);
}

std::unique_ptr<gradient> radial_gradient::clone() const {
    return std::make_unique<radial_gradient>(*this);
}

}  // namespace agg::svg
