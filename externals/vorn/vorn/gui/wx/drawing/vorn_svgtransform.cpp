#include "vorn/gui/wx/drawing/vorn_svgtransform.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "vorn/gui/wx/drawing/vorn_svgexception.h"
#include "vorn/gui/wx/drawing/vorn_svgnumber.h"

namespace agg::svg {

namespace {

constexpr std::size_t maxArguments = 6;

struct arguments {
    std::array<double, maxArguments> values{};
    std::size_t count = 0;
    std::size_t end = 0;  // the position of the closing parenthesis
};

bool startsNumber(char c) {
    return std::string_view("0123456789+-.eE").find(c) != std::string_view::npos;
}

// The numbers between the first "(" after at and the next ")".
arguments parseArguments(std::string_view text, std::size_t at, std::size_t limit) {
    const std::size_t open = text.find('(', at);
    const std::size_t close = open == std::string_view::npos ? open : text.find(')', open);
    if (close == std::string_view::npos) {
        throw exception("parse_transform_args: Invalid syntax");
    }
    arguments result;
    result.end = close;
    for (std::size_t i = open + 1; i < close;) {
        if (!startsNumber(text[i])) {
            ++i;
            continue;
        }
        if (result.count == limit) {
            throw exception("parse_transform_args: Too many arguments");
        }
        result.values[result.count++] = vorn::readSvgNumber(text.substr(i, close - i)).value;
        while (i < close && startsNumber(text[i])) {
            ++i;
        }
    }
    return result;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

void requireCount(const arguments& a, std::size_t low, std::size_t high, const char* name) {
    if (a.count < low || a.count > high) {
        throw exception("%s: Invalid number of arguments", name);
    }
}

trans_affine matrix(const arguments& a) {
    requireCount(a, 6, 6, "parse_matrix");
    const auto& v = a.values;
    return trans_affine(v[0], v[1], v[2], v[3], v[4], v[5]);
}

trans_affine translate(const arguments& a) {
    requireCount(a, 1, 2, "parse_translate");
    return trans_affine_translation(a.values[0], a.values[1]);
}

trans_affine rotate(const arguments& a) {
    if (a.count != 1 && a.count != 3) {
        throw exception("parse_rotate: Invalid number of arguments");
    }
    const auto& v = a.values;
    trans_affine result = trans_affine_translation(-v[1], -v[2]);
    result.multiply(trans_affine_rotation(radians(v[0])));
    result.multiply(trans_affine_translation(v[1], v[2]));
    return result;
}

trans_affine scale(const arguments& a) {
    requireCount(a, 1, 2, "parse_scale");
    return trans_affine_scaling(a.values[0], a.count == 2 ? a.values[1] : a.values[0]);
}

trans_affine skewX(const arguments& a) {
    requireCount(a, 1, 1, "parse_skew_x");
    return trans_affine(1.0, 0.0, std::tan(radians(a.values[0])), 1.0, 0.0, 0.0);
}

trans_affine skewY(const arguments& a) {
    requireCount(a, 1, 1, "parse_skew_y");
    return trans_affine(1.0, std::tan(radians(a.values[0])), 0.0, 1.0, 0.0, 0.0);
}

struct transform_kind {
    std::string_view keyword;
    std::size_t maxArguments;
    trans_affine (*make)(const arguments&);
};

// Tried in this order at each lower-case letter.
constexpr std::array<transform_kind, 6> kinds{{
    {"matrix", 6, matrix},
    {"translate", 2, translate},
    {"rotate", 3, rotate},
    {"scale", 2, scale},
    {"skewX", 1, skewX},
    {"skewY", 1, skewY},
}};

}  // namespace

trans_affine parse_transform(std::string_view text) {
    trans_affine result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] < 'a' || text[at] > 'z') {
            continue;
        }
        for (const transform_kind& kind : kinds) {
            if (text.substr(at).starts_with(kind.keyword)) {
                const arguments a = parseArguments(text, at + kind.keyword.size(), kind.maxArguments);
                result.premultiply(kind.make(a));
                at = a.end;
                break;
            }
        }
    }
    return result;
}

}  // namespace agg::svg
