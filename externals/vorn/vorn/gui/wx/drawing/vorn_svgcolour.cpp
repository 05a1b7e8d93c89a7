#include "vorn/gui/wx/drawing/vorn_svgcolour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "vorn/gui/wx/drawing/vorn_svgexception.h"
#include "vorn/gui/wx/drawing/vorn_svgnumber.h"

namespace agg::svg {

namespace {

struct named_colour {
    std::string_view name;
    int8u r;
    int8u g;
    int8u b;
};

// The colour keywords of SVG 1.1, sorted by name for a binary search.
constexpr std::array<named_colour, 147> namedColours{{
    {"aliceblue", 240, 248, 255},
    {"antiquewhite", 250, 235, 215},
    {"aqua", 0, 255, 255},
    {"aquamarine", 127, 255, 212},
    {"azure", 240, 255, 255},
    {"beige", 245, 245, 220},
    {"bisque", 255, 228, 196},
    {"black", 0, 0, 0},
    {"blanchedalmond", 255, 235, 205},
    {"blue", 0, 0, 255},
    {"blueviolet", 138, 43, 226},
    {"brown", 165, 42, 42},
    {"burlywood", 222, 184, 135},
    {"cadetblue", 95, 158, 160},
    {"chartreuse", 127, 255, 0},
    {"chocolate", 210, 105, 30},
    {"coral", 255, 127, 80},
    {"cornflowerblue", 100, 149, 237},
    {"cornsilk", 255, 248, 220},
    {"crimson", 220, 20, 60},
    {"cyan", 0, 255, 255},
    {"darkblue", 0, 0, 139},
    {"darkcyan", 0, 139, 139},
    {"darkgoldenrod", 184, 134, 11},
    {"darkgray", 169, 169, 169},
    {"darkgreen", 0, 100, 0},
    {"darkgrey", 169, 169, 169},
    {"darkkhaki", 189, 183, 107},
    {"darkmagenta", 139, 0, 139},
    {"darkolivegreen", 85, 107, 47},
    {"darkorange", 255, 140, 0},
    {"darkorchid", 153, 50, 204},
    {"darkred", 139, 0, 0},
    {"darksalmon", 233, 150, 122},
    {"darkseagreen", 143, 188, 143},
    {"darkslateblue", 72, 61, 139},
    {"darkslategray", 47, 79, 79},
    {"darkslategrey", 47, 79, 79},
    {"darkturquoise", 0, 206, 209},
    {"darkviolet", 148, 0, 211},
    {"deeppink", 255, 20, 147},
    {"deepskyblue", 0, 191, 255},
    {"dimgray", 105, 105, 105},
    {"dimgrey", 105, 105, 105},
    {"dodgerblue", 30, 144, 255},
    {"firebrick", 178, 34, 34},
    {"floralwhite", 255, 250, 240},
    {"forestgreen", 34, 139, 34},
    {"fuchsia", 255, 0, 255},
    {"gainsboro", 220, 220, 220},
    {"ghostwhite", 248, 248, 255},
    {"gold", 255, 215, 0},
    {"goldenrod", 218, 165, 32},
    {"gray", 128, 128, 128},
    {"green", 0, 128, 0},
    {"greenyellow", 173, 255, 47},
    {"grey", 128, 128, 128},
    {"honeydew", 240, 255, 240},
    {"hotpink", 255, 105, 180},
    {"indianred", 205, 92, 92},
    {"indigo", 75, 0, 130},
    {"ivory", 255, 255, 240},
    {"khaki", 240, 230, 140},
    {"lavender", 230, 230, 250},
    {"lavenderblush", 255, 240, 245},
    {"lawngreen", 124, 252, 0},
    {"lemonchiffon", 255, 250, 205},
    {"lightblue", 173, 216, 230},
    {"lightcoral", 240, 128, 128},
    {"lightcyan", 224, 255, 255},
    {"lightgoldenrodyellow", 250, 250, 210},
    {"lightgray", 211, 211, 211},
    {"lightgreen", 144, 238, 144},
    {"lightgrey", 211, 211, 211},
    {"lightpink", 255, 182, 193},
    {"lightsalmon", 255, 160, 122},
    {"lightseagreen", 32, 178, 170},
    {"lightskyblue", 135, 206, 250},
    {"lightslategray", 119, 136, 153},
    {"lightslategrey", 119, 136, 153},
    {"lightsteelblue", 176, 196, 222},
    {"lightyellow", 255, 255, 224},
    {"lime", 0, 255, 0},
    {"limegreen", 50, 205, 50},
    {"linen", 250, 240, 230},
    {"magenta", 255, 0, 255},
    {"maroon", 128, 0, 0},
    {"mediumaquamarine", 102, 205, 170},
    {"mediumblue", 0, 0, 205},
    {"mediumorchid", 186, 85, 211},
    {"mediumpurple", 147, 112, 219},
    {"mediumseagreen", 60, 179, 113},
    {"mediumslateblue", 123, 104, 238},
    {"mediumspringgreen", 0, 250, 154},
    {"mediumturquoise", 72, 209, 204},
    {"mediumvioletred", 199, 21, 133},
    {"midnightblue", 25, 25, 112},
    {"mintcream", 245, 255, 250},
    {"mistyrose", 255, 228, 225},
    {"moccasin", 255, 228, 181},
    {"navajowhite", 255, 222, 173},
    {"navy", 0, 0, 128},
    {"oldlace", 253, 245, 230},
    {"olive", 128, 128, 0},
    {"olivedrab", 107, 142, 35},
    {"orange", 255, 165, 0},
    {"orangered", 255, 69, 0},
    {"orchid", 218, 112, 214},
    {"palegoldenrod", 238, 232, 170},
    {"palegreen", 152, 251, 152},
    {"paleturquoise", 175, 238, 238},
    {"palevioletred", 219, 112, 147},
    {"papayawhip", 255, 239, 213},
    {"peachpuff", 255, 218, 185},
    {"peru", 205, 133, 63},
    {"pink", 255, 192, 203},
    {"plum", 221, 160, 221},
    {"powderblue", 176, 224, 230},
    {"purple", 128, 0, 128},
    {"red", 255, 0, 0},
    {"rosybrown", 188, 143, 143},
    {"royalblue", 65, 105, 225},
    {"saddlebrown", 139, 69, 19},
    {"salmon", 250, 128, 114},
    {"sandybrown", 244, 164, 96},
    {"seagreen", 46, 139, 87},
    {"seashell", 255, 245, 238},
    {"sienna", 160, 82, 45},
    {"silver", 192, 192, 192},
    {"skyblue", 135, 206, 235},
    {"slateblue", 106, 90, 205},
    {"slategray", 112, 128, 144},
    {"slategrey", 112, 128, 144},
    {"snow", 255, 250, 250},
    {"springgreen", 0, 255, 127},
    {"steelblue", 70, 130, 180},
    {"tan", 210, 180, 140},
    {"teal", 0, 128, 128},
    {"thistle", 216, 191, 216},
    {"tomato", 255, 99, 71},
    {"turquoise", 64, 224, 208},
    {"violet", 238, 130, 238},
    {"wheat", 245, 222, 179},
    {"white", 255, 255, 255},
    {"whitesmoke", 245, 245, 245},
    {"yellow", 255, 255, 0},
    {"yellowgreen", 154, 205, 50},
}};

// Longer names are refused before they are looked up.
constexpr std::size_t longestName = 21;

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned hexValue(char c) {
    return c <= '9' ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
}

// The low 24 bits of the hexadecimal number at the start of digits; a number
// too large for 64 bits saturates, as the standard conversion does.
std::uint32_t hexColour(std::string_view digits) {
    std::uint64_t value = 0;
    for (char c : digits) {
        if (!isHexDigit(c)) {
            break;
        }
        if (value >> 60 != 0) {
            value = ~std::uint64_t{0};
            break;
        }
        value = (value << 4) | hexValue(c);
    }
    return static_cast<std::uint32_t>(value & 0xFFFFFF);
}

rgba8 hashColour(std::string_view digits) {
    std::string doubled;
    if (digits.size() == 3) {
        for (char c : digits) {
            doubled += c;
            doubled += c;
        }
        digits = doubled;
    }
    const std::uint32_t value = hexColour(digits);
    return rgba8((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, 255);
}

int8u componentByte(double value) {
    return static_cast<int8u>(std::clamp(value * 255.0 + 0.5, 0.0, 255.0));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Three numbers (four with alpha) of "rgb(" or "rgba("; each begins at the
// next digit (signs are skipped), a trailing % makes it a fraction of 100.
rgba8 functionalColour(std::string_view arguments, bool withAlpha) {
    std::array<double, 4> values{0.0, 0.0, 0.0, 1.0};
    std::size_t at = 0;
    for (std::size_t i = 0; i < (withAlpha ? 4u : 3u); ++i) {
        while (at < arguments.size() && !isDigit(arguments[at])) {
            ++at;
        }
        double value = vorn::svgNumberValue(arguments.substr(at));
        while (at < arguments.size() && (isDigit(arguments[at]) || arguments[at] == '.')) {
            ++at;
        }
        if (at < arguments.size() && arguments[at] == '%') {
            value *= 0.01;
        } else if (i < 3) {
            value /= 255.0;
        }
        values[i] = value;
    }
    return rgba8(componentByte(values[0]), componentByte(values[1]), componentByte(values[2]),
                 componentByte(values[3]));
}

rgba8 namedColour(std::string_view name) {
    if (name.size() <= longestName) {
        const auto found = std::lower_bound(namedColours.begin(), namedColours.end(), name,
                                            [](const named_colour& c, std::string_view n) { return c.name < n; });
        if (found != namedColours.end() && found->name == name) {
            return rgba8(found->r, found->g, found->b, 255);
        }
    }
    throw exception("parse_color: Invalid color name '%s'", std::string(name).c_str());
}

}  // namespace

int8u alpha_of(double opacity) {
    return static_cast<int8u>(std::clamp(opacity, 0.0, 1.0) * 255.0 + 0.5);
}

rgba8 parse_color(std::string_view text) {
    while (!text.empty() && vorn::isSvgBlank(text.front())) {
        text.remove_prefix(1);
    }
    if (text.starts_with('#')) {
        return hashColour(text.substr(1));
    }
    if (text.starts_with("rgb(")) {
        return functionalColour(text.substr(4), false);
    }
    if (text.starts_with("rgba(")) {
        return functionalColour(text.substr(5), true);
    }
    if (text == "none") {
        return rgba8(0, 0, 0, 0);
    }
    return namedColour(text);
}

}  // namespace agg::svg
