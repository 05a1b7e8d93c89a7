#include "draw/renderer.h"

#include "draw/fill.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace draw {
namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};

std::uint8_t alphaAt(PixelBuffer& buffer, int x, int y) {
    return buffer.view().pixel(x, y)[3];
}

// Pixels and the alpha range each must have after drawing on transparent pixels.
struct Expectation {
    int x;
    int y;
    int least;
    int most;
};

void expectAlphas(PixelBuffer& buffer, const std::vector<Expectation>& expectations) {
    for (const Expectation& e : expectations) {
        const int alpha = alphaAt(buffer, e.x, e.y);
        EXPECT_GE(alpha, e.least) << "at " << e.x << "," << e.y;
        EXPECT_LE(alpha, e.most) << "at " << e.x << "," << e.y;
    }
}

TEST(Renderer, RectanglesAndPolygonsCoverTheirPixels) {
    struct Case {
        const char* name;
        Shape shape;
        Rect clip;
        std::vector<Expectation> expected;
    };
    const Rect all{0, 0, 16, 16};
    const Case cases[] = {
        {"rectangle",
         RectangleShape{{2, 3, 4, 2}, kRed},
         all,
         {{2, 3, 255, 255}, {5, 4, 255, 255}, {6, 4, 0, 0}, {2, 5, 0, 0}}},
        {"rectangle clipped",
         RectangleShape{{0, 0, 16, 16}, kRed},
         {4, 4, 2, 2},
         {{4, 4, 255, 255}, {5, 5, 255, 255}, {3, 4, 0, 0}, {6, 5, 0, 0}}},
        {"translucent rectangle", RectangleShape{{0, 0, 1, 1}, {255, 0, 0, 128}}, all, {{0, 0, 128, 128}}},
        // Whole-pixel square: solid inside, nothing outside.
        {"square on the grid",
         PolygonShape{{{2, 2}, {6, 2}, {6, 6}, {2, 6}}, kRed},
         all,
         {{2, 2, 255, 255}, {5, 5, 255, 255}, {6, 3, 0, 0}, {1, 3, 0, 0}}},
        // Edges through pixel middles: those columns and rows half covered.
        {"square off the grid",
         PolygonShape{{{2.5, 2}, {6.5, 2}, {6.5, 6}, {2.5, 6}}, kRed},
         all,
         {{2, 3, 120, 136}, {6, 3, 120, 136}, {4, 3, 255, 255}}},
        // A diagonal edge: the pixels it crosses partly covered.
        {"triangle",
         PolygonShape{{{0, 0}, {8, 0}, {0, 8}}, kRed},
         all,
         {{1, 1, 255, 255}, {3, 4, 100, 156}, {6, 6, 0, 0}}},
        {"anticlockwise outline", PolygonShape{{{2, 6}, {6, 6}, {6, 2}, {2, 2}}, kRed}, all, {{3, 3, 255, 255}}},
        {"polygon clipped",
         PolygonShape{{{0, 0}, {16, 0}, {16, 16}, {0, 16}}, kRed},
         {8, 0, 8, 8},
         {{8, 0, 255, 255}, {7, 0, 0, 0}, {8, 8, 0, 0}}},
        // A point far outside is clipped before AGG's fixed point sees it.
        {"far point", PolygonShape{{{0, 0}, {1e9, 0}, {0, 1e9}}, kRed}, all, {{15, 0, 255, 255}, {0, 15, 255, 255}}},
        {"two points draw nothing", PolygonShape{{{0, 0}, {16, 16}}, kRed}, all, {{8, 8, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer buffer(16, 16);
        Renderer renderer(buffer.view());
        renderer.setClip(c.clip);
        renderer.draw(c.shape);
        expectAlphas(buffer, c.expected);
    }
}

TEST(Renderer, PolygonColourIsPremultipliedByItsCoverage) {
    PixelBuffer buffer(4, 1);
    Renderer(buffer.view()).draw(PolygonShape{{{0, 0}, {1.5, 0}, {1.5, 1}, {0, 1}}, {200, 100, 0, 255}});
    const std::uint8_t* half = buffer.view().pixel(1, 0);
    EXPECT_NEAR(half[3], 128, 2);
    EXPECT_NEAR(half[2], 100, 2);  // red, premultiplied
    EXPECT_NEAR(half[1], 50, 2);
    EXPECT_LE(half[2], half[3]);
}

TEST(Renderer, ArcsCoverTheirSweepOnly) {
    // Centre (32, 32), radius 20, width 4: the points 20 pixels out at every
    // eighth of a turn, clockwise from 3 o'clock.
    const auto onRing = [](int eighth) {
        const double angle = eighth * M_PI / 4;
        return std::pair{static_cast<int>(std::floor(32 + 20 * std::cos(angle))),
                         static_cast<int>(std::floor(32 + 20 * std::sin(angle)))};
    };
    struct Case {
        const char* name;
        double start;
        double sweep;
        std::vector<int> inked;  // eighths of a turn
    };
    const Case cases[] = {
        {"quarter clockwise", 10, 70, {1}},
        {"quarter anticlockwise", -10, -70, {7}},
        {"half from 12 o'clock", -80, 160, {7, 0, 1}},
        {"start past a turn", 360 + 170, 20, {4}},
        {"full turn", 0, 360, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"more than a turn is one turn", 45, 1000, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"full turn anticlockwise", 90, -360, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"no sweep", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer buffer(64, 64);
        Renderer(buffer.view()).draw(ArcShape{{32, 32}, 20, 4, c.start, c.sweep, kRed});
        for (int eighth = 0; eighth < 8; ++eighth) {
            const auto [x, y] = onRing(eighth);
            const bool inked = std::find(c.inked.begin(), c.inked.end(), eighth) != c.inked.end();
            EXPECT_EQ(alphaAt(buffer, x, y), inked ? 255 : 0) << "eighth " << eighth;
        }
        EXPECT_EQ(alphaAt(buffer, 32, 32), 0);       // the middle stays clear
        EXPECT_EQ(alphaAt(buffer, 32 + 24, 32), 0);  // beyond the band
    }
}

TEST(Renderer, ImagesBlendInsideTheClip) {
    // A 3 x 3 straight image: opaque blue but for a half transparent centre.
    PixelBuffer image(3, 3, PixelFormat::Bgra8Straight);
    fillRect(image.view(), image.view().bounds(), {0, 0, 255, 255});
    fillRect(image.view(), {1, 1, 1, 1}, {0, 0, 255, 128});
    struct Case {
        const char* name;
        Rect source;
        int x;
        int y;
        Rect clip;
        std::vector<std::pair<int, int>> blue;
    };
    const Rect all{0, 0, 6, 6};
    const Case cases[] = {
        {"whole", {0, 0, 3, 3}, 1, 1, all, {{1, 1}, {3, 3}, {3, 1}}},
        {"clipped on the left", {0, 0, 3, 3}, 1, 1, {2, 0, 4, 6}, {{3, 3}}},
        {"part of the source", {2, 2, 1, 1}, 0, 0, all, {{0, 0}}},
        {"hanging off the target", {0, 0, 3, 3}, -2, 4, all, {{0, 4}, {0, 5}}},
        {"far away", {0, 0, 3, 3}, INT_MIN, INT_MAX, all, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer target(6, 6);
        fillRect(target.view(), target.view().bounds(), kWhite);
        Renderer renderer(target.view());
        renderer.setClip(c.clip);
        renderer.draw(ImageShape{image.view(), c.source, c.x, c.y});
        int changed = 0;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                changed += decodePixel(target.view().pixel(x, y), target.format()) != kWhite ? 1 : 0;
            }
        }
        for (const auto& [x, y] : c.blue) {
            EXPECT_EQ(decodePixel(target.view().pixel(x, y), target.format()), (Rgba{0, 0, 255, 255})) << x << "," << y;
        }
        if (c.blue.empty()) {
            EXPECT_EQ(changed, 0);
        }
    }
    // The translucent centre over white.
    PixelBuffer target(3, 3);
    fillRect(target.view(), target.view().bounds(), kWhite);
    Renderer(target.view()).draw(ImageShape{image.view(), image.view().bounds(), 0, 0});
    EXPECT_EQ(decodePixel(target.view().pixel(1, 1), target.format()), (Rgba{127, 127, 255, 255}));
}

TEST(Renderer, TextInksInsideItsRunsBoxAndTheClip) {
    Font font = Font::fromFile(DRAW_TEST_FONT, 20);
    const TextRun run = font.layout("Hox");
    const FontMetrics metrics = font.metrics();
    constexpr int kX = 5;
    constexpr int kBaseline = 25;
    PixelBuffer buffer(80, 40);
    Renderer renderer(buffer.view());
    renderer.draw(TextShape{font, "Hox", kX, kBaseline, kRed});
    int solid = 0;
    for (int y = 0; y < buffer.height(); ++y) {
        for (int x = 0; x < buffer.width(); ++x) {
            const std::uint8_t alpha = alphaAt(buffer, x, y);
            const bool inBox =
                x >= kX && x < kX + run.width && y >= kBaseline - metrics.ascent && y < kBaseline + metrics.descent;
            if (!inBox) {
                EXPECT_EQ(alpha, 0) << x << "," << y;
            }
            solid += alpha == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(solid, 50);
    // The H's left stem is solid from the baseline up.
    EXPECT_EQ(alphaAt(buffer, kX + 2, kBaseline - 1), 255);
    EXPECT_EQ(buffer.view().pixel(kX + 2, kBaseline - 1)[2], 255);

    // Clipped to the left half, the right half stays clear; far away text draws nothing.
    PixelBuffer clipped(80, 40);
    Renderer half(clipped.view());
    half.setClip({0, 0, kX + run.width / 2, 40});
    half.draw(TextShape{font, "Hox", kX, kBaseline, kRed});
    half.draw(TextShape{font, "Hox", INT_MAX - 3, INT_MIN + 2, kRed});
    for (int y = 0; y < 40; ++y) {
        for (int x = kX + run.width / 2; x < 80; ++x) {
            ASSERT_EQ(alphaAt(clipped, x, y), 0) << x << "," << y;
        }
    }
    EXPECT_EQ(alphaAt(clipped, kX + 2, kBaseline - 1), 255);
}

TEST(Renderer, RefusesBadShapesAndTargetsBeforeDrawing) {
    PixelBuffer straight(4, 4, PixelFormat::Bgra8Straight);
    EXPECT_THROW(Renderer{straight.view()}, std::invalid_argument);

    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const Shape bad[] = {
        PolygonShape{{{0, 0}, {4, 0}, {kNaN, 4}}, kRed},
        PolygonShape{{{0, 0}, {4, kInfinity}, {0, 4}}, kRed},
        ArcShape{{2, 2}, kMaxArcRadius * 2, 1, 0, 90, kRed},
        ArcShape{{2, 2}, 2, -1, 0, 90, kRed},
        ArcShape{{2, kNaN}, 2, 1, 0, 90, kRed},
        ArcShape{{2, 2}, 2, 1, 0, kInfinity, kRed},
    };
    PixelBuffer buffer(4, 4);
    Renderer renderer(buffer.view());
    for (const Shape& shape : bad) {
        EXPECT_THROW(renderer.draw(shape), std::invalid_argument);
    }
    EXPECT_EQ(buffer.bytes(), std::vector<std::uint8_t>(4 * 4 * 4, 0));
}

}  // namespace
}  // namespace draw
