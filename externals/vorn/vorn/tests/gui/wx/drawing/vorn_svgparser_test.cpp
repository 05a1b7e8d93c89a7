#include "vorn/gui/wx/drawing/vorn_svgparser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vorn/gui/wx/drawing/vorn_svgcolour.h"
#include "vorn/gui/wx/drawing/vorn_svgexception.h"
#include "vorn/gui/wx/drawing/vorn_svgpathrenderer.h"
#include "vorn/gui/wx/drawing/vorn_svgtransform.h"

namespace {

std::vector<int> channels(const agg::rgba8& c) {
    return {c.r, c.g, c.b, c.a};
}

struct Parsed {
    agg::svg::path_renderer renderer;
    agg::svg::parser::view_box viewBox;
};

void parseInto(Parsed& parsed, const std::string& text) {
    agg::svg::parser reader(parsed.renderer);
    reader.parse(text);
    parsed.viewBox = reader.viewBox();
}

std::string errorOf(const std::string& text) {
    Parsed parsed;
    try {
        parseInto(parsed, text);
    } catch (const agg::svg::exception& e) {
        return e.what();
    }
    return "no error";
}

struct Vertex {
    unsigned command;
    double x;
    double y;
};

std::vector<Vertex> pathVertices(const agg::svg::path_renderer& renderer, std::size_t path) {
    std::vector<Vertex> out;
    for (unsigned i = renderer.path_at(path).index; i < renderer.vertices().total_vertices(); ++i) {
        Vertex v{};
        v.command = renderer.vertices().vertex(i, &v.x, &v.y);
        if (agg::is_stop(v.command)) {
            break;
        }
        out.push_back(v);
    }
    return out;
}

}  // namespace

TEST(SvgParser, ViewBoxReadsUpToFourNumbers) {
    const struct {
        const char* text;
        double x, y, width, height;
    } cases[] = {
        {"<svg width='10' height='10'/>", 0, 0, 0, 0}, {"<svg viewBox='0 0 24 24'/>", 0, 0, 24, 24},
        {"<svg viewBox=' 1 2.5 3'/>", 1, 2.5, 3, 0},   {"<svg viewBox='0,0,24,24'/>", 0, 0, 0, 0},
        {"<svg viewBox='5,0,24,24'/>", 5, 0, 0, 0},    {"<svg><g viewBox='1 2 3 4'/></svg>", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Parsed parsed;
        parseInto(parsed, c.text);
        EXPECT_EQ(parsed.viewBox.x, c.x) << c.text;
        EXPECT_EQ(parsed.viewBox.y, c.y) << c.text;
        EXPECT_EQ(parsed.viewBox.width, c.width) << c.text;
        EXPECT_EQ(parsed.viewBox.height, c.height) << c.text;
    }
}

TEST(SvgParser, BasicShapesAddTheirOutlines) {
    Parsed parsed;
    parseInto(parsed,
              "<svg><rect width='10' height='0'/><rect width='10' height='10' rx='2' ry='4'/>"
              "<circle cx='5' cy='5' r='2'/><ellipse cx='5' cy='5' rx='10' ry='5'/>"
              "<polyline points='1,2 3,4 5,6'/><polygon points='1 2 3 4' points='7 8 9 10'/>"
              "<line x1='1' y1='2' x2='3' y2='4'/></svg>");
    ASSERT_EQ(parsed.renderer.path_count(), 7u);
    EXPECT_TRUE(pathVertices(parsed.renderer, 0).empty());

    // One radius, the larger, at every corner.
    bool corner = false;
    for (const Vertex& v : pathVertices(parsed.renderer, 1)) {
        corner = corner || (std::abs(v.x - 4.0) < 1e-9 && std::abs(v.y) < 1e-9);
    }
    EXPECT_TRUE(corner);

    const std::vector<Vertex> circle = pathVertices(parsed.renderer, 2);
    ASSERT_EQ(circle.size(), 13u);
    EXPECT_EQ(circle.back().command, unsigned(agg::path_cmd_curve4));  // not closed
    EXPECT_NEAR(circle.back().x, 5.0, 1e-9);
    EXPECT_NEAR(circle.back().y, 7.0, 1e-9);
    EXPECT_NEAR(circle[1].x, 5.0 + 0.55191502449 * 2, 1e-9);

    const std::vector<Vertex> ellipse = pathVertices(parsed.renderer, 3);
    ASSERT_EQ(ellipse.size(), 14u);
    EXPECT_TRUE(agg::is_close(ellipse.back().command));
    EXPECT_NEAR(ellipse[1].x, 5.0 + 0.56 * 10, 1e-9);

    const std::vector<Vertex> polyline = pathVertices(parsed.renderer, 4);
    ASSERT_EQ(polyline.size(), 3u);
    EXPECT_EQ(polyline[2].command, unsigned(agg::path_cmd_line_to));
    const std::vector<Vertex> polygon = pathVertices(parsed.renderer, 5);
    ASSERT_EQ(polygon.size(), 5u);  // two subpaths, closed after the last
    EXPECT_EQ(polygon[2].command, unsigned(agg::path_cmd_move_to));
    EXPECT_TRUE(agg::is_close(polygon[4].command));
    EXPECT_EQ(pathVertices(parsed.renderer, 6).size(), 2u);
}

TEST(SvgParser, ErrorsEndTheParseWithTheirMessage) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"<rect width='-1' height='5'/>", "parse_rect: Invalid width: -1.000000"},
        {"<rect width='1' height='-5'/>", "parse_rect: Invalid height: -5.000000"},
        {"<ellipse rx='-1' ry='5'/>", "parse_ellipse: Invalid x-radius: -1.000000"},
        {"<ellipse rx='1' ry='-2'/>", "parse_ellipse: Invalid y-radius: -2.000000"},
        {"<polygon points='1 2 3'/>", "parse_poly: Odd number of coordinates"},
        {"<polygon points='1'/>", "parse_poly: Too few coordinates"},
        {"<polyline/>", "no error"},
        {"<path d='M0 0'><path d='M1 1'/></path>", "start_element: Nested path"},
        {"<path d='M0 0'>text</path><path d='M1 1'/>", "no error"},
        {"<stop offset='0'/>", "parse_gradient_stop() outside of gradient tag!\n"},
        {"<rect fill='Red'/>", "parse_color: Invalid color name 'Red'"},
        {"<rect fill='url(g1)'/>", "parse_url: Invalid reference 'url(g1)'"},
        {"<rect transform='rotate(1 2)'/>", "parse_rotate: Invalid number of arguments"},
        {"</g>", "pop_attr : Attribute stack is empty"},
        {"<use/><text>x</text><image/><rect opacity='0.5' class='c' id='r'/>", "no error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf(c.text), c.message) << c.text;
    }
}

TEST(SvgParser, ColourValues) {
    const struct {
        const char* text;
        std::vector<int> rgba;
    } cases[] = {
        {"#abc", {170, 187, 204, 255}},
        {" #102030", {16, 32, 48, 255}},
        {"#80102030", {16, 32, 48, 255}},
        {"#12g", {0, 0x11, 0x22, 255}},  // doubled first, then read up to the g
        {"rgb(100%,0,0)", {255, 0, 0, 255}},
        {"rgba(255,0,0,0.5)", {255, 0, 0, 128}},
        {"rgb( 10, 20 ,30 )", {10, 20, 30, 255}},
        {"rgb(300,-5,50%)", {255, 5, 128, 255}},
        {"none", {0, 0, 0, 0}},
        {"lightgoldenrodyellow", {250, 250, 210, 255}},
        {"aliceblue", {240, 248, 255, 255}},
        {"yellowgreen", {154, 205, 50, 255}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(channels(agg::svg::parse_color(c.text)), c.rgba) << c.text;
    }
    for (const char* refused : {"Red", "red ", "", "lightgoldenrodyellowx", "notacolour"}) {
        EXPECT_THROW(agg::svg::parse_color(refused), agg::svg::exception) << refused;
    }
}

TEST(SvgParser, TransformLists) {
    const struct {
        const char* text;
        double x, y;  // where (20, 10) goes
    } cases[] = {
        {"translate(10,20) scale(2)", 50, 40},
        {"rotate(90 10 10)", 10, 20},
        {"matrix(1 0 0 1 5 6)", 25, 16},
        {"translate(3)", 23, 10},
        {"scale(2 3)", 40, 30},
        {"skewX(45)", 30, 10},
        {"skewY(45)", 20, 30},
        {"translate(1-2)", 21, 10},
        {"foo translate ( 1 , 1 )", 21, 11},
    };
    for (const auto& c : cases) {
        double x = 20;
        double y = 10;
        agg::svg::parse_transform(c.text).transform(&x, &y);
        EXPECT_NEAR(x, c.x, 1e-9) << c.text;
        EXPECT_NEAR(y, c.y, 1e-9) << c.text;
    }
    const struct {
        const char* text;
        const char* message;
    } errors[] = {
        {"rotate(1 2)", "parse_rotate: Invalid number of arguments"},
        {"matrix(1 2 3 4 5)", "parse_matrix: Invalid number of arguments"},
        {"translate", "parse_transform_args: Invalid syntax"},
        {"scale(1", "parse_transform_args: Invalid syntax"},
        {"skewX(1 2)", "parse_transform_args: Too many arguments"},
        {"translate()", "parse_translate: Invalid number of arguments"},
    };
    for (const auto& e : errors) {
        try {
            agg::svg::parse_transform(e.text);
            ADD_FAILURE() << e.text;
        } catch (const agg::svg::exception& x) {
            EXPECT_STREQ(x.what(), e.message);
        }
    }
}

TEST(SvgParser, FillStrokeAndGradientReferences) {
    Parsed parsed;
    parseInto(
        parsed,
        "<svg><g fill='none' stroke='red' style='stroke-width : 3; stroke-linecap:round;bogus; fill-rule:nonzero'>"
        "<rect fill='url(#g1)' stroke='url( #g2 )' width='1' height='1'/>"
        "<g fill='url(#g3)'><rect fill='none' width='1' height='1'/></g>"
        "<rect fill='#00ff00' fill-opacity='1.5' stroke-opacity='-1' stroke-linejoin='odd' "
        "transform='translate(1 0)' width='1' height='1'/></g></svg>");
    ASSERT_EQ(parsed.renderer.path_count(), 3u);
    const agg::svg::path_attributes& first = parsed.renderer.path_at(0);
    EXPECT_EQ(first.fill_gradient(), "g1");
    EXPECT_FALSE(first.fill_flag);  // as inherited
    EXPECT_EQ(first.stroke_gradient(), "g2 ");
    EXPECT_TRUE(first.stroke_flag);
    EXPECT_EQ(first.stroke_width, 3.0);
    EXPECT_EQ(first.line_cap, agg::round_cap);
    EXPECT_FALSE(first.even_odd_flag);
    EXPECT_FALSE(parsed.renderer.path_at(1).fill_flag);
    EXPECT_EQ(parsed.renderer.path_at(1).fill_gradient(), "g3");
    const agg::svg::path_attributes& third = parsed.renderer.path_at(2);
    EXPECT_EQ(channels(third.fill_color), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_TRUE(third.fill_flag);
    EXPECT_EQ(third.stroke_color.a, 0);
    EXPECT_EQ(third.line_join, agg::miter_join);
    EXPECT_EQ(third.transform.tx, 1.0);
}

TEST(SvgParser, GradientsAndStops) {
    Parsed parsed;
    parseInto(parsed,
              "<svg><defs><linearGradient id='a' x1='1' y1='2' x2='3' y2='4' gradientTransform='scale(2)'>"
              "<stop offset='0' stop-opacity='0.5' stop-color='red'/>"
              "<stop offset='0.5' stop-color='red' stop-opacity='0.5'/>"
              "<stop offset='50%'/>"
              "<stop style='stop-color:#0000ff'/>"
              "</linearGradient></defs>"
              "<radialGradient id='b'><stop style='stop-opacity:0.5'/></radialGradient></svg>");
    ASSERT_EQ(parsed.renderer.gradient_count(), 2u);
    agg::svg::gradient& a = parsed.renderer.gradientAt(0);
    EXPECT_EQ(a.id(), "a");
    EXPECT_EQ(a.attributes().count("x1"), 1u);
    EXPECT_EQ(a.attributes().count("id"), 0u);
    EXPECT_EQ(a.stop_count(), 4);
    // -128 lies on (x1, y1), 128 on (x2, y2), both then scaled by 2.
    double x = -128;
    double y = -50;
    a.transform().transform(&x, &y);
    double x2 = 128;
    double y2 = -50;
    a.transform().transform(&x2, &y2);
    EXPECT_NEAR(x2 - x, 4.0, 1e-9);
    EXPECT_NEAR(y2 - y, 4.0, 1e-9);
    EXPECT_EQ(parsed.renderer.current_gradient(), nullptr);
    EXPECT_EQ(parsed.renderer.gradientAt(1).kind(), agg::svg::gradient::radial);
    // The style stop colour keeps its value from stop to stop.
    const agg::svg::gradient::colour_table& b = parsed.renderer.gradientAt(1).colours(1.0);
    EXPECT_EQ(channels(b[0]), (std::vector<int>{0, 0, 0, 0}));  // one stop gives no ramp
}

TEST(SvgParser, ClipPathContentLeavesNoTrace) {
    Parsed parsed;
    parseInto(parsed,
              "<svg><g fill='red'><clipPath id='c'><rect width='5' height='5'/><g><linearGradient id='x'/></g>"
              "</clipPath><rect width='2' height='2'/></g></svg>");
    EXPECT_EQ(parsed.renderer.gradient_count(), 0u);
    ASSERT_EQ(parsed.renderer.path_count(), 1u);
    EXPECT_EQ(channels(parsed.renderer.path_at(0).fill_color), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_THROW(parsed.renderer.cur_attr(), agg::svg::exception);  // every push was popped
}
