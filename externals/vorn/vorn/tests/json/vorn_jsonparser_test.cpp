#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "vorn/json/vorn_jsonparser.h"
#include "vorn/parsers/vorn_parsers_symbolerror.h"

namespace {

using vorn::JsonParser;
using vorn::parsers::ListReporter;
using vorn::parsers::Scanner;
using Symbol = JsonParser::Symbol;

// Walks a document with next and records each step as "Symbol:text".
std::vector<std::string> walk(const std::string& text, ListReporter& reporter) {
    Scanner scanner(text);
    JsonParser parser(scanner, &reporter);
    std::vector<std::string> steps;
    while (parser.next()) {
        steps.push_back(vorn::parsers::lang_jsonx::symbolName(static_cast<Symbol>(parser.last().kind)) + ":" +
                        std::string(parser.last().source()));
    }
    return steps;
}

using Steps = std::vector<std::string>;

TEST(JsonParser, WalksTheDocument) {
    struct Case {
        const char* text;
        Steps steps;
    };
    const Case cases[] = {
        {"[1 2 3]", {"BeginArray:[", "IntegerLiteral:1", "IntegerLiteral:2", "IntegerLiteral:3", "EndArray:]"}},
        {"{a: 1, 'b c': [true, null,], d: {}, }",
         {"BeginObject:{", "Key:a", "IntegerLiteral:1", "Key:b c", "BeginArray:[", "True:true", "Null:null",
          "EndArray:]", "Key:d", "BeginObject:{", "EndObject:}", "EndObject:}"}},
        {"// lead\n{ x: name /* c */ y: \"\" }",
         {"BeginObject:{", "Key:x", "Identifier:name", "Key:y", "StringLiteral:", "EndObject:}"}},
        {"1.5e3", {"DoubleLiteral:1.5e3"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        ListReporter reporter;
        EXPECT_EQ(walk(c.text, reporter), c.steps) << c.text;
        EXPECT_TRUE(reporter.errors().empty()) << c.text;
    }
}

TEST(JsonParser, ReportsWhereTheDocumentBreaks) {
    struct Case {
        const char* text;
        const char* message;
        int line;
        int column;
    };
    const Case cases[] = {
        {"[1, }", "Unexpected symbol: EndObject \"}\".", 1, 5},
        {"{a 1}", "Unexpected symbol: Identifier \"a\".", 1, 2},
        {"[1,\n 2", "Unexpected end of input, expected ]", 2, 3},
        {"{a:1", "Unexpected end of input, expected }", 1, 5},
        {"[?]", "Unexpected symbol: Undefined \"\".", 1, 2},
    };
    for (const auto& c : cases) {
        ListReporter reporter;
        walk(c.text, reporter);
        ASSERT_EQ(reporter.errors().size(), 1u) << c.text;
        const auto& error = reporter.errors()[0];
        EXPECT_EQ(error.message, c.message) << c.text;
        EXPECT_EQ(error.location.line, c.line) << c.text;
        EXPECT_EQ(error.location.column, c.column) << c.text;
    }
}

TEST(JsonParser, ReadsKeysAndTypedValues) {
    Scanner scanner("{ name: \"QV9\", \"size\": 0x20, flags: [1, 2.5], rest: {deep: [1, {x: 2}]}, last: null }");
    ListReporter reporter;
    JsonParser parser(scanner, &reporter);
    parser.start();
    ASSERT_TRUE(parser.expectBeginObject());
    EXPECT_FALSE(parser.key("size"));
    ASSERT_TRUE(parser.key("name"));
    EXPECT_EQ(parser.last().kind, static_cast<std::int32_t>(Symbol::Key));
    ASSERT_TRUE(parser.acceptValue(Symbol::StringLiteral));
    EXPECT_EQ(parser.last().source(), "QV9");
    ASSERT_TRUE(parser.expectKey());
    EXPECT_EQ(parser.last().source(), "size");
    ASSERT_TRUE(parser.expectNumber());
    EXPECT_EQ(parser.last().source(), "0x20");
    ASSERT_TRUE(parser.key("flags"));
    ASSERT_TRUE(parser.expectBeginArray());
    EXPECT_TRUE(parser.acceptNumber());
    EXPECT_TRUE(parser.acceptNumber());
    EXPECT_TRUE(parser.expectEndArray());
    ASSERT_TRUE(parser.key("rest"));
    EXPECT_TRUE(parser.skip());
    ASSERT_TRUE(parser.key("last"));
    EXPECT_TRUE(parser.acceptNull());
    EXPECT_TRUE(parser.expectEndObject());
    EXPECT_EQ(parser.depth(), 0u);
    EXPECT_TRUE(parser.ok());
    EXPECT_TRUE(reporter.errors().empty());
}

TEST(JsonParser, ExpectedSymbolMessages) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"\"x\" 1", "Unexpected symbol: StringLiteral \"x\". Expected Key"},
        {"\n ", "Expected Key"},
    };
    for (const auto& c : cases) {
        Scanner scanner(c.text);
        ListReporter reporter;
        JsonParser parser(scanner, &reporter);
        parser.start();
        EXPECT_FALSE(parser.expectKey());
        ASSERT_EQ(reporter.errors().size(), 1u);
        EXPECT_EQ(reporter.errors()[0].code, 1001);
        EXPECT_EQ(reporter.errors()[0].message, c.message);
        EXPECT_EQ(reporter.errors()[0].location.line, 1 + (c.text[0] == '\n' ? 1 : 0));  // the end of input
        EXPECT_FALSE(parser.ok());
        EXPECT_FALSE(parser.advance());
        EXPECT_TRUE(parser.endObject());  // readers unwind after an error
        EXPECT_FALSE(parser.acceptAny());
    }

    Scanner scanner("{\"a\" 1}");
    ListReporter reporter;
    JsonParser parser(scanner, &reporter);
    parser.start();
    parser.beginObject();
    parser.reportExpected(Symbol::Colon, parser.current().source(), parser.location());
    EXPECT_EQ(reporter.errors()[0].message, "Unexpected symbol: StringLiteral \"a\". Expected Colon");
}

TEST(JsonParser, ScopeMisuse) {
    Scanner scanner("[1]");
    ListReporter reporter;
    JsonParser parser(scanner, &reporter);
    EXPECT_THROW(parser.accept(Symbol::BeginArray), std::logic_error);
    parser.start();
    parser.beginArray();
    EXPECT_FALSE(parser.endObject());
    ASSERT_EQ(reporter.errors().size(), 1u);
    EXPECT_EQ(reporter.errors()[0].message, "endObject called when not within object scope");
}

TEST(JsonParser, ThrowsTypedErrorsAfterReporting) {
    Scanner scanner("[}");
    ListReporter reporter;
    JsonParser parser(scanner, &reporter);
    parser.setThrowing(true);
    parser.start();
    parser.beginArray();
    try {
        parser.expectValue();
        FAIL();
    } catch (const vorn::parsers::ExpectedSymbolError<Symbol>& e) {
        EXPECT_EQ(e.expected(), Symbol::Value);
        EXPECT_EQ(e.found(), Symbol::EndObject);
        EXPECT_EQ(e.error().code, 1001);
        EXPECT_EQ(std::string(e.what()),
                  "source0 (1,2): SyntaxError: Unexpected symbol: EndObject \"}\". Expected Value");
    }
    EXPECT_EQ(reporter.errors().size(), 1u);  // reported before it was thrown

    Scanner second("]");
    JsonParser throwing(second, nullptr);  // no reporter: errors are thrown
    EXPECT_THROW(throwing.next(), vorn::parsers::UnexpectedSymbolError<Symbol>);
}

}  // namespace
