#include "draw/pixelbuffer.h"
#include "draw/rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace draw {
namespace {

TEST(Rect, IntersectClipsAndGivesAllZeroWhenApart) {
    struct Case {
        Rect a;
        Rect b;
        Rect expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{-5, -5, 10, 10}, {0, 0, 4, 4}, {0, 0, 4, 4}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {}},                                         // touching edges do not overlap
        {{0, 0, 0, 10}, {0, 0, 10, 10}, {}},                                         // empty
        {{0, 0, -3, 10}, {-5, 0, 10, 10}, {}},                                       // negative width
        {{INT_MAX - 1, 0, INT_MAX, 1}, {0, 0, INT_MAX, 1}, {INT_MAX - 1, 0, 1, 1}},  // no wrap past INT_MAX
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intersect(c.a, c.b), c.expected);
        EXPECT_EQ(intersect(c.b, c.a), c.expected);
    }
}

TEST(Rect, FromCornersInAnyOrderGivesTheSameRectangle) {
    const Rect expected{2, 3, 4, 5};
    EXPECT_EQ(Rect::fromCorners(2, 3, 6, 8), expected);
    EXPECT_EQ(Rect::fromCorners(6, 8, 2, 3), expected);
    EXPECT_EQ(Rect::fromCorners(6, 3, 2, 8), expected);
    EXPECT_EQ(Rect::fromCorners(INT_MIN, 0, INT_MAX, 1).width, INT_MAX);
}

TEST(PixelView, RefusesSizesAndStridesThatDoNotFit) {
    std::vector<std::uint8_t> memory(64);
    EXPECT_THROW(PixelView(memory.data(), 4, 2, 15), std::invalid_argument);
    EXPECT_THROW(PixelView(memory.data(), 4, 2, -15), std::invalid_argument);
    EXPECT_THROW(PixelView(nullptr, 1, 1, 4), std::invalid_argument);
    EXPECT_THROW(PixelView(memory.data(), -1, 1, 4), std::invalid_argument);
    EXPECT_THROW(PixelView(memory.data(), kMaxSide + 1, 1, (kMaxSide + 1) * 4), std::invalid_argument);
    EXPECT_THROW(PixelBuffer(1, -1), std::invalid_argument);
    EXPECT_TRUE(PixelView(nullptr, 0, 0, 0).empty());
}

TEST(PixelView, BottomUpRowsAreAddressedFromTheTop) {
    std::vector<std::uint8_t> memory(3 * 12);
    // Rows stored bottom-up: the top row is the last in memory.
    const PixelView view(memory.data() + 2 * 12, 2, 3, -12);
    EXPECT_EQ(view.row(0), memory.data() + 24);
    EXPECT_EQ(view.row(2), memory.data());
    EXPECT_EQ(view.lowestAddress(), memory.data());
    const PixelView part = view.sub({1, 1, 5, 5});
    EXPECT_EQ(part.width(), 1);
    EXPECT_EQ(part.height(), 2);
    EXPECT_EQ(part.pixel(0, 0), memory.data() + 12 + 4);
    EXPECT_TRUE(view.sub({-3, 0, 3, 3}).empty());
}

TEST(PixelFormat, EncodesEachFormatsByteOrderAndAlpha) {
    struct Case {
        PixelFormat format;
        Rgba colour;
        std::array<std::uint8_t, 4> bytes;
    };
    const Case cases[] = {
        {PixelFormat::Bgra8Premultiplied, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {PixelFormat::Bgra8Premultiplied, {200, 100, 50, 128}, {25, 50, 100, 128}},
        {PixelFormat::Rgba8Straight, {200, 100, 50, 128}, {200, 100, 50, 128}},
        {PixelFormat::Bgra8Straight, {200, 100, 50, 128}, {50, 100, 200, 128}},
        {PixelFormat::Bgra8Premultiplied, {200, 100, 50, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodePixel(c.colour, c.format), c.bytes);
    }
}

// Every valid premultiplied pixel survives a trip through straight alpha;
// the other way only opaque pixels are exact.
TEST(PixelFormat, PremultipliedPixelsRoundTripThroughStraightOnes) {
    for (unsigned a = 0; a < 256; ++a) {
        for (unsigned c = 0; c <= a; ++c) {
            const Premultiplied pixel{std::uint8_t(c), std::uint8_t(a - c), 0, std::uint8_t(a)};
            ASSERT_EQ(premultiply(unpremultiply(pixel)), pixel) << c << "/" << a;
        }
    }
    for (unsigned c = 0; c < 256; ++c) {
        const Rgba opaque{std::uint8_t(c), 7, std::uint8_t(255 - c), 255};
        ASSERT_EQ(unpremultiply(premultiply(opaque)), opaque);
    }
}

TEST(PixelFormat, ConvertPixelsBetweenFormatsAndRefusesOtherSizes) {
    PixelBuffer straight(2, 1, PixelFormat::Rgba8Straight);
    const std::array<std::uint8_t, 8> bytes{10, 20, 30, 255, 255, 128, 0, 64};
    std::copy(bytes.begin(), bytes.end(), straight.view().row(0));
    PixelBuffer premultiplied(2, 1);
    convertPixels(straight.view(), premultiplied.view());
    EXPECT_EQ(premultiplied.bytes(), (std::vector<std::uint8_t>{30, 20, 10, 255, 0, 32, 64, 64}));
    PixelBuffer back(2, 1, PixelFormat::Rgba8Straight);
    convertPixels(premultiplied.view(), back.view());
    EXPECT_EQ(back.bytes(), straight.bytes());
    PixelBuffer other(1, 2);
    EXPECT_THROW(convertPixels(straight.view(), other.view()), std::invalid_argument);
}

TEST(PixelFormat, PremultipliedBytesAboveAlphaAreReadAsAlpha) {
    const std::uint8_t malformed[4] = {200, 10, 90, 80};
    EXPECT_EQ(loadPremultiplied(malformed, PixelFormat::Bgra8Premultiplied), (Premultiplied{80, 10, 80, 80}));
    EXPECT_EQ(decodePixel(malformed, PixelFormat::Bgra8Premultiplied), (Rgba{255, 32, 255, 80}));
}

}  // namespace
}  // namespace draw
