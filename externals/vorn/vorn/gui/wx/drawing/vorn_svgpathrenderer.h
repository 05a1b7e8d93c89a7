#pragma once

#include <agg_color_rgba.h>
#include <agg_math_stroke.h>
#include <agg_path_storage.h>
#include <agg_trans_affine.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "draw/aggrenderer.h"
#include "vorn/gui/wx/drawing/vorn_svggradient.h"

namespace agg::svg {

class path_tokenizer;

// How one path is drawn; also one level of the renderer's attribute stack.
struct path_attributes {
    static constexpr std::size_t id_capacity = 64;  // an id has at most 63 characters

    std::uint32_t index = 0;  // the vertex where the path starts
    rgba8 fill_color{0, 0, 0, 255};
    rgba8 stroke_color{0, 0, 0, 255};
    double opacity = 1.0;  // multiplies every colour of the path when drawn
    bool fill_flag = true;
    bool stroke_flag = false;
    bool even_odd_flag = true;
    line_join_e line_join = miter_join;
    line_cap_e line_cap = butt_cap;
    double miter_limit = 4.0;
    double stroke_width = 1.0;
    trans_affine transform;
    std::array<char, id_capacity> stroke_gradient_id{};
    std::array<char, id_capacity> fill_gradient_id{};

    std::string_view fill_gradient() const { return fill_gradient_id.data(); }
    std::string_view stroke_gradient() const { return stroke_gradient_id.data(); }
};

// Collects the shapes of an SVG document as AGG paths, one attribute record
// per path, with a stack of inherited attributes and the document's
// gradients, and draws them.
class path_renderer {
public:
    using target_type = agg::renderer_base<draw::AggRenderer::PixelFormat>;

    struct extent {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;
    };

    path_renderer() = default;
    path_renderer(const path_renderer&) = delete;
    path_renderer& operator=(const path_renderer&) = delete;

    // Attribute stack.
    void push_attr();
    void pop_attr();
    path_attributes& cur_attr();

    // A path is open between these two; end_path stores the attributes then
    // current for it.
    void begin_path();
    void end_path();

    // Path building; relative coordinates are offset by the last vertex.
    void move_to(double x, double y, bool relative = false);
    void line_to(double x, double y, bool relative = false);
    void hline_to(double x, bool relative = false);
    void vline_to(double y, bool relative = false);
    void curve3(double x1, double y1, double x, double y, bool relative = false);
    void curve3(double x, double y, bool relative = false);
    void curve4(double x1, double y1, double x2, double y2, double x, double y, bool relative = false);
    void curve4(double x2, double y2, double x, double y, bool relative = false);
    void arc_to(double rx, double ry, double angle, bool large_arc_flag, bool sweep_flag, double x, double y,
                bool relative = false);
    void close_subpath();
    // Adds the vertices of a source as they are.
    template <class VertexSource>
    void concat(VertexSource& source) {
        storage_.concat_path(source);
    }

    // The current record's transform.
    trans_affine& transform() { return cur_attr().transform; }
    // Applied after each path's own transform when drawing.
    trans_affine& document_transform() { return documentTransform_; }

    // Setters of the current record.
    void fill(const rgba8& colour);
    void fill_none();
    void stroke(const rgba8& colour);
    void stroke_none();
    void even_odd(bool flag);
    void stroke_width(double width);
    void line_join(line_join_e join);
    void line_cap(line_cap_e cap);
    void miter_limit(double limit);
    // Clamped to 0..1, stored as the colour's alpha.
    void fill_opacity(double opacity);
    void stroke_opacity(double opacity);
    // An id of more than 63 characters is refused.
    void fill_gradient(std::string_view id);
    void stroke_gradient(std::string_view id);

    // Gradients: one is open between StartGradient and EndGradient.
    void StartGradient(bool radial);
    void EndGradient();
    gradient* current_gradient() { return current_; }
    // The first gradient of that id, in order of creation; null when none.
    gradient* findGradient(std::string_view id);
    gradient& gradientAt(std::size_t index) { return *gradients_.at(index); }
    std::size_t gradient_count() const { return gradients_.size(); }

    // Reads a whole d attribute into the open path.
    void parse_path(path_tokenizer& tokenizer);

    // What every path covers, each vertex through its path's transform;
    // (1, 1, -1, -1) without vertices.
    extent bounding_rect() const;

    const path_storage& vertices() const { return storage_; }
    std::size_t path_count() const { return attrStorage_.size(); }
    const path_attributes& path_at(std::size_t index) const { return attrStorage_.at(index); }

    // Draws every path with its transform, then the document transform, then
    // mtx; opacity multiplies every colour. Paths that would reach far
    // outside any target, or hold numbers that are not finite, are skipped.
    void render(target_type& target, const trans_affine& mtx, double opacity = 1.0);

private:
    template <class Rasterizer, class Scanline>
    void paint(Rasterizer& ras, Scanline& sl, target_type& target, std::string_view gradientId, rgba8 colour,
               double opacity, const trans_affine& mtx);
    template <class Rasterizer, class Scanline>
    void paintGradient(Rasterizer& ras, Scanline& sl, target_type& target, std::string_view gradientId, double opacity,
                       const trans_affine& mtx);
    bool drawable(const path_attributes& attributes, const trans_affine& mtx) const;
    void relative_to_last_vertex(double& x, double& y) const;

    path_storage storage_;
    std::vector<path_attributes> attrStorage_;
    std::vector<path_attributes> attrStack_;
    trans_affine documentTransform_;
    std::vector<std::unique_ptr<gradient>> gradients_;
    gradient* current_ = nullptr;
};

}  // namespace agg::svg
