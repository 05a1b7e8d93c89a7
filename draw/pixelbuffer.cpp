#include "draw/pixelbuffer.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace draw {

namespace {

// Memory position of red, green and blue (alpha is always last).
struct Layout {
    int red;
    int green;
    int blue;
    bool premultiplied;
};

Layout layoutOf(PixelFormat format) {
    switch (format) {
        case PixelFormat::Bgra8Premultiplied:
            return {2, 1, 0, true};
        case PixelFormat::Rgba8Straight:
            return {0, 1, 2, false};
        case PixelFormat::Bgra8Straight:
            return {2, 1, 0, false};
    }
    throw std::invalid_argument("unknown pixel format");
}

std::uint8_t divideByAlpha(std::uint8_t value, std::uint8_t alpha) {
    const unsigned clamped = std::min(value, alpha);
    return static_cast<std::uint8_t>((clamped * 255 + alpha / 2) / alpha);
}

void checkSize(int width, int height) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        throw std::invalid_argument("pixel size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 0 .. " + std::to_string(kMaxSide));
    }
}

}  // namespace

Premultiplied premultiply(Rgba colour) {
    return {multiply(colour.r, colour.a), multiply(colour.g, colour.a), multiply(colour.b, colour.a), colour.a};
}

Rgba unpremultiply(Premultiplied colour) {
    if (colour.a == 0) {
        return {};
    }
    return {divideByAlpha(colour.r, colour.a), divideByAlpha(colour.g, colour.a), divideByAlpha(colour.b, colour.a),
            colour.a};
}

bool isPremultiplied(PixelFormat format) {
    return layoutOf(format).premultiplied;
}

std::array<std::uint8_t, 4> encodePixel(Rgba colour, PixelFormat format) {
    const Layout layout = layoutOf(format);
    if (layout.premultiplied) {
        const Premultiplied scaled = premultiply(colour);
        colour = {scaled.r, scaled.g, scaled.b, scaled.a};
    }
    std::array<std::uint8_t, 4> pixel{};
    pixel[layout.red] = colour.r;
    pixel[layout.green] = colour.g;
    pixel[layout.blue] = colour.b;
    pixel[3] = colour.a;
    return pixel;
}

Rgba decodePixel(const std::uint8_t* pixel, PixelFormat format) {
    const Layout layout = layoutOf(format);
    const Rgba colour{pixel[layout.red], pixel[layout.green], pixel[layout.blue], pixel[3]};
    return layout.premultiplied ? unpremultiply({colour.r, colour.g, colour.b, colour.a}) : colour;
}

Premultiplied loadPremultiplied(const std::uint8_t* pixel, PixelFormat format) {
    const Layout layout = layoutOf(format);
    const std::uint8_t alpha = pixel[3];
    if (layout.premultiplied) {
        // Clamped so that a malformed pixel cannot push a blend past 255.
        return {std::min(pixel[layout.red], alpha), std::min(pixel[layout.green], alpha),
                std::min(pixel[layout.blue], alpha), alpha};
    }
    return premultiply({pixel[layout.red], pixel[layout.green], pixel[layout.blue], alpha});
}

void storePremultiplied(Premultiplied colour, std::uint8_t* pixel, PixelFormat format) {
    const Layout layout = layoutOf(format);
    if (!layout.premultiplied) {
        const Rgba plain = unpremultiply(colour);
        colour = {plain.r, plain.g, plain.b, plain.a};
    }
    pixel[layout.red] = colour.r;
    pixel[layout.green] = colour.g;
    pixel[layout.blue] = colour.b;
    pixel[3] = colour.a;
}

PixelView::PixelView(std::uint8_t* firstRow, int width, int height, std::ptrdiff_t stride, PixelFormat format)
    : firstRow_(firstRow), width_(width), height_(height), stride_(stride), format_(format) {
    checkSize(width, height);
    if (empty()) {
        return;
    }
    if (firstRow == nullptr) {
        throw std::invalid_argument("pixels without memory");
    }
    if (std::abs(stride) < std::ptrdiff_t{width} * kBytesPerPixel) {
        throw std::invalid_argument("a row of " + std::to_string(width) + " pixels does not fit in a stride of " +
                                    std::to_string(stride) + " bytes");
    }
}

std::uint8_t* PixelView::lowestAddress() const {
    return stride_ < 0 && height_ > 0 ? row(height_ - 1) : firstRow_;
}

PixelView PixelView::sub(const Rect& rect) const {
    const Rect part = intersect(rect, bounds());
    if (part.empty()) {
        return {};
    }
    return {pixel(part.x, part.y), part.width, part.height, stride_, format_};
}

PixelBuffer::PixelBuffer(int width, int height, PixelFormat format) : width_(width), height_(height), format_(format) {
    checkSize(width, height);
    bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel);
}

PixelView PixelBuffer::view() {
    return {bytes_.data(), width_, height_, std::ptrdiff_t{width_} * kBytesPerPixel, format_};
}

void convertPixels(const PixelView& from, const PixelView& to) {
    if (from.width() != to.width() || from.height() != to.height()) {
        throw std::invalid_argument("converting pixels between different sizes");
    }
    const auto rowBytes = static_cast<std::size_t>(from.width()) * kBytesPerPixel;
    for (int y = 0; y < from.height(); ++y) {
        if (from.format() == to.format()) {
            std::copy_n(from.row(y), rowBytes, to.row(y));
            continue;
        }
        for (int x = 0; x < from.width(); ++x) {
            const auto bytes = encodePixel(decodePixel(from.pixel(x, y), from.format()), to.format());
            std::copy(bytes.begin(), bytes.end(), to.pixel(x, y));
        }
    }
}

}  // namespace draw
