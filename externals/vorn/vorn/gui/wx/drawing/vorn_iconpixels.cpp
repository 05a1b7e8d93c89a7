#include "vorn/gui/wx/drawing/vorn_iconpixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "draw/fill.h"

namespace vorn {

namespace {

bool inside(int value, int limit) {
    return value >= 0 && value < limit;
}

template <class Transform>
void forEachPixel(const draw::PixelView& image, Transform transform) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            transform(image.pixel(x, y));
        }
    }
}

}  // namespace

void outlineRectangle(const draw::PixelView& image, int x0, int y0, int x1, int y1, draw::Rgba colour) {
    if (image.empty()) {
        return;
    }
    const int left = std::min(x0, x1);
    const int right = std::max(x0, x1);
    const int top = std::min(y0, y1);
    const int bottom = std::max(y0, y1);
    const int clampedLeft = std::clamp(left, 0, image.width() - 1);
    const int clampedRight = std::clamp(right, 0, image.width() - 1);
    const int clampedTop = std::clamp(top, 0, image.height() - 1);
    const int clampedBottom = std::clamp(bottom, 0, image.height() - 1);
    const int rowLength = clampedRight - clampedLeft + 1;
    const int columnLength = clampedBottom - clampedTop + 1;
    if (inside(top, image.height())) {
        draw::fillRect(image, {clampedLeft, clampedTop, rowLength, 1}, colour);
    }
    if (inside(bottom, image.height())) {
        draw::fillRect(image, {clampedLeft, clampedBottom, rowLength, 1}, colour);
    }
    if (inside(left, image.width())) {
        draw::fillRect(image, {clampedLeft, clampedTop, 1, columnLength}, colour);
    }
    if (inside(right, image.width())) {
        draw::fillRect(image, {clampedRight, clampedTop, 1, columnLength}, colour);
    }
}

void fillRectangle(const draw::PixelView& image, int x, int y, int w, int h, draw::Rgba colour) {
    // Widened so that x + w cannot overflow; clipped before narrowing again.
    const auto clip = [](long long a, long long b, int limit) {
        return std::pair{static_cast<int>(std::clamp(std::min(a, a + b), 0LL, 0LL + limit)),
                         static_cast<int>(std::clamp(std::max(a, a + b), 0LL, 0LL + limit))};
    };
    const auto [left, right] = clip(x, w, image.width());
    const auto [top, bottom] = clip(y, h, image.height());
    draw::fillRect(image, {left, top, right - left, bottom - top}, colour);
}

void greyPremultiplied(const draw::PixelView& image) {
    forEachPixel(image, [](std::uint8_t* pixel) {
        const float alpha = pixel[3];
        float blue = pixel[0];
        float green = pixel[1];
        float red = pixel[2];
        if (pixel[3] != 0) {
            blue = blue * 255.0f / alpha;
            green = green * 255.0f / alpha;
            red = red * 255.0f / alpha;
        }
        const float grey = (0.299f * red + 0.587f * green + 0.114f * blue) * alpha / 255.0f;
        const auto value = static_cast<std::uint8_t>(std::clamp(std::round(grey), 0.0f, 255.0f));
        pixel[0] = value;
        pixel[1] = value;
        pixel[2] = value;
    });
}

void disabledLook(const draw::PixelView& image) {
    greyPremultiplied(image);
    forEachPixel(image, [](std::uint8_t* pixel) {
        for (int i = 0; i < 4; ++i) {
            pixel[i] = static_cast<std::uint8_t>((pixel[i] * 127 + 1) >> 8);
        }
    });
}

}  // namespace vorn
