#include "vorn/json/vorn_jsonvariantbuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vorn/json/vorn_jsonexception.h"

namespace {

using vorn::JsonCharParser;
using vorn::JsonEvent;
using vorn::JsonVariantBuilder;
using vorn::JsonVariantPolicy;
using vorn::String;
using vorn::Variant;
using vorn::VariantType;

Variant document(const std::string& text, int error = 0) {
    Variant root(42);
    EXPECT_EQ(vorn::parseJsonToVariant(text.data(), text.size(), root).error, error) << text;
    return root;
}

TEST(JsonVariantBuilder, DocumentsReadNumbersAsDoublesAndNullAsNull) {
    const Variant root = document("{a:1, b:[true,null,\"s\"], c:0x1F, d:-0, e:18446744073709551617}");
    const vorn::VariantMap& map = *root.mapValue();
    for (const auto* key : {"a", "c", "d", "e"}) {
        EXPECT_EQ(map.at(String(key)).type(), VariantType::Double) << key;
    }
    EXPECT_EQ(map.at(String("c")).toDouble(), 31.0);
    EXPECT_EQ(map.at(String("d")).toDouble(), 0.0);
    EXPECT_EQ(map.at(String("e")).toDouble(), 18446744073709551617.0);
    const vorn::VariantList& items = *map.at(String("b")).listValue();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].type(), VariantType::Bool);
    EXPECT_EQ(items[1].type(), VariantType::Null);
    EXPECT_EQ(items[2].toString(), String("s"));
}

TEST(JsonVariantBuilder, DocumentErrorsKeepWhatWasBuilt) {
    // The trailing comma is accepted in the object, refused in the array.
    const Variant root = document("{a:1, b:[true,null,], }", 1);
    EXPECT_EQ(root.mapValue()->at(String("b")).listValue()->size(), 2u);
    const std::string text = "[1 // one\n, 2]";
    Variant list;
    EXPECT_EQ(vorn::parseJsonToVariant(text.data(), text.size(), list).error, 0);
    EXPECT_EQ(list.listValue()->size(), 2u);
    EXPECT_EQ(document("", 1).type(), VariantType::Invalid);
}

TEST(JsonVariantBuilder, Utf16EntryPointsTakeTheirPolicies) {
    const String text(u"[5, null, \"\u00E9\U0001F600\"]");
    Variant doubles;
    EXPECT_EQ(vorn::parseJsonString(text, doubles).error, 0);
    Variant typed;
    EXPECT_EQ(vorn::parseJsonText(text.view(), typed).error, 0);
    EXPECT_EQ((*doubles.listValue())[0].type(), VariantType::Double);
    EXPECT_EQ((*typed.listValue())[0].type(), VariantType::UInt64);
    EXPECT_EQ((*doubles.listValue())[1].type(), VariantType::Null);
    EXPECT_EQ((*typed.listValue())[1].type(), VariantType::Invalid);
    EXPECT_EQ((*doubles.listValue())[2].toString(), String(u"\u00E9\U0001F600"));
    EXPECT_EQ((*typed.listValue())[2].toString(), String(u"\u00E9\U0001F600"));
}

TEST(JsonVariantBuilder, ReportsWhereTheTextStopped) {
    struct Case {
        const char16_t* text;
        std::int32_t line;
        std::int32_t column;
    };
    const Case cases[] = {
        {u"[1,\n 2,\n   x]", 3, 3},
        {u"[1,\r\n 2,\r\n\r  ]", 3, 2},
        {u"[true]", 1, 6},
    };
    for (const auto& c : cases) {
        Variant target;
        const auto result = vorn::parseJsonText(c.text, target);
        EXPECT_EQ(result.error, c.line == 1 ? 0 : 1);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.column, c.column);
    }
}

// Events the parser never sends in this order reach the builder directly.
TEST(JsonVariantBuilder, RefusesEventsWithNothingToFill) {
    Variant root;
    JsonVariantBuilder builder(root, JsonVariantPolicy::text);
    JsonCharParser parser(builder);
    EXPECT_TRUE(builder.onEvent(JsonEvent::ArrayStart, parser));
    EXPECT_TRUE(builder.onEvent(JsonEvent::ArrayEnd, parser));
    for (const JsonEvent event : {JsonEvent::ArrayStart, JsonEvent::ObjectStart, JsonEvent::ObjectEnd,
                                  JsonEvent::ArrayEnd, JsonEvent::Key, JsonEvent::Value}) {
        EXPECT_FALSE(builder.onEvent(event, parser)) << static_cast<int>(event);
    }
    EXPECT_EQ(root.type(), VariantType::List);
}

TEST(JsonVariantBuilder, KeyOutsideAMapThrowsOrIsRefusedByPolicy) {
    Variant root;
    JsonVariantBuilder document(root, JsonVariantPolicy::document);
    JsonCharParser parser(document);
    EXPECT_TRUE(document.onEvent(JsonEvent::ArrayStart, parser));
    EXPECT_THROW(document.onEvent(JsonEvent::Key, parser), vorn::VariantTypeException);

    JsonVariantBuilder text(root, JsonVariantPolicy::text);
    EXPECT_TRUE(text.onEvent(JsonEvent::ArrayStart, parser));
    EXPECT_FALSE(text.onEvent(JsonEvent::Key, parser));
}

TEST(JsonVariantBuilder, UndefinedValueKindThrows) {
    for (const JsonVariantPolicy* policy : {&JsonVariantPolicy::document, &JsonVariantPolicy::text}) {
        Variant root;
        JsonVariantBuilder builder(root, *policy);
        JsonCharParser parser(builder);  // no value read: its kind is none
        try {
            builder.onEvent(JsonEvent::Value, parser);
            ADD_FAILURE() << "no exception";
        } catch (const vorn::JsonUnhandledValueType& error) {
            EXPECT_STREQ(error.what(), "JsonUnhandledValueType");
        }
    }
}

}  // namespace
