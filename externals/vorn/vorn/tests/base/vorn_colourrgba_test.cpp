#include <gtest/gtest.h>

#include "vorn/base/vorn_colourrgba.h"

namespace {

using vorn::Colour;
using vorn::String;

TEST(ColourText, Writing) {
    EXPECT_EQ(vorn::colourToHtml({255, 128, 0, 255}), String("#FF8000"));
    EXPECT_EQ(vorn::colourToHtml({255, 128, 0, 128}), String("#80FF8000"));
    EXPECT_EQ(vorn::colourToHtml({1, 2, 3, 0}), String("#00010203"));
    String text;
    vorn::colourToText({10, 20, 30, 255}, text);
    EXPECT_EQ(text, String("10, 20, 30"));
    vorn::colourToText({10, 20, 30, 40}, text);
    EXPECT_EQ(text, String("10, 20, 30, 40"));
}

TEST(ColourText, ParseHex) {
    struct Case {
        const char* text;
        bool ok;
        Colour colour;  // expected; the start colour when ok is false
    };
    const Colour start{9, 9, 9, 9};
    const Case cases[] = {
        {"#80FF8000", true, {255, 128, 0, 128}},
        {"#ff8000", true, {255, 128, 0, 255}},
        {"#ff80001", true, {255, 128, 0, 255}},  // a lone trailing digit is ignored
        {"#FF80", false, start},
        {"#FF80GG", false, start},
        {"FF8000", false, start},
        {"", false, start},
        {"#", false, start},
    };
    for (const auto& c : cases) {
        Colour colour = start;
        EXPECT_EQ(vorn::parseHexColour(String(c.text), colour), c.ok) << c.text;
        EXPECT_EQ(colour, c.colour) << c.text;
    }
}

TEST(ColourText, ParseDecimalList) {
    struct Case {
        const char* text;
        bool ok;
        Colour colour;
    };
    const Case cases[] = {
        {"10, 20, 30", true, {10, 20, 30, 7}},  // three parts keep alpha
        {" 1 ,2, 3 , 4", true, {1, 2, 3, 4}},
        {"256, 0, 0", true, {0, 0, 0, 7}},  // low eight bits
        {"10, 20", false, {5, 5, 5, 7}},
        {"10, x, 30", false, {10, 5, 5, 7}},  // bytes before the failure are written
        {"10, , 30", false, {10, 5, 5, 7}},
        {"#0A141E", true, {10, 20, 30, 255}},
    };
    for (const auto& c : cases) {
        Colour colour{5, 5, 5, 7};
        EXPECT_EQ(vorn::parseColour(String(c.text), colour), c.ok) << c.text;
        EXPECT_EQ(colour, c.colour) << c.text;
    }
}

}  // namespace
