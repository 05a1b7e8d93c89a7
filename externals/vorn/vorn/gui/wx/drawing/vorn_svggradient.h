#pragma once

#include <agg_color_rgba.h>
#include <agg_trans_affine.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace agg::svg {

// A gradient of an SVG document. Its transform maps the gradient square
// (x and y from -128 to 128) into user space: a linear gradient runs along x
// from -128 to 128, a radial one by the distance from the origin, 0 to 128.
class gradient {
public:
    static constexpr int linear = 0;
    static constexpr int radial = 1;
    static constexpr unsigned table_size = 256;
    using colour_table = std::array<rgba8, table_size>;

    gradient() = default;
    gradient(const gradient&) = default;
    gradient& operator=(const gradient&) = delete;
    virtual ~gradient() = default;

    // The offset is clamped to 0..1.
    virtual void addStop(double offset, const rgba8& colour);
    // Takes the geometry from the attributes and builds the colour table.
    virtual void realize() = 0;
    virtual std::unique_ptr<gradient> clone() const = 0;

    const std::string& id() const { return id_; }
    void set_id(std::string id) { id_ = std::move(id); }
    // The attributes of the element other than its id and transform.
    std::map<std::string, std::string>& attributes() { return attributes_; }
    const std::map<std::string, std::string>& attributes() const { return attributes_; }
    const trans_affine& transform() const { return transform_; }
    // The transform becomes this one followed by next.
    void multiply_transform(const trans_affine& next) { transform_.multiply(next); }
    int kind() const { return kind_; }
    int stop_count() const { return static_cast<int>(stops_.size()); }

    // The colours of the stops with every alpha multiplied by opacity; the
    // table is built again only when the opacity changes. Fewer than two
    // stops give transparent colours.
    const colour_table& colours(double opacity);
    // How often the colour table was built, for checks of its reuse.
    unsigned table_builds() const { return builds_; }

protected:
    // Maps the gradient square onto the parallelogram of the three points
    // (x, y pairs) before the transform so far, then builds the colours.
    void finish(int kind, const double* parallelogram);
    double number_attribute(const std::string& name, double fallback) const;

private:
    struct stop {
        double offset;
        rgba8 colour;
    };

    void build(double opacity);

    trans_affine transform_;
    std::vector<stop> stops_;
    colour_table table_{};
    double tableOpacity_ = -1.0;
    unsigned builds_ = 0;
    std::map<std::string, std::string> attributes_;
    int kind_ = linear;
    std::string id_;
};

class linear_gradient : public gradient {
public:
    void realize() override;
    std::unique_ptr<gradient> clone() const override;
};

class radial_gradient : public gradient {
public:
    void realize() override;
    std::unique_ptr<gradient> clone() const override;
};

}  // namespace agg::svg
