#include "hostimage.h"

#include <algorithm>
#include <cstring>

namespace {

// rect clipped to the image's bounds; empty when nothing is left.
Rect clip(const ImageRef& image, Rect rect) {
    const std::int32_t left = std::max(rect.x, 0);
    const std::int32_t top = std::max(rect.y, 0);
    const std::int32_t right = std::min(rect.x + rect.width, image.width());
    const std::int32_t bottom = std::min(rect.y + rect.height, image.height());
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

template <class PerPixel>
void forEachPixel(const ImageRef& image, Rect rect, PerPixel&& perPixel) {
    const Rect area = clip(image, rect);
    for (std::int32_t y = area.y; y < area.y + area.height; ++y) {
        std::uint32_t* row = image.pixel(area.x, y);
        for (std::int32_t x = 0; x < area.width; ++x) {
            perPixel(row[x]);
        }
    }
}

}  // namespace

void ImageRef::initHeader(std::uint8_t* base, std::uint16_t width, std::uint16_t height) {
    const ImageHeader header{width, height, static_cast<std::uint16_t>(4u * width), 32, 0, 0};
    std::memcpy(base, &header, sizeof header);
}

std::size_t ImageRef::byteSize(std::uint16_t width, std::uint16_t height) {
    return sizeof(ImageHeader) + std::size_t{4} * width * height;
}

ImageHeader ImageRef::header() const {
    ImageHeader header;
    std::memcpy(&header, base_, sizeof header);
    return header;
}

void ImageRef::setFlags(std::uint8_t flags) {
    base_[offsetof(ImageHeader, flags)] = flags;
}

void ImageRef::setColour(std::uint32_t colour) {
    std::memcpy(base_ + offsetof(ImageHeader, colour), &colour, sizeof colour);
}

std::uint32_t* ImageRef::pixel(std::int32_t x, std::int32_t y) const {
    // Pixels are 4-byte aligned: the header is 12 bytes and rows are whole pixels.
    return reinterpret_cast<std::uint32_t*>(base_ + sizeof(ImageHeader) +
                                            static_cast<std::size_t>(y) * header().stride +
                                            static_cast<std::size_t>(x) * 4u);
}

OwnedImage::OwnedImage(std::uint16_t width, std::uint16_t height) : bytes_(ImageRef::byteSize(width, height)) {
    ImageRef::initHeader(bytes_.data(), width, height);
}

void fillRect(const ImageRef& image, Rect rect, std::uint32_t colour) {
    const std::uint32_t value = (colour & 0xFFFFFFu) | 0xFF000000u;
    forEachPixel(image, rect, [value](std::uint32_t& pixel) { pixel = value; });
}

void makeOpaque(const ImageRef& image, Rect rect) {
    forEachPixel(image, rect, [](std::uint32_t& pixel) { pixel |= 0xFF000000u; });
}
