// Filling and blending a display-sized canvas (800 x 480, premultiplied
// BGRA) with draw, against pixman on the same memory: pixman's a8r8g8b8 is
// the same premultiplied layout on little-endian machines, and its fills and
// OVER composites are the hand-vectorised reference for exactly this work.
#include "draw/copy.h"
#include "draw/fill.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr draw::Rgba kOpaque{40, 120, 200, 255};
constexpr draw::Rgba kHalf{40, 120, 200, 128};

// The pixman image over a buffer's pixels.
pixman_image_t* wrap(draw::PixelBuffer& buffer) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, buffer.width(), buffer.height(),
                                    reinterpret_cast<std::uint32_t*>(buffer.view().row(0)),
                                    static_cast<int>(buffer.view().stride()));
}

pixman_color_t pixmanColour(draw::Rgba colour) {
    // 16 bits per channel, premultiplied.
    const draw::Premultiplied p = draw::premultiply(colour);
    const auto wide = [](std::uint8_t v) { return static_cast<std::uint16_t>(v * 0x101); };
    return {wide(p.r), wide(p.g), wide(p.b), wide(p.a)};
}

void pixelsPerSecond(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_FillDraw(benchmark::State& state) {
    draw::PixelBuffer canvas(kWidth, kHeight);
    for (auto _ : state) {
        draw::fillRect(canvas.view(), canvas.view().bounds(), kOpaque);
        benchmark::ClobberMemory();
    }
    pixelsPerSecond(state);
}

void BM_FillPixman(benchmark::State& state) {
    draw::PixelBuffer canvas(kWidth, kHeight);
    pixman_image_t* image = wrap(canvas);
    const pixman_color_t colour = pixmanColour(kOpaque);
    const pixman_rectangle16_t all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, image, &colour, 1, &all);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(image);
    pixelsPerSecond(state);
}

void BM_BlendColourDraw(benchmark::State& state) {
    draw::PixelBuffer canvas(kWidth, kHeight);
    draw::fillRect(canvas.view(), canvas.view().bounds(), kOpaque);
    for (auto _ : state) {
        draw::blendRect(canvas.view(), canvas.view().bounds(), kHalf);
        benchmark::ClobberMemory();
    }
    pixelsPerSecond(state);
}

void BM_BlendColourPixman(benchmark::State& state) {
    draw::PixelBuffer canvas(kWidth, kHeight);
    draw::fillRect(canvas.view(), canvas.view().bounds(), kOpaque);
    pixman_image_t* image = wrap(canvas);
    const pixman_color_t colour = pixmanColour(kHalf);
    const pixman_rectangle16_t all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        pixman_image_fill_rectangles(PIXMAN_OP_OVER, image, &colour, 1, &all);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(image);
    pixelsPerSecond(state);
}

// A translucent layer over the canvas, alpha varying across it.
draw::PixelBuffer makeLayer() {
    draw::PixelBuffer layer(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
        draw::fillRect(layer.view(), {x, 0, 1, kHeight}, {200, 40, 90, static_cast<std::uint8_t>(x % 256)});
    }
    return layer;
}

void BM_BlendImageDraw(benchmark::State& state) {
    draw::PixelBuffer canvas(kWidth, kHeight);
    draw::PixelBuffer layer = makeLayer();
    for (auto _ : state) {
        draw::blendPixels(layer.view(), layer.view().bounds(), canvas.view(), 0, 0);
        benchmark::ClobberMemory();
    }
    pixelsPerSecond(state);
}

void BM_BlendImagePixman(benchmark::State& state) {
    draw::PixelBuffer canvas(kWidth, kHeight);
    draw::PixelBuffer layer = makeLayer();
    pixman_image_t* target = wrap(canvas);
    pixman_image_t* source = wrap(layer);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
    pixelsPerSecond(state);
}

BENCHMARK(BM_FillDraw);
BENCHMARK(BM_FillPixman);
BENCHMARK(BM_BlendColourDraw);
BENCHMARK(BM_BlendColourPixman);
BENCHMARK(BM_BlendImageDraw);
BENCHMARK(BM_BlendImagePixman);

}  // namespace
