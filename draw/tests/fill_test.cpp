#include "draw/fill.h"
#include "draw/copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace draw {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

Bytes at(const PixelView& view, int x, int y) {
    Bytes bytes{};
    std::copy_n(view.pixel(x, y), 4, bytes.begin());
    return bytes;
}

// A 4 x 3 premultiplied image whose rows are padded with 4 marker bytes and
// stored top-down or bottom-up; every pixel starts as the marker too.
class Image {
public:
    static constexpr int kWidth = 4;
    static constexpr int kHeight = 3;
    static constexpr int kRowBytes = kWidth * 4 + 4;
    static constexpr std::uint8_t kMarker = 0x11;

    explicit Image(bool bottomUp)
        : memory_(kRowBytes * kHeight, kMarker), view_(memory_.data() + (bottomUp ? (kHeight - 1) * kRowBytes : 0),
                                                       kWidth, kHeight, bottomUp ? -kRowBytes : kRowBytes) {}

    const PixelView& view() const { return view_; }
    bool paddingIntact() const {
        for (int y = 0; y < kHeight; ++y) {
            for (int i = kWidth * 4; i < kRowBytes; ++i) {
                if (memory_[y * kRowBytes + i] != kMarker) {
                    return false;
                }
            }
        }
        return true;
    }
    // The set of pixels that no longer hold the marker.
    std::vector<std::pair<int, int>> touched() const {
        std::vector<std::pair<int, int>> result;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (at(view_, x, y) != Bytes{kMarker, kMarker, kMarker, kMarker}) {
                    result.emplace_back(x, y);
                }
            }
        }
        return result;
    }

private:
    std::vector<std::uint8_t> memory_;
    PixelView view_;
};

using Pixels = std::vector<std::pair<int, int>>;

TEST(Fill, FillRectWritesTheClippedRectangleOnly) {
    struct Case {
        Rect rect;
        Pixels expected;
    };
    const Case cases[] = {
        {{1, 1, 2, 1}, {{1, 1}, {2, 1}}},
        {{-2, -5, 3, 6}, {{0, 0}}},                    // straddles the top left corner
        {{3, 2, 10, 10}, {{3, 2}}},                    // straddles the bottom right corner
        {{-5, 0, 5, 3}, {}},                           // wholly left
        {{0, 3, 4, 1}, {}},                            // wholly below
        {{1, 1, 0, 2}, {}},                            // no width
        {{1, 1, 2, -1}, {}},                           // negative height
        {{2, 2, INT_MAX, INT_MAX}, {{2, 2}, {3, 2}}},  // far edges past INT_MAX
    };
    for (const bool bottomUp : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << bottomUp << " " << c.rect.x << "," << c.rect.y);
            Image image(bottomUp);
            fillRect(image.view(), c.rect, {255, 0, 0, 255});
            EXPECT_EQ(image.touched(), c.expected);
            for (const auto& [x, y] : c.expected) {
                EXPECT_EQ(at(image.view(), x, y), (Bytes{0, 0, 255, 255}));
            }
            EXPECT_TRUE(image.paddingIntact());
        }
    }
}

TEST(Fill, BlendIsSourceOverInPremultipliedPixels) {
    struct Case {
        const char* name;
        Bytes below;  // premultiplied B, G, R, A
        Rgba colour;
        Bytes expected;
    };
    const Case cases[] = {
        {"opaque replaces", {1, 2, 3, 4}, {10, 20, 30, 255}, {30, 20, 10, 255}},
        {"transparent keeps", {1, 2, 3, 4}, {10, 20, 30, 0}, {1, 2, 3, 4}},
        {"half white over white stays white", {255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 255}},
        {"half red over opaque black", {0, 0, 0, 255}, {255, 0, 0, 128}, {0, 0, 128, 255}},
        {"half red over transparent", {0, 0, 0, 0}, {255, 0, 0, 128}, {0, 0, 128, 128}},
        {"quarter blue over half green", {0, 128, 0, 128}, {0, 0, 255, 64}, {64, 96, 0, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer buffer(1, 3);
        for (int y = 0; y < 3; ++y) {
            std::copy(c.below.begin(), c.below.end(), buffer.view().pixel(0, y));
        }
        blendRect(buffer.view(), {0, 0, 1, 1}, c.colour);
        blendColumn(buffer.view(), 0, c.colour);
        EXPECT_EQ(at(buffer.view(), 0, 1), c.expected);
        EXPECT_EQ(at(buffer.view(), 0, 2), c.expected);
    }
}

TEST(Fill, BlendOverStraightPixelsMatchesThePremultipliedResult) {
    PixelBuffer straight(1, 1, PixelFormat::Rgba8Straight);
    PixelBuffer premultiplied(1, 1);
    const Rgba below{0, 255, 0, 128};
    fillRect(straight.view(), {0, 0, 1, 1}, below);
    fillRect(premultiplied.view(), {0, 0, 1, 1}, below);
    const Rgba colour{0, 0, 255, 64};
    blendRect(straight.view(), {0, 0, 1, 1}, colour);
    blendRect(premultiplied.view(), {0, 0, 1, 1}, colour);
    EXPECT_EQ(decodePixel(straight.view().pixel(0, 0), PixelFormat::Rgba8Straight),
              decodePixel(premultiplied.view().pixel(0, 0), PixelFormat::Bgra8Premultiplied));
}

TEST(Fill, BlendColumnTouchesOneColumnInsideTheView) {
    for (const int x : {-1, 0, 3, 4}) {
        Image image(true);
        blendColumn(image.view(), x, {9, 9, 9, 200});
        Pixels expected;
        for (int y = 0; x >= 0 && x < Image::kWidth && y < Image::kHeight; ++y) {
            expected.emplace_back(x, y);
        }
        EXPECT_EQ(image.touched(), expected) << x;
    }
    blendColumn(PixelView{}, 0, {1, 2, 3, 4});  // height 0: nothing to write
}

TEST(Copy, CopyPixelsClipsOnBothSidesAndConvertsFormats) {
    PixelBuffer from(3, 3, PixelFormat::Rgba8Straight);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            fillRect(from.view(), {x, y, 1, 1}, {std::uint8_t(x), std::uint8_t(y), 0, 255});
        }
    }
    struct Case {
        Rect source;
        int x;
        int y;
        std::vector<std::array<int, 4>> expected;  // target x, y and the source pixel's x, y it holds
    };
    const Case cases[] = {
        {{0, 0, 3, 3}, 1, 1, {{1, 1, 0, 0}, {2, 1, 1, 0}}},
        {{1, 1, 2, 2}, -1, 0, {{0, 0, 2, 1}, {0, 1, 2, 2}}},  // target left edge cuts
        {{-1, -1, 2, 2}, 0, 0, {{1, 1, 0, 0}}},               // source outside its view
        {{0, 0, 0, 3}, 0, 0, {}},                             // no width
        {{0, 0, 3, 3}, 2, 0, {{2, 0, 0, 0}, {2, 1, 0, 1}}},   // target right edge cuts
        {{0, 0, 3, 3}, INT_MAX, 0, {}},
        {{0, 0, 3, 3}, -3, 0, {}},
    };
    for (const Case& c : cases) {
        PixelBuffer to(3, 2);
        copyPixels(from.view(), c.source, to.view(), c.x, c.y);
        int written = 0;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                written += at(to.view(), x, y)[3] != 0 ? 1 : 0;
            }
        }
        for (const auto& [tx, ty, sx, sy] : c.expected) {
            EXPECT_EQ(decodePixel(to.view().pixel(tx, ty), to.format()),
                      (Rgba{std::uint8_t(sx), std::uint8_t(sy), 0, 255}))
                << c.source.x << "," << c.x << " at " << tx << "," << ty;
        }
        if (c.expected.empty()) {
            EXPECT_EQ(written, 0);
        }
    }
}

// The word-at-a-time premultiplied path against blending each byte on its own.
TEST(Copy, BlendPixelsFastPathMatchesTheGeneralOne) {
    std::mt19937 random(7);
    const auto fillRandomPremultiplied = [&](const PixelView& view) {
        for (int y = 0; y < view.height(); ++y) {
            for (int x = 0; x < view.width(); ++x) {
                const auto alpha = std::uint8_t(random() % 256);
                const Bytes bytes{std::uint8_t(random() % (alpha + 1u)), std::uint8_t(random() % (alpha + 1u)),
                                  std::uint8_t(random() % (alpha + 1u)), alpha};
                std::copy(bytes.begin(), bytes.end(), view.pixel(x, y));
            }
        }
    };
    PixelBuffer source(16, 16);
    PixelBuffer fast(16, 16);
    fillRandomPremultiplied(source.view());
    fillRandomPremultiplied(fast.view());
    PixelBuffer general = fast;
    blendPixels(source.view(), source.view().bounds(), fast.view(), 0, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* out = general.view().pixel(x, y);
            const Premultiplied top = loadPremultiplied(source.view().pixel(x, y), source.format());
            const Premultiplied under = loadPremultiplied(out, general.format());
            const auto over = [&](std::uint8_t t, std::uint8_t u) {
                return std::uint8_t(t + multiply(u, std::uint8_t(255 - top.a)));
            };
            storePremultiplied({over(top.r, under.r), over(top.g, under.g), over(top.b, under.b), over(top.a, under.a)},
                               out, general.format());
        }
    }
    EXPECT_EQ(fast.bytes(), general.bytes());
}

// The row loops (blocks of pixels, then single ones) against the one-byte
// source-over rule, on widths and column offsets that leave every tail length
// and unaligned rows, with alphas of 0 and 255, colour bytes above alpha in
// the source and any bytes at all below.
TEST(Copy, RowLoopsMatchTheOneByteRuleOnRandomPixels) {
    std::mt19937 random(11);
    const auto anyByte = [&] { return std::uint8_t(random() % 256); };
    const auto alphaByte = [&] {
        const unsigned pick = random() % 8;
        return pick == 0 ? std::uint8_t(0) : pick == 1 ? std::uint8_t(255) : anyByte();
    };
    const auto fillRandom = [&](PixelBuffer& buffer) {
        for (int y = 0; y < buffer.height(); ++y) {
            for (int x = 0; x < buffer.width(); ++x) {
                std::uint8_t* p = buffer.view().pixel(x, y);
                std::generate_n(p, 3, anyByte);
                p[3] = alphaByte();
            }
        }
    };
    // top is premultiplied with colour bytes at most alpha.
    const auto over = [](Bytes top, const std::uint8_t* below) {
        Bytes result{};
        for (int i = 0; i < 4; ++i) {
            result[i] = std::uint8_t(top[i] + multiply(below[i], std::uint8_t(255 - top[3])));
        }
        return result;
    };
    // target with each pixel of part replaced by rule(x, y).
    const auto expect = [](PixelBuffer target, const Rect& part, const auto& rule) {
        for (int y = part.y; y < part.bottom(); ++y) {
            for (int x = part.x; x < part.right(); ++x) {
                const Bytes bytes = rule(x, y);
                std::copy(bytes.begin(), bytes.end(), target.view().pixel(x, y));
            }
        }
        return target.bytes();
    };
    constexpr int kSide = 32;
    for (int width = 1; width <= 21; ++width) {
        for (const int x : {0, 1, 3, 10}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " at " << x);
            PixelBuffer source(kSide, 3);
            PixelBuffer target(kSide, 3);
            fillRandom(source);
            fillRandom(target);
            const Rect part{x, 0, width, 3};
            const Rgba colour{anyByte(), anyByte(), anyByte(), alphaByte()};
            const Bytes encoded = encodePixel(colour, PixelFormat::Bgra8Premultiplied);

            PixelBuffer blended = target;
            blendPixels(source.view(), part, blended.view(), x, 0);
            EXPECT_EQ(
                blended.bytes(), expect(target, part, [&](int column, int y) {
                    const std::uint8_t* in = source.view().pixel(column, y);
                    const Bytes top{std::min(in[0], in[3]), std::min(in[1], in[3]), std::min(in[2], in[3]), in[3]};
                    return over(top, target.view().pixel(column, y));
                }));

            PixelBuffer coloured = target;
            blendRect(coloured.view(), part, colour);
            EXPECT_EQ(coloured.bytes(), expect(target, part, [&](int column, int y) {
                          return over(encoded, target.view().pixel(column, y));
                      }));

            PixelBuffer filled = target;
            fillRect(filled.view(), part, colour);
            EXPECT_EQ(filled.bytes(), expect(target, part, [&](int, int) { return encoded; }));
        }
    }
}

TEST(Copy, MalformedPremultipliedSourcesDoNotCarryIntoNeighbouringBytes) {
    PixelBuffer source(1, 1);
    const Bytes malformed{255, 255, 255, 128};
    std::copy(malformed.begin(), malformed.end(), source.view().pixel(0, 0));
    PixelBuffer target(1, 1);
    fillRect(target.view(), target.view().bounds(), {255, 255, 255, 255});
    blendPixels(source.view(), source.view().bounds(), target.view(), 0, 0);
    EXPECT_EQ(at(target.view(), 0, 0), (Bytes{255, 255, 255, 255}));
}

TEST(Copy, BlendPixelsLaysStraightImagesOverOpaqueOnes) {
    PixelBuffer image(2, 1, PixelFormat::Bgra8Straight);
    fillRect(image.view(), {0, 0, 1, 1}, {255, 0, 0, 0});
    fillRect(image.view(), {1, 0, 1, 1}, {255, 255, 255, 128});
    PixelBuffer frame(2, 1, PixelFormat::Bgra8Straight);
    fillRect(frame.view(), frame.view().bounds(), {0, 0, 255, 255});
    blendPixels(image.view(), image.view().bounds(), frame.view(), 0, 0);
    EXPECT_EQ(decodePixel(frame.view().pixel(0, 0), frame.format()), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(decodePixel(frame.view().pixel(1, 0), frame.format()), (Rgba{128, 128, 255, 255}));
}

}  // namespace
}  // namespace draw
