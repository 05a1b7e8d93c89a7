#include "draw/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace draw {

namespace {

struct ErrorText {
    int code;
    const char* text;
};

// FreeType's own list of error texts, made into a table the documented way.
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
    }                     \
    ;
constexpr ErrorText kErrorTexts[] =
#include FT_ERRORS_H

    std::string errorText(FT_Error error) {
    const auto* found = std::find_if(std::begin(kErrorTexts), std::end(kErrorTexts),
                                     [error](const ErrorText& entry) { return entry.code == error; });
    return found != std::end(kErrorTexts) ? found->text : "error " + std::to_string(error);
}

void check(FT_Error error, const std::string& what) {
    if (error != 0) {
        throw FontError(what + ": " + errorText(error));
    }
}

constexpr int kMaxGlyphEms = 4;

// 26.6 fixed point to whole pixels.
int pixels(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}

// The forms of a UTF-8 sequence longer than one byte: the lead byte's marker
// bits, its value bits, the continuation bytes and the least character the
// length may carry (anything less is an overlong form).
struct Utf8Form {
    unsigned char markerMask;
    unsigned char marker;
    int continuations;
    char32_t least;
};

constexpr std::array<Utf8Form, 3> kUtf8Forms{{
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
}};

constexpr char32_t kReplacement = 0xFFFD;

// The character starting at text[at], moving at past it. A malformed
// sequence gives U+FFFD and consumes up to the first byte that cannot belong
// to it.
char32_t nextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    const auto* form = std::find_if(kUtf8Forms.begin(), kUtf8Forms.end(),
                                    [lead](const Utf8Form& f) { return (lead & f.markerMask) == f.marker; });
    if (form == kUtf8Forms.end()) {
        return kReplacement;
    }
    char32_t value = lead & static_cast<unsigned char>(~form->markerMask);
    for (int i = 0; i < form->continuations; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return kReplacement;
        }
        value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < form->least || value > 0x10FFFF || surrogate ? kReplacement : value;
}

}  // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<std::uint8_t> bytes;  // a font in memory stays here while the face reads it
    std::string name;                 // for messages
    int pixelSize = 0;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    // Starts FreeType, opens the face through open (which sets face) and sizes it.
    template <typename Open>
    void open(int size, const Open& openFace) {
        if (size < 1 || size > kMaxPixelSize) {
            throw std::invalid_argument("font size " + std::to_string(size) + " is outside 1 .. " +
                                        std::to_string(kMaxPixelSize) + " pixels");
        }
        check(FT_Init_FreeType(&library), "cannot start FreeType");
        check(openFace(), "cannot read font " + name);
        check(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)),
              "font " + name + " has no glyphs of " + std::to_string(size) + " pixels");
        pixelSize = size;
    }

    // A malformed font may claim glyphs of any size; no real one reaches
    // kMaxGlyphEms, so larger ones are refused before they cost memory or time.
    int boundedPixels(FT_Pos value, unsigned glyph, const char* what) const {
        const FT_Pos limit = FT_Pos{kMaxGlyphEms} * pixelSize * 64;
        if (value > limit || value < -limit) {
            throw FontError("the " + std::string(what) + " of glyph " + std::to_string(glyph) + " of " + name +
                            " is beyond " + std::to_string(kMaxGlyphEms) + " ems");
        }
        return pixels(value);
    }

    FT_GlyphSlot load(unsigned glyph) const {
        check(FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT),
              "cannot load glyph " + std::to_string(glyph) + " of " + name);
        return face->glyph;
    }
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

Font Font::fromFile(const std::string& path, int pixelSize) {
    auto face = std::make_unique<Face>();
    face->name = path;
    Face& f = *face;
    f.open(pixelSize, [&f] { return FT_New_Face(f.library, f.name.c_str(), 0, &f.face); });
    return Font(std::move(face));
}

Font Font::fromMemory(std::vector<std::uint8_t> bytes, int pixelSize) {
    auto face = std::make_unique<Face>();
    face->name = "in memory";
    face->bytes = std::move(bytes);
    Face& f = *face;
    f.open(pixelSize, [&f] {
        return FT_New_Memory_Face(f.library, f.bytes.data(), static_cast<FT_Long>(f.bytes.size()), 0, &f.face);
    });
    return Font(std::move(face));
}

int Font::pixelSize() const {
    return face_->pixelSize;
}

FontMetrics Font::metrics() const {
    const FT_Size_Metrics& size = face_->face->size->metrics;
    return {pixels(size.ascender), -pixels(size.descender), pixels(size.height)};
}

unsigned Font::glyphIndex(char32_t character) const {
    return FT_Get_Char_Index(face_->face, character);
}

int Font::advance(unsigned glyph) {
    return face_->boundedPixels(face_->load(glyph)->advance.x, glyph, "advance");
}

int Font::kerning(unsigned left, unsigned right) const {
    FT_Vector delta{};
    if (!FT_HAS_KERNING(face_->face) || FT_Get_Kerning(face_->face, left, right, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    return face_->boundedPixels(delta.x, right, "kerning");
}

GlyphMask Font::render(unsigned glyph) {
    FT_GlyphSlot slot = face_->load(glyph);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        face_->boundedPixels(box.xMax - box.xMin, glyph, "width");
        face_->boundedPixels(box.yMax - box.yMin, glyph, "height");
    }
    const std::string what = "cannot draw glyph " + std::to_string(glyph) + " of " + face_->name;
    check(FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL), what);
    const FT_Bitmap& bitmap = slot->bitmap;
    face_->boundedPixels(FT_Pos{bitmap.width} * 64, glyph, "width");
    face_->boundedPixels(FT_Pos{bitmap.rows} * 64, glyph, "height");
    const bool grey = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    if (!grey && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        throw FontError(what + ": not a coverage mask");
    }
    GlyphMask mask{
        slot->bitmap_left, -slot->bitmap_top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
    mask.coverage.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
    // A negative pitch means rows are stored bottom-up from buffer.
    const unsigned char* top =
        bitmap.buffer - (bitmap.pitch < 0 ? std::ptrdiff_t{bitmap.pitch} * (mask.height - 1) : 0);
    for (int y = 0; y < mask.height; ++y) {
        const unsigned char* row = top + std::ptrdiff_t{bitmap.pitch} * y;
        std::uint8_t* out = mask.coverage.data() + static_cast<std::size_t>(y) * mask.width;
        for (int x = 0; x < mask.width; ++x) {
            out[x] = grey ? row[x] : ((row[x / 8] >> (7 - x % 8)) & 1) * 255;
        }
    }
    return mask;
}

TextRun Font::layout(std::string_view text) {
    TextRun run;
    // Wide enough for any text; positions past int are off every canvas.
    std::int64_t pen = 0;
    const auto position = [&pen] { return static_cast<int>(std::clamp<std::int64_t>(pen, INT_MIN, INT_MAX)); };
    std::size_t at = 0;
    while (at < text.size()) {
        const unsigned glyph = glyphIndex(nextCharacter(text, at));
        if (!run.glyphs.empty()) {
            pen += kerning(run.glyphs.back().index, glyph);
        }
        run.glyphs.push_back({glyph, position()});
        pen += advance(glyph);
    }
    run.width = position();
    return run;
}

}  // namespace draw
