#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "vorn/json/vorn_jsonexception.h"
#include "vorn/json/vorn_jsonvalue.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/json/vorn_jsonvaluewriter.h"

namespace {

using vorn::JsonArray;
using vorn::JsonObject;
using vorn::JsonValue;

std::string written(const JsonValue& value) {
    std::string out;
    vorn::JsonValueWriter().write(out, value);
    return out;
}

TEST(JsonValueWriter, WritesCompactText) {
    JsonObject members;
    members.append("s", JsonValue("a\x01\"\\/\b\f\n\r\t\x7F\xC3\xA9"));
    members.append("n", JsonValue(2.0));
    members.append("f", JsonValue(2.5));
    members.append("i", JsonValue(std::int64_t{-3}));
    members.append("u", JsonValue(std::uint64_t{18446744073709551615u}));
    members.append("b", JsonValue(true));
    members.append("z", JsonValue(JsonValue::Type::Null));
    members.append("a", JsonValue(JsonArray{JsonValue(false), JsonValue(JsonValue::Type::Array),
                                            JsonValue(JsonValue::Type::Object), JsonValue("")}));
    EXPECT_EQ(written(JsonValue(std::move(members))),
              "{\"s\":\"a\\u0001\\\"\\\\/\\b\\f\\n\\r\\t\\u007f\xC3\xA9\",\"n\":2,\"f\":2.500000,\"i\":-3,"
              "\"u\":18446744073709551615,\"b\":true,\"z\":null,\"a\":[false,[],{},\"\"]}");
}

TEST(JsonValueWriter, WritesNonFiniteNumbersAsNull) {
    EXPECT_EQ(written(JsonValue(JsonArray{JsonValue(INFINITY), JsonValue(std::nan(""))})), "[null,null]");
}

TEST(JsonValueWriter, RefusesAValueOfNoType) {
    std::string out;
    const JsonValue value(JsonArray{JsonValue(1.0), JsonValue()});
    EXPECT_THROW(vorn::JsonValueWriter().write(out, value), vorn::JsonUnhandledType);
    EXPECT_EQ(out, "[1,");  // what went out before stays
}

TEST(JsonValue, ComparesDeeplyAndInOrder) {
    JsonObject ab;
    ab.append("a", JsonValue(1.0));
    ab.append("b", JsonValue(JsonArray{JsonValue("x")}));
    JsonObject ba;
    ba.append("b", JsonValue(JsonArray{JsonValue("x")}));
    ba.append("a", JsonValue(1.0));
    EXPECT_EQ(JsonValue(ab), JsonValue(JsonObject(ab)));
    EXPECT_NE(JsonValue(ab), JsonValue(ba));
    EXPECT_NE(JsonValue(1.0), JsonValue(std::int64_t{1}));  // numbers compare kind and value
    EXPECT_EQ(JsonValue(), JsonValue());
    EXPECT_NE(JsonValue(), JsonValue(JsonValue::Type::Null));
    EXPECT_NE(JsonValue("a"), JsonValue(std::string("a\0", 2)));
}

TEST(JsonValue, CopiesDeeplyAndMovesOut) {
    JsonValue original(JsonArray{JsonValue("x")});
    original.setPosition(12);
    JsonValue copy = original;
    copy.array().push_back(JsonValue(true));
    EXPECT_EQ(original.array().size(), 1u);
    EXPECT_EQ(copy.position(), 12);

    JsonValue moved = std::move(original);
    EXPECT_EQ(original.type(), JsonValue::Type::None);  // NOLINT: moved-from state is specified
    EXPECT_EQ(moved.array().size(), 1u);

    // Moving a value's own element into it.
    JsonValue outer(JsonArray{JsonValue(JsonArray{JsonValue(7.0)})});
    outer = std::move(outer.array()[0]);
    EXPECT_EQ(outer, JsonValue(JsonArray{JsonValue(7.0)}));
}

// A read tree takes its blocks from shared chunks: parts moved or copied
// out live on when the tree is gone, also when another thread frees them.
TEST(JsonValue, PartsOfAReadTreeOutliveIt) {
    std::string text =
        "{\"a long key of a member\": [\"a text longer than eight bytes\", 1.5], \"b\": {\"longer key c\": [2]}}";
    JsonValue moved;
    JsonValue other;
    JsonValue copied;
    {
        JsonValue root;
        ASSERT_EQ(vorn::parseJsonValue(text.data(), text.size(), root).error, 0);
        JsonObject& members = root.object();
        EXPECT_EQ(members[0].key, "a long key of a member");
        moved = std::move(*members.find("a long key of a member"));
        other = std::move(*members.find("b"));
        copied = root;
    }
    text.assign(text.size(), ' ');  // nothing refers to the text either
    moved.array().push_back(JsonValue("grown out of its block"));
    ASSERT_EQ(moved.array().size(), 3u);
    EXPECT_EQ(moved.array()[0].string(), "a text longer than eight bytes");
    EXPECT_EQ(copied.object()[1].value.type(), JsonValue::Type::None);  // moved out before the copy
    std::thread elsewhere([value = std::move(other)]() mutable {
        EXPECT_EQ(value.object()[0].key, "longer key c");
        value.clear();
    });
    moved.clear();
    elsewhere.join();
}

// A document big enough for chunks of the largest size and an array that
// needs a chunk of its own; every text too long to stand inline.
std::string bigDocument(int rows) {
    std::string text = "{\"rows\":[";
    for (int i = 0; i < rows; ++i) {
        text += (i > 0 ? ",[" : "[") + std::to_string(i) + ",\"row text number " + std::to_string(i) +
                "\",{\"a key longer than fifteen\":" + std::to_string(i) + ".5}]";
    }
    return text + "]}";
}

void expectRow(const JsonValue& row, int i) {
    ASSERT_EQ(row.array().size(), 3u);
    EXPECT_EQ(row.array()[0], JsonValue(static_cast<double>(i)));
    EXPECT_EQ(row.array()[1].string(), "row text number " + std::to_string(i));
    EXPECT_EQ(row.array()[2].find("a key longer than fifteen")->number().asDouble(), i + 0.5);
}

// A tree read whole is freed whole, and the next one reuses its memory:
// what is read, copied, moved or taken out of one tree stays intact while
// others are read and freed around it.
TEST(JsonValue, ReadTreesKeepTheirValuesWhileOthersComeAndGo) {
    constexpr int rows = 20000;
    const std::string text = bigDocument(rows);
    const auto read = [&text] {
        JsonValue root;
        EXPECT_EQ(vorn::parseJsonValue(text.data(), text.size(), root).error, 0);
        return root;
    };
    const JsonValue first = read();
    JsonValue copy;
    JsonValue part;
    {
        const JsonValue second = read();  // while first is alive
        copy = second;
        JsonValue third = read();
        part = std::move(third.object().find("rows")->array()[rows / 2]);
        EXPECT_EQ(third.find("rows")->array()[rows / 2].type(), JsonValue::Type::None);
    }
    const JsonValue fourth = read();  // in the memory the others left
    for (const JsonValue* tree : std::initializer_list<const JsonValue*>{&first, &copy, &fourth}) {
        const JsonArray& all = tree->find("rows")->array();
        ASSERT_EQ(all.size(), static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; i += 997) {
            expectRow(all[static_cast<std::size_t>(i)], i);
        }
        expectRow(all.back(), rows - 1);
    }
    expectRow(part, rows / 2);
    EXPECT_EQ(first, copy);
}

// Trees read on one thread are freed on others, while it reads on.
TEST(JsonValue, ReadTreesAreFreedOnAnyThread) {
    const std::string text = bigDocument(3000);
    std::vector<JsonValue> trees(8);
    for (JsonValue& tree : trees) {
        ASSERT_EQ(vorn::parseJsonValue(text.data(), text.size(), tree).error, 0);
    }
    std::vector<std::thread> freers;
    for (JsonValue& tree : trees) {
        freers.emplace_back([value = std::move(tree)]() mutable {
            EXPECT_EQ(value.find("rows")->array().size(), 3000u);
            value.clear();
        });
    }
    for (int i = 0; i < 8; ++i) {
        JsonValue again;
        ASSERT_EQ(vorn::parseJsonValue(text.data(), text.size(), again).error, 0);
        expectRow(again.find("rows")->array()[2999], 2999);
    }
    for (std::thread& freer : freers) {
        freer.join();
    }
}

TEST(JsonValue, TypedReadsAndTypes) {
    EXPECT_THROW(JsonValue(1.0).string(), vorn::JsonInvalidType);
    EXPECT_THROW(JsonValue("x").object(), vorn::JsonInvalidType);
    EXPECT_THROW(JsonValue(static_cast<JsonValue::Type>(7)), vorn::JsonUnhandledType);
    EXPECT_EQ(JsonValue(JsonValue::Type::String).string(), "");
    EXPECT_EQ(JsonValue(JsonValue::Type::Number).number().asDouble(), 0.0);
    EXPECT_EQ(JsonValue("x").find("a"), nullptr);
    try {
        JsonValue(true).number();
        FAIL();
    } catch (const vorn::JsonException& e) {
        EXPECT_STREQ(e.what(), "JsonInvalidType");
    }
}

TEST(JsonValue, Text) {
    EXPECT_EQ(JsonValue().toText(), "");
    EXPECT_EQ(JsonValue(JsonValue::Type::Null).toText(), "null");
    EXPECT_EQ(JsonValue(false).toText(), "false");
    EXPECT_EQ(JsonValue(3.0).toText(), "3");
    EXPECT_EQ(JsonValue(0.1).toText(), "0.100000");
    EXPECT_EQ(JsonValue("t").toText(), "t");
    EXPECT_EQ(JsonValue(JsonValue::Type::Array).toText(), "array");
    EXPECT_EQ(JsonValue(JsonValue::Type::Object).toText(), "object");
}

}  // namespace
