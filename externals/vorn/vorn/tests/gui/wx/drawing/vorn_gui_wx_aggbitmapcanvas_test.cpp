#include "vorn/gui/wx/drawing/vorn_gui_wx_aggbitmapcanvas.h"

#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vorn::gui::wx {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

// A 16 x 16 premultiplied bitmap whose rows lie bottom-up in memory, as
// device-independent bitmaps keep them, bound to a canvas.
class CanvasTest : public testing::Test {
protected:
    static constexpr int kSide = 16;

    CanvasTest()
        : memory_(kSide * kSide * 4), view_(memory_.data() + (kSide - 1) * kSide * 4, kSide, kSide, -kSide * 4) {
        EXPECT_TRUE(canvas_.attach(view_));
    }

    Bytes at(int x, int y) const {
        Bytes bytes{};
        std::copy_n(view_.pixel(x, y), 4, bytes.begin());
        return bytes;
    }

    static agg::path_storage square(double x1, double y1, double x2, double y2) {
        agg::path_storage path;
        path.move_to(x1, y1);
        path.line_to(x2, y1);
        path.line_to(x2, y2);
        path.line_to(x1, y2);
        path.close_polygon();
        return path;
    }

    std::vector<std::uint8_t> memory_;
    draw::PixelView view_;
    AggBitmapCanvas canvas_;
};

TEST_F(CanvasTest, AttachBindsTheTopRowAsRowZeroAndClipsToTheBitmap) {
    const agg::rect_i clip = canvas_.target.renderer.clip_box();
    EXPECT_EQ((std::array{clip.x1, clip.y1, clip.x2, clip.y2}), (std::array{0, 0, 15, 15}));
    EXPECT_EQ(canvas_.pixels, memory_.data());
    canvas_.target.renderer.copy_pixel(0, 0, agg::rgba8(255, 0, 0, 255));
    EXPECT_EQ(memory_[(kSide - 1) * kSide * 4 + 2], 255) << "row 0 is the last row in memory";
}

TEST_F(CanvasTest, AttachWithoutPixelsOrInAnotherFormatLeavesTheCanvasUnbound) {
    std::vector<std::uint8_t> straight(16);
    for (const draw::PixelView& view :
         {draw::PixelView{}, draw::PixelView(straight.data(), 2, 2, 8, draw::PixelFormat::Rgba8Straight)}) {
        AggBitmapCanvas canvas;
        EXPECT_FALSE(canvas.attach(view));
        EXPECT_EQ(canvas.pixels, nullptr);
        const agg::rect_i clip = canvas.target.renderer.clip_box();
        EXPECT_EQ((std::array{clip.x1, clip.y1, clip.x2, clip.y2}), (std::array{0, 0, -1, -1}));
        canvas.clear({255, 255, 255, 255});
        canvas.fillRect(0, 0, 2, 2, {255, 255, 255, 255});
    }
    EXPECT_EQ(straight, std::vector<std::uint8_t>(16));
}

TEST_F(CanvasTest, ClearAndFillRectWritePixelsWithoutBlending) {
    canvas_.clear({255, 0, 0, 255});
    EXPECT_EQ(at(0, 0), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(at(15, 15), (Bytes{0, 0, 255, 255}));
    canvas_.fillRect(6, 5, 2, 3, {0, 0, 0, 0});  // corners in any order
    EXPECT_EQ(at(2, 3), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(at(5, 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(at(6, 4), (Bytes{0, 0, 255, 255})) << "the right edge is exclusive";
    EXPECT_EQ(at(5, 5), (Bytes{0, 0, 255, 255})) << "the bottom edge is exclusive";
    canvas_.blendColumn(1, {0, 0, 255, 255});
    EXPECT_EQ(at(1, 15), (Bytes{255, 0, 0, 255}));
}

TEST_F(CanvasTest, FillSolidCoversInsidePixelsAndHalfCoversEdges) {
    agg::path_storage path = square(2.5, 2, 6, 6);
    canvas_.fillSolid(path, {0, 255, 0, 255});
    struct Case {
        int x;
        int y;
        Bytes expected;
    };
    const Case cases[] = {{3, 3, {0, 255, 0, 255}}, {5, 5, {0, 255, 0, 255}}, {6, 3, {0, 0, 0, 0}},
                          {1, 3, {0, 0, 0, 0}},     {3, 6, {0, 0, 0, 0}},     {2, 3, {0, 128, 0, 128}}};
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST(AggGradientTable, RunsFromTheFirstColourToOneStepShortOfTheSecond) {
    const AggGradientTable table({0, 255, 10, 255}, {255, 0, 10, 255});
    struct Case {
        std::size_t index;
        std::uint8_t r;
        std::uint8_t g;
    };
    for (const Case& c : {Case{0, 0, 255}, Case{128, 128, 127}, Case{255, 254, 1}}) {
        EXPECT_EQ(table[c.index].r, c.r) << c.index;
        EXPECT_EQ(table[c.index].g, c.g) << c.index;
        EXPECT_EQ(table[c.index].b, 10);
    }
}

TEST_F(CanvasTest, LinearGradientRunsDownTheGradientSpace) {
    const AggGradientTable table({0, 0, 0, 255}, {255, 255, 255, 255});
    agg::path_storage path = square(0, 0, 16, 16);
    canvas_.fillLinearGradient(path, table, agg::trans_affine(), 0, 16);
    // Row y's centre lies at (y + 0.5) / 16 of the way: index 16 y + 8.
    for (int y = 0; y < kSide; ++y) {
        const std::uint8_t expected = table[16 * y + 8].r;
        EXPECT_EQ(at(3, y), (Bytes{expected, expected, expected, 255})) << y;
        EXPECT_EQ(at(12, y), at(3, y));
    }
}

TEST_F(CanvasTest, LinearGradientWithNoLengthGivesOnlyEndColours) {
    const AggGradientTable table({255, 0, 0, 255}, {0, 0, 255, 255});
    agg::path_storage path = square(0, 0, 16, 16);
    canvas_.fillLinearGradient(path, table, agg::trans_affine(), 8, 8);
    EXPECT_EQ(at(0, 0), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(at(0, 7), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(at(0, 8), (Bytes{table[255].b, 0, table[255].r, 255}));
    EXPECT_EQ(at(0, 15), at(0, 8));
}

TEST_F(CanvasTest, ConicGradientIsMirroredAboutTheXAxis) {
    const AggGradientTable table({255, 0, 0, 255}, {0, 0, 255, 255});
    agg::path_storage path = square(0, 0, 16, 16);
    canvas_.fillConicGradient(path, table, agg::trans_affine_translation(-8, -8), 0, 16);
    // Pixel (15, 8) lies at an angle of atan(0.5 / 7.5) from the x axis: index 5.
    EXPECT_EQ(at(15, 8), (Bytes{table[5].b, 0, table[5].r, 255}));
    EXPECT_EQ(at(0, 8), (Bytes{table[251].b, 0, table[251].r, 255})) << "pi less that angle: 256 - 5.43";
    for (const auto& [x, y] : {std::pair{12, 4}, std::pair{3, 2}, std::pair{8, 0}}) {
        EXPECT_EQ(at(x, y), at(x, 15 - y)) << x << "," << y;
    }
    EXPECT_NE(at(12, 4), at(3, 4));
}

TEST_F(CanvasTest, StrokedLinearGradientFillsTheOutlineOnly) {
    const AggGradientTable table({255, 255, 255, 255}, {255, 255, 255, 255});
    agg::path_storage path = square(4, 4, 12, 12);
    agg::conv_stroke<agg::path_storage> outline(path);
    outline.width(2.0);
    canvas_.fillLinearGradient(outline, table, agg::trans_affine(), 0, 16);
    EXPECT_EQ(at(4, 8), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(at(8, 8), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(at(0, 0), (Bytes{0, 0, 0, 0}));
}

}  // namespace
}  // namespace vorn::gui::wx
