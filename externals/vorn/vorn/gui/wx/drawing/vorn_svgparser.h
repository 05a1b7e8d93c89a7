#pragma once

#include <agg_color_rgba.h>

#include <string_view>
#include <utility>
#include <vector>

#include "vorn/gui/wx/drawing/vorn_svgmarkupscanner.h"
#include "vorn/gui/wx/drawing/vorn_svgpathtokenizer.h"

namespace agg::svg {

class path_renderer;

// Interprets the elements and attributes of an icon's SVG, as the markup
// scanner reports them, into a path renderer: paths and basic shapes with
// their attributes, linear and radial gradients, and the view box. One
// parser serves one document; the first error throws agg::svg::exception.
class parser : public vorn::SvgMarkupReader {
public:
    struct view_box {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;
    };

    explicit parser(path_renderer& renderer) : renderer_(renderer) {}

    // Scans the whole text.
    void parse(std::string_view text);

    const view_box& viewBox() const { return viewBox_; }

    void beginElement(std::string_view name) override;
    void attributeName(std::string_view name) override;
    void attributeValue(std::string_view value) override;
    void endElement(std::string_view name) override;
    void text(std::string_view content) override;
    void cdata(std::string_view content) override;
    void flush() override;

private:
    using attribute = std::pair<std::string_view, std::string_view>;
    using handler = void (parser::*)(std::string_view value);
    struct attribute_handler {
        std::string_view name;
        handler apply;
    };

    // Processes the pending element once.
    void start_element();
    void end_element(std::string_view name);

    // Element starts, each given the element's name.
    void parse_svg(std::string_view name);
    void parse_group(std::string_view name);
    void parse_clip_path(std::string_view name);
    void parse_path(std::string_view name);
    void parse_shape(std::string_view name);
    void parse_gradient(std::string_view name);
    void parse_gradient_stop(std::string_view name);

    void add_rect(const std::vector<attribute>& geometry);
    void add_circle(const std::vector<attribute>& geometry);
    void add_ellipse(const std::vector<attribute>& geometry);
    void add_line(const std::vector<attribute>& geometry);
    void add_poly(std::string_view points);

    // The attribute table: false when name is not in it.
    bool parse_attr(std::string_view name, std::string_view value);
    void parse_style(std::string_view style);
    void parse_view_box(std::string_view value);

    void set_fill(std::string_view value);
    void set_fill_opacity(std::string_view value);
    void set_fill_rule(std::string_view value);
    void set_stroke(std::string_view value);
    void set_stroke_width(std::string_view value);
    void set_stroke_linecap(std::string_view value);
    void set_stroke_linejoin(std::string_view value);
    void set_stroke_miterlimit(std::string_view value);
    void set_stroke_opacity(std::string_view value);
    void set_transform(std::string_view value);
    void set_stop_color(std::string_view value);
    void set_stop_opacity(std::string_view value);
    void set_style(std::string_view value);
    void ignore(std::string_view value);

    static const attribute_handler* find_handler(std::string_view name);

    path_renderer& renderer_;
    path_tokenizer tokenizer_;
    std::string_view pending_;
    bool hasPending_ = false;
    std::vector<attribute> attributes_;
    bool inPath_ = false;
    bool inClip_ = false;
    view_box viewBox_;
    rgba8 styleStopColour_{0, 0, 0, 255};
};

}  // namespace agg::svg
