#include "vorn/gui/wx/drawing/vorn_svgdocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "draw/pixelbuffer.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/drawing/vorn_svgexception.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string fixture(const std::string& name) {
    return std::string(VORN_TEST_DATA) + "/svg/" + name;
}

// A PAM file of RGBA pixels with straight alpha, as make-references.sh writes.
std::vector<draw::Premultiplied> readReference(const std::string& path, int& width, int& height) {
    std::istringstream in(readFile(path));
    std::string word;
    width = height = 0;
    while (in >> word && word != "ENDHDR") {
        if (word == "WIDTH") {
            in >> width;
        } else if (word == "HEIGHT") {
            in >> height;
        }
    }
    in.get();
    std::vector<draw::Premultiplied> pixels;
    char rgba[4];
    while (in.read(rgba, 4)) {
        const auto byte = [&](int i) { return static_cast<std::uint8_t>(rgba[i]); };
        pixels.push_back(draw::premultiply({byte(0), byte(1), byte(2), byte(3)}));
    }
    return pixels;
}

std::vector<draw::Premultiplied> render(vorn::SvgDocument& document, int width, int height) {
    draw::PixelBuffer buffer(width, height);
    document.render(buffer.view());
    std::vector<draw::Premultiplied> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(draw::loadPremultiplied(buffer.view().pixel(x, y), buffer.format()));
        }
    }
    return pixels;
}

int difference(const draw::Premultiplied& a, const draw::Premultiplied& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

}  // namespace

// Anti-aliasing and curve flattening differ between renderers, so edges may
// differ; the shapes, colours, gradients and opacities must not.
TEST(SvgDocumentRendering, MatchesTheReferenceRenderer) {
    const char* const fixtures[] = {"arcs",    "relative",         "transforms",      "strokes",
                                    "opacity", "gradients-linear", "gradients-radial"};
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        int width = 0;
        int height = 0;
        const std::vector<draw::Premultiplied> expected =
            readReference(fixture(std::string(name) + ".pam"), width, height);
        ASSERT_EQ(expected.size(), std::size_t(64 * 64));
        vorn::SvgDocument document(readFile(fixture(std::string(name) + ".svg")));
        const std::vector<draw::Premultiplied> actual = render(document, width, height);
        ASSERT_EQ(actual.size(), expected.size());
        int worst = 0;
        std::size_t overEight = 0;
        double total = 0.0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int d = difference(expected[i], actual[i]);
            worst = std::max(worst, d);
            overEight += d > 8;
            total += d;
        }
        EXPECT_LE(worst, 32);
        EXPECT_LE(overEight, expected.size() / 50);
        EXPECT_LT(total / double(expected.size()), 2.0);
    }
}

namespace {

draw::Rgba pixelAt(vorn::SvgDocument& document, int size, int x, int y) {
    draw::PixelBuffer buffer(size, size);
    document.render(buffer.view());
    return draw::decodePixel(buffer.view().pixel(x, y), buffer.format());
}

std::string svg(const std::string& body, const std::string& viewBox = "0 0 64 64") {
    return "<svg viewBox=\"" + viewBox + "\">" + body + "</svg>";
}

}  // namespace

TEST(SvgDocument, BoundsAreTheViewBoxElseWhatThePathsCover) {
    vorn::SvgDocument triangle;
    triangle.renderer().push_attr();
    triangle.parsePath("M 0 0 L 10 0 L 10 20 Z");
    vorn::SvgDocument::Rect r = triangle.bounds();
    EXPECT_EQ(r.x, 0.0);
    EXPECT_EQ(r.y, 0.0);
    EXPECT_EQ(r.width, 10.0);
    EXPECT_EQ(r.height, 20.0);

    vorn::SvgDocument two(svg("<path d='M0 0 L10 10'/><path transform='translate(5 5)' d='M0 0 L10 10'/>", "0 0 0 7"));
    r = two.bounds();  // a view box without width counts as none
    EXPECT_EQ(r.x, 0.0);
    EXPECT_EQ(r.width, 15.0);
    EXPECT_EQ(r.height, 15.0);

    r = vorn::SvgDocument(svg("", "2 3 24 25")).bounds();
    EXPECT_EQ(r.x, 2.0);
    EXPECT_EQ(r.y, 3.0);
    EXPECT_EQ(r.width, 24.0);
    EXPECT_EQ(r.height, 25.0);

    r = vorn::SvgDocument().bounds();
    EXPECT_EQ(r.x, 1.0);
    EXPECT_EQ(r.y, 1.0);
    EXPECT_EQ(r.width, -1.0);
    EXPECT_EQ(r.height, -1.0);
}

TEST(SvgDocument, MalformedPathDataKeepsTheDocumentUsable) {
    vorn::SvgDocument document;
    document.renderer().push_attr();
    EXPECT_THROW(document.parsePath("M 0 0 L 5 X"), agg::svg::exception);
    // The failed path was ended, so the caller's attribute stack is as before.
    EXPECT_NO_THROW(document.renderer().pop_attr());
    document.renderer().push_attr();
    document.parsePath("M 1 1 L 4 8");
    EXPECT_EQ(document.renderer().path_count(), 2u);
    const vorn::SvgDocument::Rect r = document.boundingRect();
    EXPECT_EQ(r.x, 0.0);
    EXPECT_EQ(r.height, 8.0);
}

TEST(SvgDocument, ReaderErrorsBecomeExceptionsWithTheirMessage) {
    try {
        vorn::SvgDocument document(svg("<rect width='-1' height='5'/>"));
        FAIL() << "no error";
    } catch (const vorn::Exception& e) {
        EXPECT_STREQ(e.what(), "parse_rect: Invalid width: -1.000000");
    }
    // Markup that is not well-formed ends reading quietly; what was read stays.
    vorn::SvgDocument truncated(svg("<rect width='64' height='64' fill='red'/><rect <<"));
    EXPECT_EQ(truncated.renderer().path_count(), 1u);
    EXPECT_EQ(pixelAt(truncated, 8, 4, 4), (draw::Rgba{255, 0, 0, 255}));
}

TEST(SvgDocumentRendering, GradientPaintFollowsOneReferenceAndPadsTheEnds) {
    const std::string gradients =
        "<linearGradient id='g' x1='16' y1='0' x2='48' y2='0'>"
        "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/></linearGradient>"
        "<linearGradient id='a' xlink:href='#b' x1='0' x2='64'/>"
        "<linearGradient id='b' xlink:href='#g'/>"
        "<linearGradient id='c' xlink:href='#g' x1='0' y1='0' x2='0' y2='64'/>";
    const struct {
        const char* fill;
        int x;
        int y;
        draw::Rgba colour;
    } cases[] = {
        {"url(#g)", 2, 32, {255, 0, 0, 255}},   // left of x1: the first colour
        {"url(#g)", 60, 32, {0, 0, 255, 255}},  // right of x2: the last
        {"url(#missing)", 32, 32, {0, 0, 0, 0}},
        {"url(#a)", 32, 32, {0, 0, 0, 0}},     // b has no stops of its own: only one level is followed
        {"url(#c)", 32, 1, {255, 0, 0, 255}},  // g's stops along c's own vertical geometry
        {"url(#c)", 32, 62, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        vorn::SvgDocument document(
            svg(gradients + "<rect width='64' height='64' fill='" + std::string(c.fill) + "'/>"));
        const draw::Rgba pixel = pixelAt(document, 64, c.x, c.y);
        EXPECT_NEAR(pixel.r, c.colour.r, 10);
        EXPECT_NEAR(pixel.b, c.colour.b, 10);
        EXPECT_EQ(pixel.a, c.colour.a);
    }
}

TEST(SvgDocumentRendering, ColourTableIsRebuiltOnlyForANewOpacity) {
    vorn::SvgDocument document(
        svg("<radialGradient id='g' cx='32' cy='32' r='32'><stop offset='0' stop-color='red'/>"
            "<stop offset='1' stop-color='blue'/></radialGradient><circle cx='32' cy='32' r='30' fill='url(#g)'/>"));
    agg::svg::gradient& g = document.renderer().gradientAt(0);
    const unsigned built = g.table_builds();  // once when the element ended
    draw::PixelBuffer buffer(16, 16);
    document.render(buffer.view());
    EXPECT_EQ(g.table_builds(), built);
    draw::PixelBuffer faded(16, 16);
    document.render(faded.view(), 0.5);
    EXPECT_EQ(g.table_builds(), built + 1);
    document.render(buffer.view(), 0.5);
    EXPECT_EQ(g.table_builds(), built + 1);
    EXPECT_NEAR(draw::decodePixel(faded.view().pixel(8, 8), faded.format()).a, 128, 2);
}

// Sizes and counts come from the input: none of these may hang, exhaust
// memory or reach undefined behaviour; the huge shapes are left out.
TEST(SvgDocumentRendering, ExtremeInputStaysBounded) {
    std::string manyCommands = "<path fill='black' d='M 0 0";
    for (int i = 0; i < 200000; ++i) {
        manyCommands += " l 0.0001 0.0001";
    }
    manyCommands += "'/>";
    std::string deep;
    for (int i = 0; i < 20000; ++i) {
        deep += "<g>";
    }
    const std::string cases[] = {
        svg(manyCommands),
        svg(deep + "<rect width='64' height='64'/>"),
        svg("<rect width='1e300' height='1e300' rx='1e300'/><circle r='1e308' stroke='red' stroke-width='1e308'/>"),
        svg("<path d='M 0 0 C 1e400 -1e400 5 5 9 9 Z' stroke='red'/><rect width='64' height='64' "
            "transform='scale(1e-300)'/>"),
        svg("<linearGradient id='g' gradientTransform='scale(0)'><stop offset='0' stop-color='red'/>"
            "<stop offset='1' stop-color='blue'/></linearGradient><rect width='64' height='64' fill='url(#g)'/>"),
        svg("<rect width='64' height='64'/>", "0 0 1e-300 1e-300"),
        svg("<rect width='64' height='64'/>", "0 0 1e300 1e300"),
        svg("<path d='M 1e30 1e30 A 1e30 1e30 0 1 1 -1e30 5 Z' stroke='blue' stroke-width='1e-30'/>"),
    };
    for (const std::string& text : cases) {
        vorn::SvgDocument document(text);
        draw::PixelBuffer buffer(32, 32);
        document.render(buffer.view());
    }
}

TEST(SvgDocumentRendering, DocumentFitsTheTargetCentred) {
    vorn::SvgDocument document(svg("<rect x='10' y='0' width='10' height='10' fill='#00ff00'/>", "10 0 10 10"));
    draw::PixelBuffer buffer(20, 10);
    document.render(buffer.view());
    const auto alphaAt = [&](int x) { return draw::decodePixel(buffer.view().pixel(x, 5), buffer.format()).a; };
    EXPECT_EQ(alphaAt(2), 0);
    EXPECT_EQ(alphaAt(10), 255);
    EXPECT_EQ(alphaAt(17), 0);
}

TEST(SvgDocumentRendering, AnEmptyShapeDrawsNothingOfTheNext) {
    vorn::SvgDocument document(
        svg("<rect width='10' height='0' fill='red' transform='translate(40 0)'/><rect width='20' height='20'/>"));
    EXPECT_EQ(pixelAt(document, 64, 50, 10).a, 0);
    EXPECT_EQ(pixelAt(document, 64, 10, 10), (draw::Rgba{0, 0, 0, 255}));
}
