#include "host/pngfile.h"

#include <stdexcept>
#include <string>

#include <png.h>

namespace quorrel {

namespace {

constexpr std::uint32_t widestImage = 0xFFFF / 4;  // the stride is 16-bit
constexpr std::uint32_t tallestImage = 0xFFFF;

// Our pixels are 0xAARRGGBB words, so blue, green, red, alpha in memory.
constexpr std::uint32_t pixelFormat = PNG_FORMAT_BGRA;

png_image pngImage() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return image;
}

}  // namespace

std::optional<OwnedImage> decodePng(std::span<const std::uint8_t> bytes) {
    png_image image = pngImage();
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return std::nullopt;
    }
    if (image.width == 0 || image.height == 0 || image.width > widestImage || image.height > tallestImage) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = pixelFormat;
    OwnedImage result(static_cast<std::uint16_t>(image.width), static_cast<std::uint16_t>(image.height));
    const ImageRef view = result.ref();
    // The row stride counts components, one byte each here.
    if (png_image_finish_read(&image, nullptr, view.pixel(0, 0), view.header().stride, nullptr) == 0) {
        return std::nullopt;
    }
    return result;
}

void writePng(const ImageRef& image, const std::filesystem::path& path) {
    png_image png = pngImage();
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = pixelFormat;
    png.flags = PNG_IMAGE_FLAG_FAST;
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (png_image_write_to_file(&png, temporary.c_str(), 0, image.pixel(0, 0), image.header().stride, nullptr) == 0) {
        throw std::runtime_error("Could not write frame file " + temporary.string() + ": " + png.message);
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace quorrel
