#pragma once

#include <string>
#include <string_view>

#include "draw/pixelbuffer.h"
#include "vorn/gui/wx/drawing/vorn_svgpathrenderer.h"
#include "vorn/gui/wx/drawing/vorn_svgpathtokenizer.h"

namespace vorn {

// A parsed SVG image: its paths with their fills, strokes and gradients, its
// view box and its source text. Used by one thread at a time.
class SvgDocument {
public:
    struct Rect {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;
    };

    // An empty document: no paths, no view box.
    SvgDocument() = default;
    // Reads the SVG text; a malformed document throws vorn::Exception with
    // the reader's message. Markup that is not well-formed ends the reading
    // quietly and what was read before stands.
    explicit SvgDocument(std::string text);
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    const std::string& text() const { return text_; }
    // The view box when its width and height are both non-zero, else what
    // the paths cover.
    Rect bounds() const;
    // What the paths cover, each through its own transform; (1, 1, -1, -1)
    // when there is nothing.
    Rect boundingRect() const;

    // Adds path data ("d" syntax) as one path with the current attributes.
    // Malformed data throws agg::svg::exception; the vertices read before
    // stay and the next call starts afresh.
    void parsePath(std::string_view pathData);

    agg::svg::path_renderer& renderer() { return renderer_; }

    // Draws the document's bounds into the whole target, scaled evenly and
    // centred; opacity multiplies every colour. A document without extent
    // draws nothing. The target must be Bgra8Premultiplied.
    void render(const draw::PixelView& target, double opacity = 1.0);

private:
    agg::svg::path_renderer renderer_;
    agg::svg::path_tokenizer tokenizer_;
    Rect viewBox_;
    std::string text_;
};

}  // namespace vorn
