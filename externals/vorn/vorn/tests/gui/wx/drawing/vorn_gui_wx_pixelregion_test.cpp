#include "vorn/gui/wx/drawing/vorn_gui_wx_pixelregion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vorn::gui::wx {
namespace {

// A 4 x 3 image of 4-byte pixels with 4 bytes of padding per row, stored
// top-down or bottom-up. Pixel (x, y) starts with the bytes x and y.
class Image {
public:
    static constexpr int width = 4;
    static constexpr int height = 3;
    static constexpr int rowBytes = width * 4 + 4;

    explicit Image(bool bottomUp) : memory_(rowBytes * height, 0xEE), bottomUp_(bottomUp) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixel(x, y)[0] = static_cast<std::uint8_t>(x);
                pixel(x, y)[1] = static_cast<std::uint8_t>(y);
            }
        }
    }

    RawPixels pixels() { return {row(0), width, height, bottomUp_ ? -rowBytes : rowBytes}; }
    std::uint8_t* row(int y) { return memory_.data() + (bottomUp_ ? height - 1 - y : y) * rowBytes; }
    std::uint8_t* pixel(int x, int y) { return row(y) + x * 4; }
    std::uint8_t* lowest() { return memory_.data(); }
    const std::vector<std::uint8_t>& memory() const { return memory_; }

private:
    std::vector<std::uint8_t> memory_;
    bool bottomUp_;
};

TEST(PixelRegion, SetAlphaWritesTheFourthByteInsideThePixelsOnly) {
    for (const bool bottomUp : {false, true}) {
        SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
        Image image(bottomUp);
        // Reaches past the left, top and right edges; the padding stays untouched.
        setAlpha(image.pixels(), {-2, -1, 5, 2}, 0x7F);
        for (int y = 0; y < Image::height; ++y) {
            for (int x = 0; x < Image::width; ++x) {
                EXPECT_EQ(image.pixel(x, y)[3], (x <= 2 && y == 0) ? 0x7F : 0xEE) << x << "," << y;
                EXPECT_EQ(image.pixel(x, y)[0], x);
            }
            EXPECT_EQ(image.row(y)[Image::width * 4 + 3], 0xEE);
        }
    }
}

TEST(PixelRegion, SetAlphaIgnoresRectanglesOutsideAndPixelsWithoutMemory) {
    Image image(false);
    const std::vector<std::uint8_t> before = image.memory();
    const PixelRect outside[] = {{4, 0, 2, 2}, {0, 3, 1, 1},  {-5, 0, 5, 3},
                                 {0, 0, 0, 3}, {1, 1, -1, 1}, {2, 2, 0x7FFFFFFF, 0x7FFFFFFF}};
    for (const PixelRect& rect : outside) {
        setAlpha(image.pixels(), rect, 1);
    }
    EXPECT_EQ(image.memory()[image.pixel(3, 2) - image.lowest() + 3], 1);  // the huge one clipped to (2..3, 2)
    image.pixel(2, 2)[3] = image.pixel(3, 2)[3] = 0xEE;
    EXPECT_EQ(image.memory(), before);

    setAlpha(RawPixels{nullptr, 4, 3, 20}, {0, 0, 4, 3}, 1);
    RawPixels narrow = image.pixels();
    narrow.stride = 15;  // cannot hold a row of four 4-byte pixels
    setAlpha(narrow, {0, 0, 4, 3}, 1);
    RawPixels rgb = image.pixels();
    rgb.bytesPerPixel = 3;
    setAlpha(rgb, {0, 0, 4, 3}, 1);
    EXPECT_EQ(image.memory(), before);
}

TEST(PixelRegion, AttachedRegionStartsAtItsTopLeftPixel) {
    for (const bool bottomUp : {false, true}) {
        SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
        Image image(bottomUp);
        agg::rendering_buffer buffer;
        std::uint8_t* start = attachPixelRegion(buffer, image.pixels(), {1, 1, 2, 2});
        // Top-down rows start at row 1; bottom-up ones at the region's last row, row 2.
        EXPECT_EQ(start, bottomUp ? image.pixel(1, 2) : image.pixel(1, 1));
        EXPECT_EQ(buffer.width(), 2u);
        EXPECT_EQ(buffer.height(), 2u);
        EXPECT_EQ(buffer.stride(), bottomUp ? -Image::rowBytes : Image::rowBytes);
        EXPECT_EQ(buffer.row_ptr(0), image.pixel(1, 1));
        EXPECT_EQ(buffer.row_ptr(1), image.pixel(1, 2));
    }
}

// Rows of 3-byte pixels padded to 4 bytes: a quotient of stride and width
// would make these pixels 4 bytes wide.
TEST(PixelRegion, AttachedRegionOfPaddedThreeBytePixels) {
    std::uint8_t memory[2 * 8] = {};
    agg::rendering_buffer buffer;
    EXPECT_EQ(attachPixelRegion(buffer, RawPixels{memory, 2, 2, 8, 3}, {1, 1, 1, 1}), memory + 8 + 3);
    EXPECT_EQ(attachPixelRegion(buffer, RawPixels{memory + 8, 2, 2, -8, 3}, {1, 0, 1, 2}), memory + 3);
    EXPECT_EQ(buffer.row_ptr(0), memory + 8 + 3);
}

TEST(PixelRegion, AttachingNeedsMemoryAndARegionInsideThePixels) {
    Image image(true);
    agg::rendering_buffer buffer;
    std::uint8_t previous[4] = {};
    buffer.attach(previous, 1, 1, 4);
    EXPECT_EQ(attachPixelRegion(buffer, RawPixels{nullptr, 4, 3, -20}, {0, 0, 1, 1}), nullptr);
    const PixelRect outside[] = {{3, 0, 2, 1}, {0, 2, 1, 2}, {-1, 0, 1, 1}, {0, 0, 0, 1}};
    for (const PixelRect& rect : outside) {
        EXPECT_EQ(attachPixelRegion(buffer, image.pixels(), rect), nullptr) << rect.x << "," << rect.y;
    }
    RawPixels narrow = image.pixels();
    narrow.stride = -15;
    EXPECT_EQ(attachPixelRegion(buffer, narrow, {0, 0, 1, 1}), nullptr);
    EXPECT_EQ(buffer.buf(), previous);
    EXPECT_EQ(buffer.width(), 1u);
}

TEST(PixelRegion, RenderingBufferDrawsTopDownAndClipsToThePixels) {
    for (const bool bottomUp : {false, true}) {
        SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
        Image image(bottomUp);
        RenderingBuffer target;
        ASSERT_TRUE(attachRenderingBuffer(target, image.pixels()));
        const agg::rgba8 red(255, 0, 0, 255);
        target.renderer.copy_pixel(0, 0, red);
        target.renderer.copy_pixel(Image::width, 0, red);   // clipped
        target.renderer.copy_pixel(0, Image::height, red);  // clipped
        EXPECT_EQ(image.pixel(0, 0)[0], 255);
        EXPECT_EQ(image.pixel(0, 0)[3], 255);
        EXPECT_EQ(image.row(0)[Image::width * 4], 0xEE);
        EXPECT_EQ(target.renderer.xmax(), Image::width - 1);
        EXPECT_EQ(target.renderer.ymax(), Image::height - 1);
    }
}

TEST(PixelRegion, RenderingBufferWithoutPixelsIsEmpty) {
    Image image(false);
    RenderingBuffer target;
    ASSERT_TRUE(attachRenderingBuffer(target, image.pixels()));
    EXPECT_FALSE(attachRenderingBuffer(target, RawPixels{nullptr, 4, 3, 20}));
    EXPECT_EQ(target.rows.buf(), nullptr);
    EXPECT_EQ(target.rows.width(), 0u);
    EXPECT_EQ(target.rows.height(), 0u);
    EXPECT_FALSE(attachRenderingBuffer(target, RawPixels{image.lowest(), 0, 3, 20}));
    EXPECT_EQ(target.rows.buf(), nullptr);
}

}  // namespace
}  // namespace vorn::gui::wx
