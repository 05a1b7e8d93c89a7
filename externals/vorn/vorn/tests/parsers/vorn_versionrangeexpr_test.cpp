#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/parsers/vorn_parsers_langversionrange_parser.h"
#include "vorn/parsers/vorn_parsers_symbolerror.h"
#include "vorn/parsers/vorn_versionrangeexpr.h"

namespace {

using vorn::VersionRangeExpr;
using vorn::parsers::ListReporter;
using vorn::parsers::Scanner;
namespace vr = vorn::parsers::lang_version_range;

std::vector<std::string> tokens(const std::string& text) {
    Scanner scanner(text);
    vr::Lexer lexer(scanner, nullptr);
    std::vector<std::string> out;
    while (lexer.nextToken()) {
        out.push_back(vr::symbolName(lexer.symbol()) + ":" + std::string(lexer.token().source()));
    }
    return out;
}

TEST(VersionRangeLexer, Tokens) {
    using T = std::vector<std::string>;
    EXPECT_EQ(tokens(">=1.2 <2"), (T{"Ge:>=", "IntLiteral:1", "Text:.", "IntLiteral:2", "Lt:<", "IntLiteral:2"}));
    EXPECT_EQ(tokens("1.?.3|!(v1b)"), (T{"IntLiteral:1", "Text:.", "Optional:?", "Text:.", "IntLiteral:3", "Or:|",
                                         "Not:!", "LeftParen:(", "Text:v", "IntLiteral:1", "Text:b", "RightParen:)"}));
    EXPECT_EQ(tokens("<=>= = *&"), (T{"Le:<=", "Ge:>=", "Eq:=", "Wild:*", "And:&"}));
    EXPECT_EQ(tokens("'a\\'b\\\\c\\d' \"x y"), (T{"StringLiteral:a'b\\c", "StringLiteral:x y"}));
    EXPECT_EQ(tokens("beta 2"), (T{"Text:beta ", "IntLiteral:2"}));  // text runs over blanks
    EXPECT_EQ(tokens(" \t\v\f\r\n"), T{});
    EXPECT_EQ(vr::symbolName(vr::Symbol::VersionMatcher), "VersionMatcher");
    EXPECT_EQ(vr::symbolName(vr::Symbol::COMPARISON_END), "COMPARISON_END");
}

// The tree as text: Kind(children) for operators, the token text for
// elements, chains joined by "+".
std::string dump(const vr::Node* node) {
    if (node == nullptr) {
        return "null";
    }
    switch (node->kind) {
        case vr::Symbol::IntLiteral:
        case vr::Symbol::Text:
        case vr::Symbol::Optional:
        case vr::Symbol::Wild:
            return node->text + (node->first != nullptr ? '+' + dump(node->first) : "");
        case vr::Symbol::And:
        case vr::Symbol::Or:
            return vr::symbolName(node->kind) + "(" + dump(node->first) + "," + dump(node->second) + ")";
        default:
            return vr::symbolName(node->kind) + "(" + dump(node->first) + ")";
    }
}

std::string tree(const std::string& text, ListReporter* reporter = nullptr) {
    Scanner scanner(text);
    vr::NodePool pool;
    ListReporter own;
    vr::Parser parser(scanner, reporter != nullptr ? reporter : &own, pool);
    return dump(parser.parse());
}

TEST(VersionRangeParser, Trees) {
    EXPECT_EQ(tree("a|b&c"), "Or(Eq(a),And(Eq(b),Eq(c)))");
    EXPECT_EQ(tree("a&b|c"), "And(Eq(a),Or(Eq(b),Eq(c)))");
    EXPECT_EQ(tree("a b"), "Eq(a b)");  // text runs over blanks
    EXPECT_EQ(tree("1 2"), "Eq(1+2)");
    EXPECT_EQ(tree("1 (2) 3"), "And(Eq(1),And(Eq(2),Eq(3)))");
    EXPECT_EQ(tree(">=1.2 <2"), "And(Ge(1+.+2),Lt(2))");
    EXPECT_EQ(tree("1.2.*"), "Eq(1+.+2+.+*)");
    EXPECT_EQ(tree("!(1.0 | 2)"), "Not(Or(Eq(1+.+0),Eq(2)))");
    EXPECT_EQ(tree("'v 1' ?"), "Eq(v 1+?)");
    EXPECT_EQ(tree("1 ) ignored"), "Eq(1)");
    EXPECT_EQ(tree(""), "null");
    EXPECT_EQ(tree("*"), "null");
    EXPECT_EQ(tree(")"), "null");
}

TEST(VersionRangeParser, Errors) {
    struct Case {
        const char* text;
        const char* message;
        int column;
        const char* tree;
    };
    const Case cases[] = {
        {">=", "Expected VersionMatcher", 3, "null"},
        {"(1.2", "Expected RightParen", 5, "Eq(1+.+2)"},
        {"1 &", "Expected Expression", 4, "null"},
        {"1 2 | )", "Unexpected symbol: RightParen \")\". Expected Expression", 7, "null"},
        // Back to the last juxtaposition: its left side stands.
        {"1 (2) | )", "Unexpected symbol: RightParen \")\". Expected Expression", 9, "Eq(1)"},
        {"!*", "Unexpected symbol: Wild \"*\". Expected Expression", 2, "null"},
        {"()", "Unexpected symbol: RightParen \")\". Expected Expression", 2, "null"},
    };
    for (const auto& c : cases) {
        ListReporter reporter;
        EXPECT_EQ(tree(c.text, &reporter), c.tree) << c.text;
        ASSERT_EQ(reporter.errors().size(), 1u) << c.text;
        EXPECT_EQ(reporter.errors()[0].code, 1001);
        EXPECT_EQ(reporter.errors()[0].message, c.message) << c.text;
        EXPECT_EQ(reporter.errors()[0].location.column, c.column) << c.text;
    }
}

TEST(VersionRangeParser, DeepNestingIsRefusedAndLongTextsAreFine) {
    ListReporter reporter;
    EXPECT_EQ(tree(std::string(100000, '('), &reporter), "null");
    ASSERT_FALSE(reporter.errors().empty());
    EXPECT_EQ(reporter.errors()[0].message, "Expression nested too deeply");

    std::string longText;
    for (int i = 0; i < 50000; ++i) {
        longText += "1.";
    }
    longText += "*";
    for (int i = 0; i < 50000; ++i) {
        longText += " | 3";
    }
    longText += " | 2";
    const VersionRangeExpr expr(longText, nullptr);
    EXPECT_TRUE(expr.matches("2"));
    EXPECT_FALSE(expr.matches("1.1"));
}

TEST(VersionRangeExpr, Matches) {
    struct Case {
        const char* expression;
        std::vector<const char*> accepted;
        std::vector<const char*> refused;
    };
    const Case cases[] = {
        {">=2.1", {"2.1", "2.10", "3.0", " 2.1 \n"}, {"2.0", "1.9", "2", "x"}},
        {"1.2.*", {"1.2.7", "1.2.", "1.2.7.1"}, {"1.3.0", "1.2"}},
        {"<1.2", {"1.1.9", "0.9", "1.1"}, {"1.2", "1.3", "1.2.0"}},
        {"<=1.2", {"1.2", "1.1"}, {"1.3", "1.2.0"}},
        {">1.2", {"1.3", "2.0"}, {"1.2", "1.1"}},
        {"1.?.3", {"1.5.3", "1.22.3"}, {"1.x.3", "1.5.4"}},
        {"!1.0", {"1.1", "1.0.0", ""}, {"1.0"}},
        {">=1.2 <2", {"1.2", "1.9.9"}, {"2.0", "1.1"}},
        {"1.0 | 2.0", {"1.0", "2.0"}, {"3.0"}},
        {"=16", {"16", "0x10"}, {"10", "0x16"}},  // versions may be hexadecimal
        {"*", {}, {"1"}},
        {"", {}, {"", "1"}},
        {"v'1'.*", {"v1.0"}, {"w1.0"}},
        {"(1.2", {"1.2"}, {"1.3"}},  // the missing parenthesis leaves the expression
    };
    for (const auto& c : cases) {
        ListReporter reporter;
        const VersionRangeExpr expr(c.expression, &reporter);
        for (const char* version : c.accepted) {
            EXPECT_TRUE(expr.matches(version)) << c.expression << " / " << version;
        }
        for (const char* version : c.refused) {
            EXPECT_FALSE(expr.matches(version)) << c.expression << " / " << version;
        }
    }
    EXPECT_TRUE(VersionRangeExpr::fromText(vorn::String(">=1"), nullptr).matches(vorn::String("2")));
    EXPECT_FALSE(VersionRangeExpr().matches("1"));
    EXPECT_TRUE(VersionRangeExpr("1", nullptr).matches(std::string_view("1\0 junk", 7)));
}

TEST(VersionRangeExpr, CopiesShareTheExpression) {
    const VersionRangeExpr original(">=2", nullptr);
    VersionRangeExpr copy;
    copy = original;
    EXPECT_TRUE(copy.isValid());
    EXPECT_TRUE(copy.matches("3"));
}

TEST(VersionRangeExpr, ThrowsWithoutAReporter) {
    try {
        VersionRangeExpr(">=", nullptr);
        FAIL();
    } catch (const vorn::parsers::ExpectedSymbolError<vr::Symbol>& e) {
        EXPECT_EQ(e.expected(), vr::Symbol::VersionMatcher);
        EXPECT_EQ(std::string(e.what()), "source0 (1,3): SyntaxError: Expected VersionMatcher");
    }
}

}  // namespace
