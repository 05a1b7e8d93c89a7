#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "vorn/json/vorn_jsonvaluebuilder.h"

namespace {

using vorn::JsonValue;

JsonValue parsed(const std::string& text) {
    JsonValue root;
    const auto result = vorn::parseJsonValue(text.data(), text.size(), root);
    EXPECT_EQ(result.error, 0) << text;
    return root;
}

TEST(JsonValueBuilder, BuildsTheTree) {
    const JsonValue root = parsed("{a:1, b:[true,null,{}], c:\"x\", a:2, }");
    const auto& members = root.object();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].key, "a");  // a repeated key keeps its place and takes the last value
    EXPECT_EQ(root.find("a")->number().asDouble(), 2.0);
    const auto& items = root.find("b")->array();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].asBool());
    EXPECT_TRUE(items[1].isNull());
    EXPECT_TRUE(items[2].object().empty());
    EXPECT_EQ(root.find("c")->string(), "x");
}

TEST(JsonValueBuilder, ReadsNumbersAsDoubles) {
    struct Number {
        const char* text;
        double value;
    };
    for (const auto& n : {Number{"0x10", 16}, Number{"0x1F", 31}, Number{"-0x1f", -31}, Number{"-0", 0},
                          Number{"1.", 1}, Number{"1.5e3", 1500}, Number{"2.5E-1", 0.25}, Number{"0x", 0},
                          Number{"1.0e+", 1}, Number{"123456789012345678901234567890", 1.2345678901234568e29},
                          Number{"1.0e999", INFINITY}, Number{"-1.0e999", -INFINITY}, Number{"1.0e-999", 0}}) {
        const JsonValue root = parsed(n.text);
        ASSERT_EQ(root.type(), JsonValue::Type::Number) << n.text;
        EXPECT_EQ(root.number().kind(), vorn::JsonNumber::Kind::Double);
        EXPECT_EQ(root.number().asDouble(), n.value) << n.text;
    }
    EXPECT_TRUE(std::signbit(parsed("-0").number().asDouble()));
}

// The readers' own exact conversion of short decimals against
// std::from_chars, which rounds correctly: random numbers of up to twenty
// digits, and integers halfway between two doubles, where a value rounded
// twice could go the wrong way.
TEST(JsonValueBuilder, NumbersAreTheCorrectlyRoundedDouble) {
    std::mt19937_64 random(5);
    const auto expectFromChars = [](const std::string& text) {
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        EXPECT_EQ(vorn::jsonNumberValue(text), expected) << text;
        JsonValue root;
        ASSERT_EQ(vorn::parseJsonValue(text.data(), text.size(), root).error, 0) << text;
        EXPECT_EQ(root.number().asDouble(), expected) << text;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(random() % 10000000000000000000u);
        digits.resize(1 + random() % digits.size());
        std::string text = digits;
        text.insert(1 + random() % digits.size(), 1, '.');
        if (random() % 2 == 0) {
            text += 'e';
            text += std::to_string(static_cast<int>(random() % 61) - 30);
        }
        expectFromChars(text);
    }
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t mantissa = (random() >> 11) | (std::uint64_t{1} << 52);
        const std::uint64_t halfway = (2 * mantissa + 1) << (random() % 11);
        std::string text = std::to_string(halfway);
        const std::string exponent = std::to_string(text.size() - 1);
        expectFromChars(text + ".0");
        text.insert(1, 1, '.');
        text += 'e';
        expectFromChars(text + exponent);
    }
}

TEST(JsonValueBuilder, ListWithLineCommentBeforeComma) {
    const JsonValue root = parsed("[1 // one\n, 2]");
    ASSERT_EQ(root.array().size(), 2u);
    EXPECT_EQ(root.array()[1].number().asDouble(), 2.0);
}

TEST(JsonValueBuilder, RefusesWhatTheReaderRefusesAndKeepsWhatWasBuilt) {
    JsonValue root;
    const std::string text = "[1, 01]";
    const auto result = vorn::parseJsonValue(text.data(), text.size(), root);
    EXPECT_EQ(result.error, 1);
    EXPECT_EQ(result.column, 5);
    ASSERT_EQ(root.array().size(), 1u);
}

TEST(JsonValueBuilder, RefusesAKeyOutsideAnObject) {
    // After the top-level value a comma leads to a key, which has no object.
    JsonValue root;
    const std::string text = "1, a: 2";
    EXPECT_EQ(vorn::parseJsonValue(text.data(), text.size(), root).error, 1);
}

// The simulator host describes its panel with bare member names.
TEST(JsonValueBuilder, ReadsTheHostDescriptionWithBareNames) {
    const std::string description =
        "{ name: \"QV9\", width: 800, height: 480,\n"
        "  /* the panel */ leds: [ { id: 1, colour: 0xFF0000 }, { id: 2, colour: 0x00FF00 } ],\n"
        "  _flags: { dimmable: true, logo: null }, // optional\n"
        "}";
    vorn::JsonObject members;
    ASSERT_TRUE(vorn::parseJsonObject(description, members));
    EXPECT_EQ(members.find("name")->string(), "QV9");
    std::uint32_t width = 0;
    members.find("width")->number().toUInt32(width);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(members.find("leds")->array()[0].find("colour")->number().asDouble(), 0xFF0000);
    EXPECT_TRUE(members.find("_flags")->find("dimmable")->asBool());
}

TEST(JsonValueBuilder, ParseObjectLeavesTheTargetOnFailure) {
    vorn::JsonObject members;
    members.append("keep", JsonValue(1.0));
    EXPECT_FALSE(vorn::parseJsonObject("[1]", members));
    EXPECT_FALSE(vorn::parseJsonObject("{a:}", members));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].key, "keep");
}

}  // namespace
