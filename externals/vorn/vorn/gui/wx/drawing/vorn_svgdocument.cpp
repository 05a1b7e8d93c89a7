#include "vorn/gui/wx/drawing/vorn_svgdocument.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "draw/aggrenderer.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/drawing/vorn_svgparser.h"

namespace vorn {

SvgDocument::SvgDocument(std::string text) : text_(std::move(text)) {
    agg::svg::parser reader(renderer_);
    try {
        reader.parse(text_);
    } catch (const std::exception& e) {
        throw Exception(String::fromUtf8(e.what()));
    }
    const agg::svg::parser::view_box& box = reader.viewBox();
    viewBox_ = {box.x, box.y, box.width, box.height};
}

SvgDocument::Rect SvgDocument::bounds() const {
    if (viewBox_.width != 0.0 && viewBox_.height != 0.0) {
        return viewBox_;
    }
    return boundingRect();
}

SvgDocument::Rect SvgDocument::boundingRect() const {
    const agg::svg::path_renderer::extent e = renderer_.bounding_rect();
    return {e.x, e.y, e.width, e.height};
}

void SvgDocument::parsePath(std::string_view pathData) {
    tokenizer_.set_path_str(pathData);
    renderer_.begin_path();
    try {
        renderer_.parse_path(tokenizer_);
    } catch (...) {
        // The path still ends, so the caller's attribute stack stays as it was.
        tokenizer_.reset();
        renderer_.end_path();
        throw;
    }
    renderer_.end_path();
    tokenizer_.reset();
}

void SvgDocument::render(const draw::PixelView& target, double opacity) {
    const Rect box = bounds();
    if (!(box.width > 0.0 && box.height > 0.0 && std::isfinite(box.width) && std::isfinite(box.height))) {
        return;
    }
    draw::AggRenderer agg;
    if (!agg.attach(target)) {
        return;
    }
    const double scale = std::min(target.width() / box.width, target.height() / box.height);
    agg::trans_affine mtx = agg::trans_affine_translation(-box.x, -box.y);
    mtx.multiply(agg::trans_affine_scaling(scale));
    mtx.multiply(agg::trans_affine_translation((target.width() - box.width * scale) / 2.0,
                                               (target.height() - box.height * scale) / 2.0));
    renderer_.render(agg.renderer, mtx, opacity);
}

}  // namespace vorn
