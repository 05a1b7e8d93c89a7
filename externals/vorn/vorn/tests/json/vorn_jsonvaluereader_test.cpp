#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "vorn/json/vorn_jsonexception.h"
#include "vorn/json/vorn_jsonvaluereader.h"

namespace {

using vorn::JsonNumber;
using vorn::JsonValue;

JsonValue read(const std::string& text) {
    JsonValue root;
    const auto result = vorn::readJsonValue(text, root);
    EXPECT_EQ(result.status, 0) << text;
    return root;
}

TEST(JsonValueReader, ReadsJsonxIntoValues) {
    const JsonValue root = read(
        "# settings\n"
        "{ name: 'QV9', `multi\nline`: \"x\", list: [1 2, -3, 0x1F, 0b101, 0o17, 2.5, -1e-3, true, null],\n"
        "  nested: { a: {} }, }");
    const auto& members = root.object();
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[1].key, "multi\nline");
    const auto& list = root.find("list")->array();
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0].number(), JsonNumber(std::uint64_t{1}));
    EXPECT_EQ(list[2].number(), JsonNumber(std::int64_t{-3}));
    EXPECT_EQ(list[3].number(), JsonNumber(std::uint64_t{31}));
    EXPECT_EQ(list[4].number(), JsonNumber(std::uint64_t{5}));
    EXPECT_EQ(list[5].number(), JsonNumber(std::uint64_t{15}));
    EXPECT_EQ(list[6].number(), JsonNumber(2.5));
    EXPECT_EQ(list[7].number(), JsonNumber(-1e-3));
    EXPECT_TRUE(list[8].asBool());
    EXPECT_TRUE(list[9].isNull());
    EXPECT_TRUE(root.find("nested")->find("a")->object().empty());
}

TEST(JsonValueReader, IntegerLimitsAndPositions) {
    const JsonValue root = read("[18446744073709551615, -9223372036854775808, \"s\", 18446744073709551616]");
    EXPECT_EQ(root.array()[0].number(), JsonNumber(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_EQ(root.array()[1].number(), JsonNumber(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(root.array()[3].number(), JsonNumber(18446744073709551616.0));  // beyond 64 bits: the nearest double
    EXPECT_EQ(root.position(), 0);
    EXPECT_EQ(root.array()[1].position(), 23);
    EXPECT_EQ(root.array()[2].position(), 45);
}

TEST(JsonValueReader, ReportsNumbersThatDoNotParse) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const auto& c :
         {Case{"[0x1G]", "Failed to parse integer value 0x1G"}, Case{"[0b102]", "Failed to parse integer value 0b102"},
          Case{"[12ab]", "Failed to parse integer value 12ab"}, Case{"[-]", "Failed to parse integer value -"},
          Case{"[1.2.3]", "Failed to parse double value 1.2.3"}, Case{"[1e5e]", "Failed to parse double value 1e5e"}}) {
        JsonValue target(1.0);
        const auto result = vorn::readJsonValue(c.text, target);
        EXPECT_EQ(result.status, 1000) << c.text;
        ASSERT_FALSE(result.errors.empty());
        EXPECT_EQ(result.errors[0].message, c.message);
        EXPECT_EQ(result.errors[0].location.column, 2);
        EXPECT_EQ(target, JsonValue(1.0));  // left as it was
    }
}

TEST(JsonValueReader, RefusesASecondValueAndSyntaxErrors) {
    JsonValue target;
    auto result = vorn::readJsonValue("{} []", target);
    EXPECT_EQ(result.status, 1001);
    EXPECT_EQ(result.errors[0].message, "Unexpected symbol: BeginArray \"[\".");

    result = vorn::readJsonValue("{a: [1, }", target);
    EXPECT_EQ(result.status, 1001);
    EXPECT_EQ(target.type(), JsonValue::Type::None);

    EXPECT_THROW(vorn::readJsonValue("[bare]", target), vorn::JsonUnhandledValueType);
}

TEST(JsonValueReader, NestsAtMost512Containers) {
    for (const std::size_t depth : {vorn::maxJsonValueDepth, vorn::maxJsonValueDepth + 1, std::size_t{200000}}) {
        JsonValue target;
        const auto result = vorn::readJsonValue(std::string(depth, '[') + std::string(depth, ']'), target);
        if (depth == vorn::maxJsonValueDepth) {
            EXPECT_EQ(result.status, 0);
        } else {
            EXPECT_EQ(result.status, 1000);
            EXPECT_EQ(result.errors[0].message, "JSON nested too deeply");
            EXPECT_EQ(result.errors[0].location.column, static_cast<std::int32_t>(vorn::maxJsonValueDepth) + 1);
        }
    }
}

TEST(JsonValueReader, DocumentRootMustBeAnObject) {
    vorn::JsonObject members;
    members.append("keep", JsonValue(true));
    auto result = vorn::readJsonDocument("[1]", members);
    EXPECT_EQ(result.status, 3010);
    EXPECT_EQ(result.errors.back().message, "JSON does not specify an object at the document root.");
    EXPECT_EQ(members.size(), 1u);

    result = vorn::readJsonDocument("{id: 7}", members);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].key, "id");
}

}  // namespace
