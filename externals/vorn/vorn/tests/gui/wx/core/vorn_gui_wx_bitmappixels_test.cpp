#include "vorn/gui/wx/core/vorn_gui_wx_bitmappixels.h"

#include "draw/fill.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace vorn::gui::wx {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

Bytes bytesAt(const draw::PixelView& view, int x, int y) {
    Bytes bytes{};
    std::copy_n(view.pixel(x, y), 4, bytes.begin());
    return bytes;
}

// Straight RGBA pixels, one row per alpha value 0 .. 255, one column per
// colour value, rows stored bottom-up to check that row 0 stays the top.
class StraightPixels {
public:
    static constexpr std::array<std::uint8_t, 6> kValues{0, 1, 77, 128, 200, 255};
    static constexpr int kWidth = static_cast<int>(kValues.size());
    static constexpr int kHeight = 256;
    static constexpr int kStride = kWidth * 4;

    StraightPixels()
        : memory_(kStride * kHeight),
          view_(memory_.data() + (kHeight - 1) * kStride, kWidth, kHeight, -kStride, draw::PixelFormat::Rgba8Straight) {
        for (int alpha = 0; alpha < kHeight; ++alpha) {
            for (int x = 0; x < kWidth; ++x) {
                // Red, green and blue differ so that a swapped channel shows.
                const Bytes pixel{kValues[x], static_cast<std::uint8_t>(255 - kValues[x]),
                                  static_cast<std::uint8_t>(kValues[x] / 2), static_cast<std::uint8_t>(alpha)};
                std::copy(pixel.begin(), pixel.end(), view_.pixel(x, alpha));
            }
        }
        original_ = memory_;
    }

    const draw::PixelView& view() const { return view_; }
    const std::vector<std::uint8_t>& original() const { return original_; }
    const std::vector<std::uint8_t>& memory() const { return memory_; }

private:
    std::vector<std::uint8_t> memory_;
    std::vector<std::uint8_t> original_;
    draw::PixelView view_;
};

TEST(WxPremultipliedPixels, CopiesStraightPixelsPremultipliedAndKeepsUndrawnOnesExactly) {
    StraightPixels raw;
    PremultipliedPixels pixels(raw.view());
    const draw::PixelView& view = pixels.view();
    ASSERT_EQ(view.format(), draw::PixelFormat::Bgra8Premultiplied);
    ASSERT_EQ(view.width(), raw.view().width());
    ASSERT_EQ(view.height(), raw.view().height());
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            const Bytes in = bytesAt(raw.view(), x, y);
            const draw::Premultiplied expected = draw::premultiply({in[0], in[1], in[2], in[3]});
            ASSERT_EQ(bytesAt(view, x, y), (Bytes{expected.b, expected.g, expected.r, expected.a}))
                << "pixel " << x << ", " << y;
        }
    }
    pixels.writeBack();
    // At low alpha 8-bit premultiplied colour keeps only a few levels; what
    // was not drawn over must come back as it was.
    EXPECT_EQ(raw.memory(), raw.original());
}

TEST(WxPremultipliedPixels, DrawnPixelsComeBackAsTheColourDrawn) {
    StraightPixels raw;
    PremultipliedPixels pixels(raw.view());
    const draw::PixelView& view = pixels.view();
    // Column 1 gets every alpha, drawn without blending.
    for (int alpha = 0; alpha < view.height(); ++alpha) {
        draw::fillRect(view, {1, alpha, 1, 1}, {250, 3, 128, static_cast<std::uint8_t>(alpha)});
    }
    pixels.writeBack();
    for (int alpha = 0; alpha < view.height(); ++alpha) {
        SCOPED_TRACE(alpha);
        const Bytes out = bytesAt(raw.view(), 1, alpha);
        EXPECT_EQ(out[3], alpha);
        // The stored colour is one whose premultiplied form is what was drawn.
        EXPECT_EQ(draw::loadPremultiplied(raw.view().pixel(1, alpha), raw.view().format()),
                  draw::loadPremultiplied(view.pixel(1, alpha), view.format()));
        if (alpha >= 128) {
            const Bytes drawn{250, 3, 128};
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_LE(std::abs(out[channel] - drawn[channel]), 1) << "channel " << channel;
            }
        }
    }
    // Only the drawn column changed.
    for (int y = 0; y < view.height(); ++y) {
        for (int x : {0, 2, 3, 4, 5}) {
            const std::size_t at = static_cast<std::size_t>(raw.view().pixel(x, y) - raw.memory().data());
            ASSERT_TRUE(std::equal(raw.original().begin() + static_cast<std::ptrdiff_t>(at),
                                   raw.original().begin() + static_cast<std::ptrdiff_t>(at) + 4,
                                   raw.view().pixel(x, y)));
        }
    }
}

TEST(WxPremultipliedPixels, PremultipliedPixelsAreUsedInPlace) {
    std::vector<std::uint8_t> memory(2 * 2 * 4);
    const draw::PixelView raw(memory.data(), 2, 2, 8);
    PremultipliedPixels pixels(raw);
    EXPECT_EQ(pixels.view().row(0), memory.data());
    draw::fillRect(pixels.view(), {1, 1, 1, 1}, {255, 0, 0, 255});
    EXPECT_EQ(bytesAt(raw, 1, 1), (Bytes{0, 0, 255, 255})) << "drawn straight into the pixels";
    pixels.writeBack();
    EXPECT_EQ(bytesAt(raw, 1, 1), (Bytes{0, 0, 255, 255}));
}

TEST(WxPremultipliedPixels, NoPixels) {
    PremultipliedPixels pixels(draw::PixelView{});
    EXPECT_TRUE(pixels.view().empty());
    pixels.writeBack();
}

wxBitmap alphaBitmap(int width, int height) {
    wxBitmap bitmap(width, height, 32);
    bitmap.UseAlpha();
    return bitmap;
}

TEST(WxBitmapCanvas, DrawsIntoTheBitmapAndKeepsWhatItDidNotTouch) {
    wxBitmap bitmap = alphaBitmap(16, 16);
    const Bytes faint{200, 100, 50, 3};
    {
        BitmapPixels pixels(bitmap);
        ASSERT_EQ(pixels.raw().width(), 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                std::copy(faint.begin(), faint.end(), pixels.raw().pixel(x, y));
            }
        }
    }
    {
        BitmapCanvas canvas(bitmap);
        ASSERT_TRUE(canvas.attached());
        const agg::rect_i clip = canvas.canvas().target.renderer.clip_box();
        EXPECT_EQ((std::array{clip.x1, clip.y1, clip.x2, clip.y2}), (std::array{0, 0, 15, 15}));
        canvas.canvas().fillRect(0, 0, 8, 4, {255, 0, 0, 255});
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ((Bytes{image.GetRed(7, 3), image.GetGreen(7, 3), image.GetBlue(7, 3), image.GetAlpha(7, 3)}),
              (Bytes{255, 0, 0, 255}));
    BitmapPixels pixels(bitmap);
    EXPECT_EQ(bytesAt(pixels.raw(), 0, 0), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(bytesAt(pixels.raw(), 8, 0), faint);
    EXPECT_EQ(bytesAt(pixels.raw(), 0, 4), faint);
}

TEST(WxBitmapCanvas, ABitmapWithoutAlphaPixelsLeavesTheCanvasUnbound) {
    for (wxBitmap bitmap : {wxBitmap(), wxBitmap(4, 4, 24)}) {
        SCOPED_TRACE(bitmap.IsOk() ? "24 bits" : "null");
        BitmapCanvas canvas(bitmap);
        EXPECT_FALSE(canvas.attached());
        canvas.canvas().clear({255, 255, 255, 255});
    }
}

TEST(WxBitmapCanvas, PixelsBecomeABitmapAndBack) {
    StraightPixels raw;
    const wxBitmap bitmap = toBitmap(raw.view());
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), wxSize(raw.view().width(), raw.view().height()));
    EXPECT_TRUE(bitmap.HasAlpha());
    wxBitmap copy = bitmap;
    BitmapPixels pixels(copy);
    for (int y = 0; y < raw.view().height(); ++y) {
        for (int x = 0; x < raw.view().width(); ++x) {
            ASSERT_EQ(bytesAt(pixels.raw(), x, y), bytesAt(raw.view(), x, y)) << "pixel " << x << ", " << y;
        }
    }
    EXPECT_FALSE(toBitmap({}).IsOk());
}

}  // namespace
}  // namespace vorn::gui::wx
