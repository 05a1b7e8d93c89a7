// A display shell for the tests: an 80 x 60 housing with the display at
// (4, 6), one button, one LED window and a pressed-button layer; layer 3
// exists without layer 2.

#include <cstdint>
#include <cstring>
#include <vector>

#include <png.h>

#include "host/interface/simplugin.h"

namespace {

constexpr int width = 80;
constexpr int height = 60;

const char layout[] =
    "{layout:{buttons:[{x:70,y:10,w:6,h:6,a2d:5,states:2,name:\"OK\"}],leds:[{x:70,y:30,w:4,h:4}],"
    "panel_rect:{x:4,y:6,w:64,h:48},panel_corner_size:2,panel_border:1}}";

// Transparent: the LED window, and the display with a 1-pixel ring for the
// border, except the display's 2 x 2 corners (the housing's round corners).
bool isWindow(int x, int y) {
    const bool led = x >= 70 && x < 74 && y >= 30 && y < 34;
    const bool display = x >= 3 && x < 69 && y >= 5 && y < 55;
    const bool cornerX = (x >= 4 && x < 6) || (x >= 66 && x < 68);
    const bool cornerY = (y >= 6 && y < 8) || (y >= 52 && y < 54);
    return led || (display && !(cornerX && cornerY));
}

std::vector<std::uint8_t> png(std::uint32_t rgba, bool ledWindow) {
    std::vector<std::uint8_t> pixels(width * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(y * width + x) * 4];
            const bool window = ledWindow && isWindow(x, y);
            p[0] = static_cast<std::uint8_t>(rgba >> 24);
            p[1] = static_cast<std::uint8_t>(rgba >> 16);
            p[2] = static_cast<std::uint8_t>(rgba >> 8);
            p[3] = window ? 0 : static_cast<std::uint8_t>(rgba);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr);
    std::vector<std::uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

const std::vector<std::uint8_t> background = png(0x808080FF, true);
const std::vector<std::uint8_t> pressed = png(0xFF0000FF, false);

}  // namespace

extern "C" SIM_PLUGIN_EXPORT const std::uint8_t* SIM_shell_resource(const char* name, std::uint32_t* size) {
    if (std::strcmp(name, "IDR_LAYOUT") == 0) {
        *size = sizeof layout - 1;
        return reinterpret_cast<const std::uint8_t*>(layout);
    }
    const std::vector<std::uint8_t>* picture = nullptr;
    if (std::strcmp(name, "IDR_BACKGROUND") == 0) {
        picture = &background;
    } else if (std::strcmp(name, "IDR_LAYER_01") == 0 || std::strcmp(name, "IDR_LAYER_03") == 0) {
        picture = &pressed;
    }
    if (picture == nullptr) {
        return nullptr;
    }
    *size = static_cast<std::uint32_t>(picture->size());
    return picture->data();
}
