#include "host/hostimage.h"

#include <algorithm>
#include <cstring>

namespace quorrel {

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

void ImageRef::setFlags(std::uint8_t flags) const {
    base_[offsetof(ImageHeader, flags)] = flags;
}

void ImageRef::setColour(std::uint32_t colour) const {
    std::memcpy(base_ + offsetof(ImageHeader, colour), &colour, sizeof colour);
}

std::uint32_t* ImageRef::pixel(std::int32_t x, std::int32_t y) const {
    // Pixels are 4-byte aligned: the header is 12 bytes and rows are whole pixels.
    return reinterpret_cast<std::uint32_t*>(
        base_ + sizeof(ImageHeader) + static_cast<std::size_t>(y) * header().stride + static_cast<std::size_t>(x) * 4u);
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

void blendImage(const ImageRef& source, const ImageRef& destination, std::int32_t sx, std::int32_t sy,
                std::int32_t width, std::int32_t height, std::int32_t dx, std::int32_t dy) {
    const Rect from = clip(source, {sx, sy, width, height});
    const Rect to = clip(destination, {dx, dy, width, height});
    const std::int32_t copyWidth = std::min(from.width, to.width);
    const std::int32_t copyHeight = std::min(from.height, to.height);
    for (std::int32_t y = 0; y < copyHeight; ++y) {
        const std::uint32_t* in = source.pixel(from.x, from.y + y);
        std::uint32_t* out = destination.pixel(to.x, to.y + y);
        for (std::int32_t x = 0; x < copyWidth; ++x) {
            const std::uint32_t p = in[x];
            const std::uint32_t alpha = p >> 24;
            if (alpha == 0) {
                out[x] |= 0xFF000000u;
            } else if (alpha == 255) {
                out[x] = p;
            } else {
                std::uint32_t mixed = 0xFF000000u;
                for (int shift : {0, 8, 16}) {
                    const std::uint32_t s = (p >> shift) & 0xFFu;
                    const std::uint32_t d = (out[x] >> shift) & 0xFFu;
                    mixed |= ((s * alpha + d * (255u - alpha)) / 255u) << shift;
                }
                out[x] = mixed;
            }
        }
    }
}

void subtractRect(std::vector<Rect>& rects, const Rect& cut) {
    std::vector<Rect> result;
    for (const Rect& r : rects) {
        const std::int32_t left = std::max(r.x, cut.x);
        const std::int32_t top = std::max(r.y, cut.y);
        const std::int32_t right = std::min(r.x + r.width, cut.x + cut.width);
        const std::int32_t bottom = std::min(r.y + r.height, cut.y + cut.height);
        if (right <= left || bottom <= top) {
            result.push_back(r);
            continue;
        }
        const auto add = [&result](Rect part) {
            if (part.width > 0 && part.height > 0) {
                result.push_back(part);
            }
        };
        add({r.x, r.y, r.width, top - r.y});                     // above
        add({r.x, bottom, r.width, r.y + r.height - bottom});    // below
        add({r.x, top, left - r.x, bottom - top});               // left
        add({right, top, r.x + r.width - right, bottom - top});  // right
    }
    rects = std::move(result);
}

}  // namespace quorrel
