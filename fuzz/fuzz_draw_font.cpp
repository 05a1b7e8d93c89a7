// Font bytes through the glyph adaptor and the renderer: a bad font is refused
// with FontError, a good one lays out and draws text whose masks match their
// sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "draw/glyphs.h"
#include "draw/renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        draw::Font font = draw::Font::fromMemory({data, data + size}, 16);
        const char* const text = "Ag\xC3\xA9 1/\xEF\xBF\xBD";
        for (const draw::PlacedGlyph& glyph : font.layout(text).glyphs) {
            const draw::GlyphMask mask = font.render(glyph.index);
            if (mask.width < 0 || mask.height < 0 ||
                mask.coverage.size() != static_cast<std::size_t>(mask.width) * mask.height) {
                std::abort();
            }
        }
        draw::PixelBuffer canvas(64, 32);
        draw::Renderer(canvas.view()).draw(draw::TextShape{font, text, 2, 20, {0, 0, 0, 255}});
    } catch (const draw::FontError&) {
        // Refused with a reason: what a bad font should get.
    }
    return 0;
}
