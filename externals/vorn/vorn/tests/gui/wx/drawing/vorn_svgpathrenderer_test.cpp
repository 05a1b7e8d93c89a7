#include "vorn/gui/wx/drawing/vorn_svgpathrenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vorn/gui/wx/drawing/vorn_svgexception.h"
#include "vorn/gui/wx/drawing/vorn_svgpathtokenizer.h"

namespace {

// Colours compare channel by channel.
std::vector<int> channels(const agg::rgba8& c) {
    return {c.r, c.g, c.b, c.a};
}

struct Vertex {
    unsigned command;
    double x;
    double y;
};

constexpr unsigned moveTo = agg::path_cmd_move_to;
constexpr unsigned lineTo = agg::path_cmd_line_to;
constexpr unsigned curve3 = agg::path_cmd_curve3;
constexpr unsigned curve4 = agg::path_cmd_curve4;
constexpr unsigned closePolygon = unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close);

// The vertices of the one path of data, after the path's start marker.
std::vector<Vertex> verticesOf(const std::string& data) {
    agg::svg::path_renderer renderer;
    agg::svg::path_tokenizer tokenizer;
    tokenizer.set_path_str(data);
    renderer.begin_path();
    renderer.parse_path(tokenizer);
    renderer.end_path();
    std::vector<Vertex> out;
    const agg::path_storage& storage = renderer.vertices();
    for (unsigned i = renderer.path_at(0).index; i < storage.total_vertices(); ++i) {
        Vertex v{};
        v.command = storage.vertex(i, &v.x, &v.y);
        out.push_back(v);
    }
    return out;
}

std::string errorOf(const std::string& data) {
    try {
        verticesOf(data);
    } catch (const agg::svg::exception& e) {
        return e.what();
    }
    return "no error";
}

void expectVertices(const std::vector<Vertex>& actual, const std::vector<Vertex>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].command, expected[i].command) << i;
        if (expected[i].command != closePolygon) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << i;
        }
    }
}

}  // namespace

TEST(SvgPathData, CommandsBecomeVertices) {
    const struct {
        const char* data;
        std::vector<Vertex> vertices;
    } cases[] = {
        {"M 10 10 20 20 30 10", {{moveTo, 10, 10}, {lineTo, 20, 20}, {lineTo, 30, 10}}},
        {"m 10 10 5 5", {{moveTo, 10, 10}, {lineTo, 15, 15}}},
        {"M 0 0 M 10 10", {{moveTo, 0, 0}, {lineTo, 10, 10}}},
        {"M 0 0 L 10 0 L 10 10 Z m 1 1",
         {{moveTo, 0, 0}, {lineTo, 10, 0}, {lineTo, 10, 10}, {closePolygon, 0, 0}, {moveTo, 10, 10}, {moveTo, 11, 11}}},
        {"M1,2H5V7h1v-2", {{moveTo, 1, 2}, {lineTo, 5, 2}, {lineTo, 5, 7}, {lineTo, 6, 7}, {lineTo, 6, 5}}},
        {"M 0 0 Q 5 5 10 0 T 20 0",
         {{moveTo, 0, 0}, {curve3, 5, 5}, {curve3, 10, 0}, {curve3, 15, -5}, {curve3, 20, 0}}},
        {"M0 0C1 2 3 4 5 6S9 10 11 12",
         {{moveTo, 0, 0},
          {curve4, 1, 2},
          {curve4, 3, 4},
          {curve4, 5, 6},
          {curve4, 7, 8},
          {curve4, 9, 10},
          {curve4, 11, 12}}},
        {"m1 1 c1 1 2 2 3 3 q 1 0 2 0",
         {{moveTo, 1, 1}, {curve4, 2, 2}, {curve4, 3, 3}, {curve4, 4, 4}, {curve3, 5, 4}, {curve3, 6, 4}}},
        {"M-1.5e1+2-.5.5", {{moveTo, -15, 2}, {lineTo, -0.5, 0.5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        expectVertices(verticesOf(c.data), c.vertices);
    }
}

TEST(SvgPathData, ArcsTakeDegreesAndFlagsWrittenAsNumbers) {
    const std::vector<Vertex> arc = verticesOf("M 0 0 A 5 5 30 1 0 10 10");
    ASSERT_GT(arc.size(), 4u);
    EXPECT_EQ(arc[1].command, curve4);
    EXPECT_NEAR(arc.back().x, 10.0, 1e-9);
    EXPECT_NEAR(arc.back().y, 10.0, 1e-9);
    expectVertices(verticesOf("M 0 0 A 5 5 30 1e0 0.0 10 10"), arc);
    // The other flags take the other way round: another set of curves.
    EXPECT_NE(verticesOf("M 0 0 A 5 5 30 0 1 10 10")[1].x, arc[1].x);
    const std::vector<Vertex> relative = verticesOf("M 2 2 a 5 5 30 1 0 10 10");
    EXPECT_NEAR(relative.back().x, 12.0, 1e-9);
    EXPECT_NEAR(relative.back().y, 12.0, 1e-9);
}

TEST(SvgPathData, MalformedDataFailsWithItsMessage) {
    const struct {
        const char* data;
        const char* message;
    } cases[] = {
        {"10 10", "parse_path: Command l: bad or missing parameters"},
        {"M 0 0 X", "path_tokenizer::next : Invalid Character X"},
        {"M 0", "parse_path: Unexpected end of path"},
        {"M 0 L 1 1", "parse_path: Command M: bad or missing parameters"},
        {"M 0 0 F 1", "parse_path: Invalid Command F"},
        {"M 0 0 L 1 E", "path_tokenizer::next : Invalid Number at E"},
        {"M 0 0 L -", "path_tokenizer::next : Invalid Number at -"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf(c.data), c.message) << c.data;
    }
}

TEST(SvgPathRenderer, AttributesStartFromTheirDefaults) {
    agg::svg::path_renderer renderer;
    renderer.begin_path();
    renderer.move_to(0, 0);
    renderer.end_path();
    const agg::svg::path_attributes& a = renderer.path_at(0);
    EXPECT_EQ(channels(a.fill_color), channels(agg::rgba8(0, 0, 0, 255)));
    EXPECT_TRUE(a.fill_flag);
    EXPECT_TRUE(a.even_odd_flag);
    EXPECT_FALSE(a.stroke_flag);
    EXPECT_EQ(a.line_join, agg::miter_join);
    EXPECT_EQ(a.line_cap, agg::butt_cap);
    EXPECT_EQ(a.miter_limit, 4.0);
    EXPECT_EQ(a.stroke_width, 1.0);
    EXPECT_TRUE(a.transform.is_identity());
    EXPECT_TRUE(a.fill_gradient().empty());

    renderer.push_attr();
    renderer.fill_gradient("g1");
    renderer.push_attr();  // a copy of the level below
    EXPECT_EQ(renderer.cur_attr().fill_gradient(), "g1");
    renderer.fill_gradient(std::string(63, 'x'));
    EXPECT_THROW(renderer.fill_gradient(std::string(64, 'x')), agg::svg::exception);
    EXPECT_EQ(renderer.cur_attr().fill_gradient(), std::string(63, 'x'));
}

TEST(SvgPathRenderer, OpacityIsClampedIntoTheAlpha) {
    const struct {
        double opacity;
        int alpha;
    } cases[] = {{0.5, 128}, {1.5, 255}, {-0.2, 0}, {0.0, 0}, {1.0, 255}};
    agg::svg::path_renderer renderer;
    renderer.push_attr();
    for (const auto& c : cases) {
        renderer.fill_opacity(c.opacity);
        renderer.stroke_opacity(c.opacity);
        EXPECT_EQ(renderer.cur_attr().fill_color.a, c.alpha) << c.opacity;
        EXPECT_EQ(renderer.cur_attr().stroke_color.a, c.alpha) << c.opacity;
    }
}

TEST(SvgPathRenderer, StackMisuseThrows) {
    agg::svg::path_renderer renderer;
    const auto messageOf = [](auto action) {
        try {
            action();
        } catch (const agg::svg::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf([&] { renderer.pop_attr(); }), "pop_attr : Attribute stack is empty");
    EXPECT_EQ(messageOf([&] { renderer.cur_attr(); }), "cur_attr : Attribute stack is empty");
    EXPECT_EQ(messageOf([&] { renderer.end_path(); }), "end_path : The path was not begun");
}

TEST(SvgGradients, OpenGradientsAndLookupByFirstId) {
    agg::svg::path_renderer renderer;
    testing::internal::CaptureStderr();
    renderer.StartGradient(false);
    renderer.current_gradient()->set_id("same");
    renderer.StartGradient(true);
    renderer.current_gradient()->set_id("same");
    renderer.EndGradient();
    renderer.EndGradient();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "path_renderer::StartGradient() - ERROR: previous gradient (same) not finished!\n"
              "path_renderer::EndGradient() - ERROR: no gradient started!\n");
    ASSERT_EQ(renderer.gradient_count(), 2u);
    EXPECT_EQ(renderer.findGradient("same"), &renderer.gradientAt(0));
    EXPECT_EQ(renderer.findGradient("sam"), nullptr);
    EXPECT_EQ(renderer.gradientAt(1).kind(), agg::svg::gradient::radial);
}

TEST(SvgGradients, DefaultGeometryAndClones) {
    agg::svg::linear_gradient linear;
    linear.realize();
    double x = -128;
    double y = -128;
    linear.transform().transform(&x, &y);
    EXPECT_NEAR(x, -128, 1e-9);
    EXPECT_NEAR(y, -128, 1e-9);
    x = 128;
    y = -128;
    linear.transform().transform(&x, &y);
    EXPECT_NEAR(x, 128, 1e-9);
    EXPECT_NEAR(y, -128, 1e-9);

    std::unique_ptr<agg::svg::gradient> copy;
    {
        agg::svg::radial_gradient radial;
        radial.set_id("r");
        radial.attributes()["xlink:href"] = "#other";
        radial.addStop(1.5, agg::rgba8(1, 2, 3, 4));
        radial.addStop(0.0, agg::rgba8(5, 6, 7, 8));
        radial.realize();
        x = 128;
        y = 0;
        radial.transform().transform(&x, &y);
        EXPECT_NEAR(x, 100, 1e-9);  // radius 100 about the origin
        EXPECT_NEAR(y, 0, 1e-9);
        copy = radial.clone();
    }
    EXPECT_NE(dynamic_cast<agg::svg::radial_gradient*>(copy.get()), nullptr);
    EXPECT_EQ(copy->id(), "r");
    EXPECT_EQ(copy->attributes().at("xlink:href"), "#other");
    EXPECT_EQ(copy->stop_count(), 2);
    const agg::svg::gradient::colour_table& colours = copy->colours(1.0);
    EXPECT_EQ(channels(colours[0]), channels(agg::rgba8(5, 6, 7, 8)));    // sorted by offset
    EXPECT_EQ(channels(colours[255]), channels(agg::rgba8(1, 2, 3, 4)));  // the offset was clamped to 1
}
