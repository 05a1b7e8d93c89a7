#include "vorn/gui/wx/drawing/vorn_roundedpolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Vertex {
    double x;
    double y;
    unsigned command;
};

std::vector<Vertex> verticesOf(agg::path_storage& path) {
    std::vector<Vertex> out;
    path.rewind(0);
    double x = 0;
    double y = 0;
    for (unsigned command = path.vertex(&x, &y); !agg::is_stop(command); command = path.vertex(&x, &y)) {
        out.push_back({x, y, command});
    }
    return out;
}

constexpr unsigned closeCommand = unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close);

const agg::point_d square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

}  // namespace

TEST(RoundedPolygonOutline, PlainPolygonWithoutRadiusOrCorners) {
    agg::path_storage path;
    path.move_to(99, 99);  // cleared first
    vorn::roundedPolygonOutline(square, 4, 0.0, path);
    const std::vector<Vertex> plain = verticesOf(path);
    ASSERT_EQ(plain.size(), 5u);
    EXPECT_EQ(plain[0].command, unsigned(agg::path_cmd_move_to));
    EXPECT_EQ(plain[3].command, unsigned(agg::path_cmd_line_to));
    EXPECT_EQ(plain[4].command, closeCommand);

    vorn::roundedPolygonOutline(square, 2, 5.0, path);
    EXPECT_EQ(verticesOf(path).size(), 3u);
}

TEST(RoundedPolygonOutline, CornersBecomeArcsOfTheRadius) {
    agg::path_storage path;
    vorn::roundedPolygonOutline(square, 4, 2.0, path);
    const std::vector<Vertex> outline = verticesOf(path);
    ASSERT_EQ(outline.size(), 4u * 9 + 1);
    EXPECT_EQ(outline[0].command, unsigned(agg::path_cmd_move_to));
    EXPECT_NEAR(outline[0].x, 0.0, 1e-9);  // the tangent point towards the previous corner
    EXPECT_NEAR(outline[0].y, 2.0, 1e-9);
    EXPECT_NEAR(outline[8].x, 2.0, 1e-9);  // the arc ends at the tangent point towards the next
    EXPECT_NEAR(outline[8].y, 0.0, 1e-9);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_NEAR(std::hypot(outline[k].x - 2.0, outline[k].y - 2.0), 2.0, 1e-9) << k;
    }
    EXPECT_EQ(outline.back().command, closeCommand);
}

TEST(RoundedPolygonOutline, RadiusIsLimitedByTheEdgesAndEmptyEdgesAreSkipped) {
    agg::path_storage path;
    vorn::roundedPolygonOutline(square, 4, 100.0, path);
    const std::vector<Vertex> outline = verticesOf(path);
    EXPECT_NEAR(outline[0].y, 5.0, 1e-9);  // half the edge
    const agg::point_d doubled[] = {{0, 0}, {0, 0}, {10, 0}, {10, 10}};
    vorn::roundedPolygonOutline(doubled, 4, 1.0, path);
    EXPECT_EQ(verticesOf(path).size(), 2u * 9 + 1);  // the two corners at the doubled point add nothing
}
