#include "host/hostimage.h"

#include <algorithm>
#include <cstring>

#include "draw/copy.h"

namespace quorrel {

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

draw::PixelView ImageRef::view() const {
    const ImageHeader h = header();
    return {base_ + sizeof(ImageHeader), h.width, h.height, h.stride, draw::PixelFormat::Bgra8Straight};
}

OwnedImage::OwnedImage(std::uint16_t width, std::uint16_t height) : bytes_(ImageRef::byteSize(width, height)) {
    ImageRef::initHeader(bytes_.data(), width, height);
}

draw::Rgba opaqueColour(std::uint32_t colour) {
    return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
            static_cast<std::uint8_t>(colour), 255};
}

void makeOpaque(const ImageRef& image, Rect rect) {
    const draw::PixelView area = image.view().sub(rect);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            area.pixel(x, y)[3] = 255;
        }
    }
}

void blendImage(const ImageRef& source, const ImageRef& destination, std::int32_t sx, std::int32_t sy,
                std::int32_t width, std::int32_t height, std::int32_t dx, std::int32_t dy) {
    const draw::Overlap parts = draw::overlap(source.view(), {sx, sy, width, height}, destination.view(), dx, dy);
    for (std::int32_t y = 0; y < parts.to.height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(parts.from.row(y));
        auto* out = reinterpret_cast<std::uint32_t*>(parts.to.row(y));
        for (std::int32_t x = 0; x < parts.to.width(); ++x) {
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
        const Rect overlap = draw::intersect(r, cut);
        if (overlap.empty()) {
            result.push_back(r);
            continue;
        }
        const std::int32_t left = overlap.x;
        const std::int32_t top = overlap.y;
        const std::int32_t right = overlap.x + overlap.width;
        const std::int32_t bottom = overlap.y + overlap.height;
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
