#include "draw/rect.h"

namespace draw {

namespace {

int toInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

Rect Rect::fromCorners(int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    return {left, top, toInt(std::int64_t{std::max(x1, x2)} - left), toInt(std::int64_t{std::max(y1, y2)} - top)};
}

Rect intersect(const Rect& a, const Rect& b) {
    if (a.empty() || b.empty()) {
        return {};
    }
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const std::int64_t right = std::min(a.right(), b.right());
    const std::int64_t bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, toInt(right - left), toInt(bottom - top)};
}

}  // namespace draw
