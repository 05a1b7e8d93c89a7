#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/parsers/vorn_parsers_langjsonx_lexer.h"
#include "vorn/parsers/vorn_parsers_symbolerror.h"

namespace {

using vorn::parsers::ListReporter;
using vorn::parsers::Scanner;
using vorn::parsers::lang_jsonx::Lexer;
using vorn::parsers::lang_jsonx::Symbol;
using vorn::parsers::lang_jsonx::symbolName;

struct Lexed {
    std::vector<std::string> tokens;  // "Kind:text"
    std::vector<vorn::parsers::Error> errors;
};

Lexed lex(const std::string& text, bool skipComments = true) {
    Scanner scanner(text);
    ListReporter reporter;
    Lexer lexer(scanner, &reporter);
    lexer.setSkipComments(skipComments);
    Lexed result;
    while (lexer.nextToken()) {
        result.tokens.push_back(symbolName(lexer.symbol()) + ":" + std::string(lexer.token().source()));
        if (lexer.symbol() == Symbol::Undefined) {
            break;  // nothing was consumed
        }
    }
    result.errors = reporter.errors();
    return result;
}

using Tokens = std::vector<std::string>;

TEST(JsonxLexer, Tokens) {
    struct Case {
        const char* text;
        bool skipComments;
        Tokens tokens;
    };
    const Case cases[] = {
        {"// c\n1", true, {"IntegerLiteral:1"}},
        {"// c\n1", false, {"Comment:// c\n", "IntegerLiteral:1"}},
        {"# c", true, {}},
        {"/* a */ true", true, {"True:true"}},
        {"/* a */ true", false, {"Comment:/* a */", "True:true"}},
        {"/* open", true, {}},
        {"0x1E 1e5 1.5 1e-5 0b101 0o17 - +3",
         true,
         {"IntegerLiteral:0x1E", "DoubleLiteral:1e5", "DoubleLiteral:1.5", "DoubleLiteral:1e-5", "IntegerLiteral:0b101",
          "IntegerLiteral:0o17", "IntegerLiteral:-", "IntegerLiteral:+3"}},
        {"1-2", true, {"IntegerLiteral:1", "IntegerLiteral:-2"}},
        {"abc-def.ghi true True nulls $x _y",
         true,
         {"Identifier:abc-def.ghi", "True:true", "Identifier:True", "Identifier:nulls", "Identifier:$x",
          "Identifier:_y"}},
        {"{a:[1,2]}",
         true,
         {"BeginObject:{", "Identifier:a", "Colon::", "BeginArray:[", "IntegerLiteral:1", "Comma:,", "IntegerLiteral:2",
          "EndArray:]", "EndObject:}"}},
        {"'it\\\"s' `b\\`` \"\"", true, {"StringLiteral:it\"s", "StringLiteral:b`", "StringLiteral:"}},
        {"\"\\u00E9\" \"\\u00e9\" \"\\/\\b\\f\\n\\r\\t\"",
         true,
         {"StringLiteral:\xC3\xA9", "StringLiteral:\xC3\xA9", "StringLiteral:/\b\f\n\r\t"}},
        {"\"\\uD834\\uDD1E\"", true, {"StringLiteral:\xF0\x9D\x84\x9E"}},
        {"\"a\\\nb\\\r\nc\\\rd\"", true, {"StringLiteral:abcd"}},  // line continuations
        {"`a\r\nb`", true, {"StringLiteral:a\nb"}},
        {"\"open", true, {"StringLiteral:open"}},
        {"/ 1", true, {"IntegerLiteral:1"}},  // a lone "/" is dropped
        {"\xC2\xA0\xEF\xBB\xBF"
         "1",
         true,
         {"IntegerLiteral:1"}},
        {"?", true, {"Undefined:"}},
        {"[?", true, {"BeginArray:[", "Undefined:"}},
    };
    for (const auto& c : cases) {
        const Lexed lexed = lex(c.text, c.skipComments);
        EXPECT_EQ(lexed.tokens, c.tokens) << c.text;
        EXPECT_TRUE(lexed.errors.empty()) << c.text;
    }
}

TEST(JsonxLexer, StringErrors) {
    struct Case {
        const char* text;
        const char* message;
        int column;
        const char* tokenText;  // what was read before the error
    };
    const Case cases[] = {
        {"\"a\nb\"", "Newline character encountered in non-backtick delimited string.", 1, "a"},
        {"  'a\rb'", "Carriage return character encountered in non-backtick delimited string.", 3, "a"},
        {"'it\\'s'", "Unknown escape sequence \\'.", 1, "it"},
        {"\"\\q\"", "Unknown escape sequence \\q.", 1, ""},
        {"\"\\\xC3\xA9\"", "Unknown escape sequence \\\xC3\xBF.", 1, ""},  // shown as the character 255
        {"\"\\u12x4\"", "Escape sequence \\u expected 4 hexadecimal digits.", 1, ""},
    };
    for (const auto& c : cases) {
        Scanner scanner(c.text);
        ListReporter reporter;
        Lexer lexer(scanner, &reporter);
        EXPECT_TRUE(lexer.nextToken());
        EXPECT_EQ(lexer.token().text, c.tokenText) << c.text;
        ASSERT_EQ(reporter.errors().size(), 1u) << c.text;
        const auto& error = reporter.errors()[0];
        EXPECT_EQ(error.code, 1000);
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(error.location.line, 1);
        EXPECT_EQ(error.location.column, c.column);
        EXPECT_FALSE(lexer.ok());
        EXPECT_FALSE(lexer.nextToken());  // reading stopped
    }
}

TEST(JsonxLexer, ThrowsWithoutAReporter) {
    Scanner scanner("\"a\nb\"");
    Lexer lexer(scanner, nullptr);
    try {
        lexer.nextToken();
        FAIL();
    } catch (const vorn::parsers::SyntaxError& e) {
        EXPECT_EQ(e.error().code, 1000);
        EXPECT_EQ(std::string(e.what()),
                  "source0 (1,1): SyntaxError: Newline character encountered in non-backtick delimited string.");
    }
}

TEST(JsonxLexer, LoneSurrogateCannotBeEncoded) {
    Scanner scanner("\"\\uD800\"");
    ListReporter reporter;
    Lexer lexer(scanner, &reporter);
    EXPECT_THROW(lexer.nextToken(), vorn::parsers::EncodingException);
}

TEST(JsonxLexer, EndOfIncludeBecomesAToken) {
    const std::string folder = testing::TempDir();
    const std::string name = folder + "/jsonx_include.json";
    {
        FILE* file = std::fopen(name.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("2", file);
        std::fclose(file);
    }
    Scanner scanner("1 ]");
    ListReporter reporter;
    Lexer lexer(scanner, &reporter);
    ASSERT_TRUE(lexer.nextToken());
    EXPECT_EQ(lexer.symbol(), Symbol::IntegerLiteral);
    ASSERT_EQ(scanner.includeFile(name), 0);
    Tokens tokens;
    while (lexer.nextToken()) {
        tokens.push_back(symbolName(lexer.symbol()) + ":" + std::string(lexer.token().source()));
    }
    // The lexer holds the blank after "1"; the include is read after it.
    EXPECT_EQ(tokens, (Tokens{"IntegerLiteral:2", "EndInclude:", "EndArray:]"}));
    std::remove(name.c_str());
}

TEST(JsonxLexer, IdentifiersAndSymbolNames) {
    using vorn::parsers::lang_jsonx::isIdentifier;
    EXPECT_TRUE(isIdentifier("$a-b.c"));
    EXPECT_TRUE(isIdentifier("_"));
    EXPECT_FALSE(isIdentifier(""));
    EXPECT_FALSE(isIdentifier("1a"));
    EXPECT_FALSE(isIdentifier("a b"));
    EXPECT_EQ(symbolName(Symbol::Undefined), "Undefined");
    EXPECT_EQ(symbolName(Symbol::OPERATOR_MAX), "OPERATOR_MAX");
    EXPECT_EQ(symbolName(Symbol::StringLiteralOrNumber), "StringLiteralOrNumber");
    EXPECT_EQ(symbolName(Symbol::LAST), "LAST");
}

}  // namespace
