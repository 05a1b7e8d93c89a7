#include "draw/glyphs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace draw {
namespace {

constexpr int kSize = 20;

std::vector<std::uint8_t> fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Font, BadFilesAndSizesGiveClearErrors) {
    const auto expectFontError = [](const auto& load, const std::string& fragment) {
        try {
            load();
            ADD_FAILURE() << "no error for " << fragment;
        } catch (const FontError& error) {
            EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos) << error.what();
        }
    };
    expectFontError([] { Font::fromFile("/nonexistent/font.ttf", kSize); },
                    "cannot read font /nonexistent/font.ttf: cannot open resource");
    const std::string text(100, 'x');
    auto truncated = fileBytes(DRAW_TEST_FONT);
    truncated.resize(200);  // cut short after the tables' directory
    const std::vector<std::uint8_t> notFonts[] = {{}, {text.begin(), text.end()}, truncated};
    for (const auto& bytes : notFonts) {
        expectFontError([&] { Font::fromMemory(bytes, kSize); }, "cannot read font in memory: ");
    }

    for (const int size : {0, -3, kMaxPixelSize + 1}) {
        EXPECT_THROW(Font::fromFile(DRAW_TEST_FONT, size), std::invalid_argument) << size;
    }
    Font font = Font::fromFile(DRAW_TEST_FONT, kSize);
    EXPECT_THROW(font.render(1'000'000), FontError);
}

// A font claiming 16 units per em instead of DejaVu's 2048: every glyph and
// advance comes out 128 times too large, as a malformed file can make them.
TEST(Font, GlyphsBeyondFourEmsAreRefusedAsMalformed) {
    auto bytes = fileBytes(DRAW_TEST_FONT);
    const auto read32 = [&](std::size_t at) {
        return std::uint32_t{bytes.at(at)} << 24 | std::uint32_t{bytes.at(at + 1)} << 16 |
               std::uint32_t{bytes.at(at + 2)} << 8 | bytes.at(at + 3);
    };
    const unsigned tables = bytes.at(4) << 8 | bytes.at(5);
    std::size_t head = 0;
    for (unsigned i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * std::size_t{i};
        if (std::equal(bytes.begin() + record, bytes.begin() + record + 4, "head")) {
            head = read32(record + 8);
        }
    }
    ASSERT_NE(head, 0u);
    ASSERT_EQ(bytes.at(head + 18) << 8 | bytes.at(head + 19), 2048);
    bytes.at(head + 18) = 0;
    bytes.at(head + 19) = 16;
    Font font = Font::fromMemory(bytes, kSize);
    const unsigned glyph = font.glyphIndex(U'H');
    EXPECT_THROW(font.render(glyph), FontError);
    EXPECT_THROW(font.advance(glyph), FontError);
    EXPECT_THROW(font.layout("H"), FontError);
}

// Letters without overhang keep their ink inside the box their advance and the
// font's ascent and descent make, and have both solid and partly covered pixels.
TEST(Font, GlyphInkStaysInsideItsAdvanceBox) {
    Font font = Font::fromFile(DRAW_TEST_FONT, kSize);
    const FontMetrics metrics = font.metrics();
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_GT(metrics.descent, 0);
    EXPECT_GE(metrics.lineHeight, metrics.ascent + metrics.descent - 1);
    for (const char letter : {'H', 'o', 'g', 'x', 'M'}) {
        SCOPED_TRACE(letter);
        const unsigned glyph = font.glyphIndex(static_cast<char32_t>(letter));
        ASSERT_NE(glyph, 0u);
        const GlyphMask mask = font.render(glyph);
        ASSERT_EQ(mask.coverage.size(), static_cast<std::size_t>(mask.width * mask.height));
        EXPECT_GE(mask.left, 0);
        EXPECT_LE(mask.left + mask.width, font.advance(glyph));
        EXPECT_GE(mask.top, -metrics.ascent);
        EXPECT_LE(mask.top + mask.height, metrics.descent);
        const auto [least, most] = std::minmax_element(mask.coverage.begin(), mask.coverage.end());
        EXPECT_EQ(*least, 0);
        EXPECT_EQ(*most, 255);
        EXPECT_TRUE(std::any_of(mask.coverage.begin(), mask.coverage.end(), [](auto c) { return c > 0 && c < 255; }));
    }
    // 'H' stands on the baseline and reaches the cap height.
    const GlyphMask h = font.render(font.glyphIndex(U'H'));
    EXPECT_EQ(h.top + h.height, 0);
}

TEST(Font, FileAndMemoryGiveTheSameGlyphs) {
    Font fromFile = Font::fromFile(DRAW_TEST_FONT, kSize);
    Font fromMemory = Font::fromMemory(fileBytes(DRAW_TEST_FONT), kSize);
    const unsigned glyph = fromFile.glyphIndex(U'g');
    EXPECT_EQ(fromMemory.glyphIndex(U'g'), glyph);
    EXPECT_EQ(fromMemory.render(glyph).coverage, fromFile.render(glyph).coverage);
    EXPECT_EQ(fromMemory.pixelSize(), kSize);
    // Twice the size, roughly twice the advance.
    Font large = Font::fromFile(DRAW_TEST_FONT, 2 * kSize);
    EXPECT_NEAR(large.advance(glyph), 2 * fromFile.advance(glyph), 1);
}

TEST(Font, LayoutKernsAndAdvancesThePen) {
    Font font = Font::fromFile(DRAW_TEST_FONT, kSize);
    const unsigned t = font.glyphIndex(U'T');
    const unsigned o = font.glyphIndex(U'o');
    ASSERT_LT(font.kerning(t, o), 0);  // "To" tucks the o under the T
    const TextRun run = font.layout("To");
    ASSERT_EQ(run.glyphs.size(), 2u);
    EXPECT_EQ(run.glyphs[0].x, 0);
    EXPECT_EQ(run.glyphs[1].x, font.advance(t) + font.kerning(t, o));
    EXPECT_EQ(run.width, run.glyphs[1].x + font.advance(o));
    EXPECT_EQ(font.layout("").width, 0);
}

TEST(Font, LayoutReadsUtf8AndReplacesMalformedSequences) {
    Font font = Font::fromFile(DRAW_TEST_FONT, kSize);
    struct Case {
        const char* text;
        std::u32string characters;
    };
    const Case cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},                              // two-byte é
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u20AC\U0001F600"},  // three and four bytes
        {"\xC3", U"\uFFFD"},                                    // cut short at the end
        {"\xE2\x82"
         "b",
         U"\uFFFDb"},                     // cut short before a letter
        {"\xC0\xAF", U"\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // past U+10FFFF
        {"\x80x\xFF", U"\uFFFDx\uFFFD"},  // stray continuation, impossible byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextRun run = font.layout(c.text);
        ASSERT_EQ(run.glyphs.size(), c.characters.size());
        for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
            EXPECT_EQ(run.glyphs[i].index, font.glyphIndex(c.characters[i])) << i;
        }
    }
    EXPECT_NE(font.glyphIndex(U'\uFFFD'), 0u);
    EXPECT_EQ(font.glyphIndex(U'\U0010FFFD'), 0u);  // private use: the missing-glyph box
}

}  // namespace
}  // namespace draw
