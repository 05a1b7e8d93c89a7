#include <gtest/gtest.h>

#include <string>

#include "vorn/json/vorn_jsoneventreader.h"
#include "vorn/json/vorn_jsonexception.h"

namespace {

using vorn::JsonEvent;
using vorn::JsonEventReader;

TEST(JsonEventReader, PullsEventsOneByOne) {
    const std::string text = "{ id: 7, skip: [1, [2, {x: 3}], 4], name: \"n\" }";
    JsonEventReader reader(text.data(), text.size());
    EXPECT_FALSE(reader.accept(JsonEvent::ArrayStart));
    EXPECT_TRUE(reader.expect(JsonEvent::ObjectStart));
    ASSERT_NE(reader.front(), nullptr);
    EXPECT_EQ(reader.front()->text, "id");
    EXPECT_TRUE(reader.accept(JsonEvent::Key));
    EXPECT_EQ(reader.front()->kind, vorn::JsonValueKind::Number);
    EXPECT_EQ(reader.front()->text, "7");
    EXPECT_TRUE(reader.accept(JsonEvent::Value));
    EXPECT_TRUE(reader.accept(JsonEvent::Key));
    EXPECT_TRUE(reader.accept(JsonEvent::ArrayStart));
    EXPECT_TRUE(reader.skipToArrayEnd());
    EXPECT_EQ(reader.front()->text, "name");
    EXPECT_TRUE(reader.skipToObjectEnd());
    EXPECT_EQ(reader.front(), nullptr);
    EXPECT_FALSE(reader.failed());
}

TEST(JsonEventReader, ExpectThrowsWithThePosition) {
    const std::string text = "[1,\n  2]";
    JsonEventReader reader(text.data(), text.size());
    reader.expect(JsonEvent::ArrayStart);
    reader.expect(JsonEvent::Value);
    try {
        reader.expect(JsonEvent::ArrayEnd);
        FAIL();
    } catch (const vorn::JsonParserException& e) {
        EXPECT_STREQ(e.what(), "expect: unexpected symbol");
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.column(), 3);  // where the value 2 ended
    }
}

TEST(JsonEventReader, SyntaxErrorEndsTheEvents) {
    const std::string text = "[1, }";
    JsonEventReader reader(text.data(), text.size());
    reader.setThrowing(false);
    EXPECT_TRUE(reader.accept(JsonEvent::ArrayStart));
    EXPECT_TRUE(reader.accept(JsonEvent::Value));
    EXPECT_FALSE(reader.expect(JsonEvent::Value));
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.skipToArrayEnd());

    JsonEventReader throwing(text.data(), text.size());
    throwing.expect(JsonEvent::ArrayStart);
    throwing.expect(JsonEvent::Value);
    try {
        throwing.expect(JsonEvent::Value);
        FAIL();
    } catch (const vorn::JsonParserException& e) {
        EXPECT_EQ(e.column(), 4);  // the refused brace
    }
}

}  // namespace
