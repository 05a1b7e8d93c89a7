#include "draw/shadow.h"

#include "draw/fill.h"

// g++ 12 takes the reallocation in AGG's pod_vector, which the blur uses, for
// a use after free; the warning is reported at the header's lines.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
#include "draw/aggrenderer.h"

#include <agg_blur.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace draw {

namespace {

std::uint8_t coreAlpha(double opacity) {
    // Written so that NaN gives 0.
    if (!(opacity > 0.0)) {
        return 0;
    }
    return static_cast<std::uint8_t>(std::min(opacity * 255.0, 255.0));
}

using Cuts = std::array<std::int64_t, 4>;

}  // namespace

PixelBuffer renderShadowTile(int size, double opacity) {
    if (size <= 0) {
        return {};
    }
    if (size > kMaxSide / 4) {
        throw std::invalid_argument("shadow size " + std::to_string(size) + " is too large");
    }
    const int side = 4 * size;
    PixelBuffer tile(side, side);
    fillRect(tile.view(), {size, size, 2 * size, 2 * size}, {0, 0, 0, coreAlpha(opacity)});
    AggRenderer agg;
    agg.attach(tile.view());
    agg::stack_blur_rgba32(agg.format, static_cast<unsigned>(size), static_cast<unsigned>(size));
    return tile;
}

std::vector<ShadowPatch> shadowPatches(const Rect& target, int size) {
    std::vector<ShadowPatch> patches;
    if (size <= 0) {
        return patches;
    }
    const std::int64_t s = size;
    const std::int64_t b = 4 * s;
    const Cuts source{0, 2 * s - 1, b - 2 * s + 1, b};
    const auto targetCuts = [s](std::int64_t start, std::int64_t length) {
        return Cuts{start - s, start + s - 1, start + length - s, start + length + s - 1};
    };
    const Cuts across = targetCuts(target.x, target.width);
    const Cuts down = targetCuts(target.y, target.height);
    const auto toRect = [](const Cuts& xs, const Cuts& ys, int column, int row) {
        const auto clamp = [](std::int64_t v) {
            return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
        };
        return Rect{clamp(xs[column]), clamp(ys[row]), clamp(xs[column + 1] - xs[column]),
                    clamp(ys[row + 1] - ys[row])};
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const ShadowPatch patch{toRect(source, source, column, row), toRect(across, down, column, row)};
            if (!patch.source.empty() && !patch.target.empty()) {
                patches.push_back(patch);
            }
        }
    }
    return patches;
}

}  // namespace draw
