#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace draw {

// A font that cannot be read or used at the size asked for.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How much of each pixel a glyph covers, 0 to 255, rows top-down. left and
// top place the mask's top left pixel relative to the pen on the baseline
// (top is negative above the baseline).
struct GlyphMask {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;

    std::uint8_t at(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

// Whole pixels, the hinted font's own rounding. descent is positive below the baseline.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int lineHeight = 0;
};

// A glyph of a run and its pen position from the start of the run.
struct PlacedGlyph {
    unsigned index = 0;
    int x = 0;
};

struct TextRun {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;  // pen advance over the whole run
};

inline constexpr int kMaxPixelSize = 1024;

// One face of a font file (the first), hinted at one pixel size. Each font
// has its own FreeType instance, so fonts on different threads are
// independent; one font is used by one thread at a time.
class Font {
public:
    // FontError when the file cannot be opened, is not a font or has no
    // glyphs at the size; std::invalid_argument for a size outside
    // 1 .. kMaxPixelSize.
    static Font fromFile(const std::string& path, int pixelSize);
    // The same for a font held in memory; the font keeps the bytes.
    static Font fromMemory(std::vector<std::uint8_t> bytes, int pixelSize);

    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    ~Font();

    int pixelSize() const;
    FontMetrics metrics() const;
    // 0, the font's missing-glyph box, for a character it lacks.
    unsigned glyphIndex(char32_t character) const;
    // The pen movement after the glyph, in whole pixels.
    int advance(unsigned glyph);
    // The correction between two neighbouring glyphs, in whole pixels.
    int kerning(unsigned left, unsigned right) const;
    // FontError for a glyph the font cannot draw as coverage. A glyph, its
    // advance or a kerning beyond four ems counts as malformed (FontError):
    // no real font comes near, and it bounds what a bad font costs.
    GlyphMask render(unsigned glyph);
    // The glyphs of UTF-8 text, kerned; a malformed byte sequence shows as
    // U+FFFD.
    TextRun layout(std::string_view text);

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);

    std::unique_ptr<Face> face_;
};

}  // namespace draw
