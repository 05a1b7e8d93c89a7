#include "draw/shadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace draw {
namespace {

std::uint8_t alphaAt(PixelBuffer& tile, int x, int y) {
    return tile.view().pixel(x, y)[3];
}

TEST(Shadow, TileIsABlurredBlackSquareSymmetricAboutItsCentre) {
    const int s = 6;
    PixelBuffer tile = renderShadowTile(s, 0.5);
    ASSERT_EQ(tile.width(), 4 * s);
    ASSERT_EQ(tile.height(), 4 * s);
    EXPECT_EQ(alphaAt(tile, 0, 0), 0);
    EXPECT_NEAR(alphaAt(tile, 2 * s, 2 * s), 127, 6);
    EXPECT_LT(alphaAt(tile, s, 2 * s), alphaAt(tile, 2 * s, 2 * s));
    EXPECT_GT(alphaAt(tile, s - 2, 2 * s), 0);
    for (int y = 0; y < 4 * s; ++y) {
        for (int x = 0; x < 4 * s; ++x) {
            const std::uint8_t* pixel = tile.view().pixel(x, y);
            ASSERT_EQ(pixel[0] | pixel[1] | pixel[2], 0) << "black, premultiplied";
            // The stack blur is symmetric up to one pixel of its window.
            ASSERT_NEAR(pixel[3], alphaAt(tile, y, x), 1);
        }
    }
}

TEST(Shadow, OpacityOutsideZeroToOneIsLimitedAndSizeZeroGivesNoTile) {
    struct Case {
        double opacity;
        bool dark;
    };
    const Case cases[] = {{-1.0, false}, {std::numeric_limits<double>::quiet_NaN(), false}, {7.0, true}};
    for (const Case& c : cases) {
        PixelBuffer tile = renderShadowTile(3, c.opacity);
        EXPECT_EQ(alphaAt(tile, 6, 6) > 200, c.dark) << c.opacity;
        EXPECT_EQ(alphaAt(tile, 6, 6) == 0, !c.dark) << c.opacity;
    }
    EXPECT_TRUE(renderShadowTile(0, 1.0).empty());
    EXPECT_TRUE(renderShadowTile(-4, 1.0).empty());
    EXPECT_THROW(renderShadowTile(kMaxSide, 1.0), std::invalid_argument);
}

TEST(Shadow, PatchesCutTheTileAndTheTargetRowsFirst) {
    const std::vector<ShadowPatch> expected{
        {{0, 0, 3, 3}, {8, 8, 3, 3}},  {{3, 0, 2, 3}, {11, 8, 17, 3}},  {{5, 0, 3, 3}, {28, 8, 3, 3}},
        {{0, 3, 3, 2}, {8, 11, 3, 7}}, {{3, 3, 2, 2}, {11, 11, 17, 7}}, {{5, 3, 3, 2}, {28, 11, 3, 7}},
        {{0, 5, 3, 3}, {8, 18, 3, 3}}, {{3, 5, 2, 3}, {11, 18, 17, 3}}, {{5, 5, 3, 3}, {28, 18, 3, 3}},
    };
    EXPECT_EQ(shadowPatches({10, 10, 20, 10}, 2), expected);
}

TEST(Shadow, PatchesOfNoAreaAreLeftOut) {
    // Narrower than the shadow's middle: the middle column has no width.
    const std::vector<ShadowPatch> narrow = shadowPatches({0, 0, 2, 10}, 2);
    EXPECT_EQ(narrow.size(), 6u);
    for (const ShadowPatch& patch : narrow) {
        EXPECT_NE(patch.source.x, 3);
    }
    EXPECT_EQ(shadowPatches({0, 0, 1, 1}, 2).size(), 4u);
    EXPECT_TRUE(shadowPatches({0, 0, 10, 10}, 0).empty());
}

}  // namespace
}  // namespace draw
