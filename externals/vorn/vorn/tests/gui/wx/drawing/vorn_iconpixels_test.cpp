#include "vorn/gui/wx/drawing/vorn_iconpixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr draw::Rgba red{255, 0, 0, 255};
constexpr std::uint32_t redWord = 0xFFFF0000u;

// A small image with a row padding that the routines must not touch.
class Image {
public:
    Image(int width, int height)
        : width_(width), height_(height), bytes_(static_cast<std::size_t>(stride()) * height) {}

    // Straight pixels take the colours' bytes as they are.
    draw::PixelView pixels() { return {bytes_.data(), width_, height_, stride(), draw::PixelFormat::Bgra8Straight}; }
    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = &bytes_[static_cast<std::size_t>(y * stride() + x * 4)];
        return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    }
    void set(int x, int y, std::array<std::uint8_t, 4> bgra) {
        std::copy(bgra.begin(), bgra.end(), &bytes_[static_cast<std::size_t>(y * stride() + x * 4)]);
    }
    // The set pixels as text rows ('#' written, '.' untouched), to compare shapes.
    std::string shape() const {
        std::string out;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                out += at(x, y) == redWord ? '#' : at(x, y) == 0 ? '.' : '?';
            }
            out += '\n';
        }
        return out;
    }
    bool paddingUntouched() const {
        for (int y = 0; y < height_; ++y) {
            for (std::ptrdiff_t i = width_ * 4; i < stride(); ++i) {
                if (bytes_[static_cast<std::size_t>(y * stride() + i)] != 0) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    std::ptrdiff_t stride() const { return width_ * 4 + 8; }

    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

struct ShapeCase {
    const char* name;
    std::function<void(const draw::PixelView&)> draw;
    const char* shape;
};

const ShapeCase shapes[] = {
    {"outline inside", [](const draw::PixelView& p) { vorn::outlineRectangle(p, 1, 1, 4, 3, red); },
     "......\n.####.\n.#..#.\n.####.\n......\n"},
    {"outline corners swapped", [](const draw::PixelView& p) { vorn::outlineRectangle(p, 4, 3, 1, 1, red); },
     "......\n.####.\n.#..#.\n.####.\n......\n"},
    {"outline partly left of the image: no left edge",
     [](const draw::PixelView& p) { vorn::outlineRectangle(p, -2, 1, 3, 3, red); },
     "......\n####..\n...#..\n####..\n......\n"},
    {"outline beyond every side: nothing",
     [](const draw::PixelView& p) { vorn::outlineRectangle(p, -1, -1, 6, 5, red); },
     "......\n......\n......\n......\n......\n"},
    {"fill", [](const draw::PixelView& p) { vorn::fillRectangle(p, 1, 1, 2, 3, red); },
     "......\n.##...\n.##...\n.##...\n......\n"},
    {"fill with negative width, clipped at 0",
     [](const draw::PixelView& p) { vorn::fillRectangle(p, 3, 0, -10, 1, red); },
     "###...\n......\n......\n......\n......\n"},
    {"fill with negative height", [](const draw::PixelView& p) { vorn::fillRectangle(p, 5, 4, 1, -2, red); },
     "......\n......\n.....#\n.....#\n......\n"},
    {"fill wholly outside", [](const draw::PixelView& p) { vorn::fillRectangle(p, 6, 0, 3, 3, red); },
     "......\n......\n......\n......\n......\n"},
    {"fill of zero width", [](const draw::PixelView& p) { vorn::fillRectangle(p, 2, 2, 0, 3, red); },
     "......\n......\n......\n......\n......\n"},
    {"fill whose end overflows int",
     [](const draw::PixelView& p) { vorn::fillRectangle(p, 2147483600, 0, 100, 5, red); },
     "......\n......\n......\n......\n......\n"},
};

TEST(IconPixels, OutlinesAndFillsAreClippedToTheImage) {
    for (const ShapeCase& test : shapes) {
        SCOPED_TRACE(test.name);
        Image image(6, 5);
        test.draw(image.pixels());
        EXPECT_EQ(image.shape(), test.shape);
        EXPECT_TRUE(image.paddingUntouched());
    }
}

TEST(IconPixels, WritesColourWithoutBlending) {
    Image image(2, 1);
    image.set(0, 0, {10, 20, 30, 255});
    vorn::fillRectangle(image.pixels(), 0, 0, 2, 1, draw::Rgba{1, 2, 3, 4});
    EXPECT_EQ(image.at(0, 0), 0x04010203u);
    EXPECT_EQ(image.at(1, 0), 0x04010203u);
}

struct GreyCase {
    std::array<std::uint8_t, 4> bgra;
    std::uint32_t grey;
    std::uint32_t disabled;
};

const GreyCase greys[] = {
    {{0, 0, 0, 0}, 0x00000000u, 0x00000000u},
    // 0.299 * 255 = 76.2
    {{0, 0, 255, 255}, 0xFF4C4C4Cu, 0x7E252525u},
    {{255, 255, 255, 255}, 0xFFFFFFFFu, 0x7E7E7E7Eu},
    // Premultiplied half-transparent green: 128 * 255 / 128 = 255, grey 149.7 * 128 / 255 = 75.1
    {{0, 128, 0, 128}, 0x804B4B4Bu, 0x3F252525u},
};

TEST(IconPixels, GreyAndDisabledLook) {
    for (const GreyCase& test : greys) {
        SCOPED_TRACE(test.grey);
        Image grey(1, 1);
        grey.set(0, 0, test.bgra);
        vorn::greyPremultiplied(grey.pixels());
        EXPECT_EQ(grey.at(0, 0), test.grey);
        Image disabled(1, 1);
        disabled.set(0, 0, test.bgra);
        vorn::disabledLook(disabled.pixels());
        EXPECT_EQ(disabled.at(0, 0), test.disabled);
    }
}

}  // namespace
