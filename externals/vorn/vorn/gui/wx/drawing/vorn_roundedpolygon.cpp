#include "vorn/gui/wx/drawing/vorn_roundedpolygon.h"

#include <algorithm>
#include <cmath>

namespace vorn {
namespace {

constexpr double shortestEdge = 1e-8;
constexpr int arcSegments = 8;
constexpr double fullTurn = 6.283185307179586;

struct Vector {
    double x;
    double y;
};

double length(Vector v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

void addPoint(agg::path_storage& path, bool first, double x, double y) {
    if (first) {
        path.move_to(x, y);
    } else {
        path.line_to(x, y);
    }
}

// One rounded corner at p between the edges to a (before) and b (after).
void addCorner(agg::path_storage& path, bool first, agg::point_d a, agg::point_d p, agg::point_d b, double radius) {
    const Vector toA{a.x - p.x, a.y - p.y};
    const Vector toB{b.x - p.x, b.y - p.y};
    const double lengthA = length(toA);
    const double lengthB = length(toB);
    if (lengthA <= shortestEdge || lengthB <= shortestEdge) {
        return;
    }
    const Vector u{toA.x / lengthA, toA.y / lengthA};
    const Vector v{toB.x / lengthB, toB.y / lengthB};
    const double angle = std::acos(std::clamp(u.x * v.x + u.y * v.y, -1.0, 1.0));
    const double halfTan = std::tan(angle / 2);
    const double used = std::min(radius, std::min(lengthA, lengthB) / 2 * halfTan);
    const double distance = used / halfTan;
    const double firstX = p.x + u.x * distance;
    const double firstY = p.y + u.y * distance;
    addPoint(path, first, firstX, firstY);

    Vector w{u.x + v.x, u.y + v.y};
    const double lengthW = length(w);
    w = {w.x / lengthW, w.y / lengthW};
    const double centreDistance = used / std::sin(angle / 2);
    const double centreX = p.x + w.x * centreDistance;
    const double centreY = p.y + w.y * centreDistance;
    const double a1 = std::atan2(firstY - centreY, firstX - centreX);
    double a2 = std::atan2(p.y + v.y * distance - centreY, p.x + v.x * distance - centreX);
    if (a1 > a2) {
        a2 += fullTurn;
    }
    for (int k = 1; k <= arcSegments; ++k) {
        const double at = a1 + (a2 - a1) * k / arcSegments;
        path.line_to(centreX + std::cos(at) * used, centreY + std::sin(at) * used);
    }
}

}  // namespace

void roundedPolygonOutline(const agg::point_d* points, std::size_t count, double radius, agg::path_storage& path) {
    path.remove_all();
    if (count < 3 || radius <= 0) {
        for (std::size_t i = 0; i < count; ++i) {
            addPoint(path, i == 0, points[i].x, points[i].y);
        }
        path.close_polygon();
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        addCorner(path, i == 0, points[(i + count - 1) % count], points[i], points[(i + 1) % count], radius);
    }
    if (path.total_vertices() > 0 && agg::is_vertex(path.command(path.total_vertices() - 1))) {
        path.close_polygon();
    }
}

}  // namespace vorn
