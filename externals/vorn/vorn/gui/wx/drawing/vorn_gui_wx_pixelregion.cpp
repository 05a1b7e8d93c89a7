#include "vorn/gui/wx/drawing/vorn_gui_wx_pixelregion.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace vorn::gui::wx {

namespace {

constexpr int kRgbaBytes = 4;

std::uint8_t* rowAt(const RawPixels& pixels, int row) {
    return pixels.firstRow + static_cast<std::ptrdiff_t>(row) * pixels.stride;
}

// False when there is no memory or a row does not fit in the stride.
bool hasMemory(const RawPixels& pixels) {
    return pixels.firstRow != nullptr && pixels.width > 0 && pixels.height > 0 && pixels.bytesPerPixel > 0 &&
           std::abs(static_cast<long long>(pixels.stride)) >=
               static_cast<long long>(pixels.width) * pixels.bytesPerPixel;
}

bool isRgba(const RawPixels& pixels) {
    return pixels.bytesPerPixel == kRgbaBytes && hasMemory(pixels);
}

bool inside(const RawPixels& pixels, PixelRect rect) {
    return rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 && rect.x <= pixels.width - rect.width &&
           rect.y <= pixels.height - rect.height;
}

}  // namespace

void setAlpha(const RawPixels& pixels, PixelRect rect, std::uint8_t alpha) {
    if (!isRgba(pixels)) {
        return;
    }
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    // In 64 bits so that a rectangle reaching past INT_MAX clips instead of wrapping.
    const auto right = static_cast<int>(std::min<long long>(static_cast<long long>(rect.x) + rect.width, pixels.width));
    const auto bottom =
        static_cast<int>(std::min<long long>(static_cast<long long>(rect.y) + rect.height, pixels.height));
    for (int row = top; row < bottom; ++row) {
        std::uint8_t* pixel = rowAt(pixels, row) + left * kRgbaBytes;
        for (int column = left; column < right; ++column, pixel += kRgbaBytes) {
            pixel[3] = alpha;
        }
    }
}

std::uint8_t* attachPixelRegion(agg::rendering_buffer& buffer, const RawPixels& pixels, PixelRect rect) {
    if (!hasMemory(pixels) || !inside(pixels, rect)) {
        return nullptr;
    }
    // Bottom-up rows: the region's lowest address is its last row.
    const int lowestRow = pixels.stride < 0 ? rect.y + rect.height - 1 : rect.y;
    std::uint8_t* start = rowAt(pixels, lowestRow) + static_cast<std::ptrdiff_t>(rect.x) * pixels.bytesPerPixel;
    buffer.attach(start, static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height), pixels.stride);
    return start;
}

bool attachRenderingBuffer(RenderingBuffer& target, const RawPixels& pixels) {
    const bool usable = isRgba(pixels);
    if (usable) {
        const int lowestRow = pixels.stride < 0 ? pixels.height - 1 : 0;
        target.rows.attach(rowAt(pixels, lowestRow), static_cast<unsigned>(pixels.width),
                           static_cast<unsigned>(pixels.height), pixels.stride);
    } else {
        target.rows.attach(nullptr, 0, 0, 0);
    }
    // Attaching sets the clip box to the whole of the rows.
    target.renderer.attach(target.format);
    return usable;
}

}  // namespace vorn::gui::wx
