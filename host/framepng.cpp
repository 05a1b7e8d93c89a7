#include "host/framepng.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <stb/stb_image_write.h>

namespace quorrel {

void writeFramePng(const ImageRef& image, const std::filesystem::path& path) {
    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = image.pixel(0, y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            rgba[at++] = static_cast<std::uint8_t>(pixel >> 16);
            rgba[at++] = static_cast<std::uint8_t>(pixel >> 8);
            rgba[at++] = static_cast<std::uint8_t>(pixel);
            rgba[at++] = static_cast<std::uint8_t>(pixel >> 24);
        }
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (stbi_write_png(temporary.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        throw std::runtime_error("Could not write frame file " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace quorrel
