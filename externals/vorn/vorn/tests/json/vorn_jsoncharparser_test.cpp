#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/json/vorn_jsoncharparser.h"

namespace {

using vorn::JsonCharParser;
using vorn::JsonEvent;
using vorn::JsonValueKind;

// Records the events as text: "{", "}", "[", "]", "k:<key>", "s:<text>",
// "n:<number>", "true", "false", "null".
class Recorder final : public JsonCharParser::Handler {
public:
    bool onEvent(JsonEvent event, const JsonCharParser& parser) override {
        switch (event) {
            case JsonEvent::ObjectStart:
                events.push_back("{");
                break;
            case JsonEvent::ObjectEnd:
                events.push_back("}");
                break;
            case JsonEvent::ArrayStart:
                events.push_back("[");
                break;
            case JsonEvent::ArrayEnd:
                events.push_back("]");
                break;
            case JsonEvent::Key:
                events.push_back("k:" + std::string(parser.tokenText()));
                break;
            case JsonEvent::Value:
                switch (parser.valueKind()) {
                    case JsonValueKind::String:
                        events.push_back("s:" + std::string(parser.tokenText()));
                        break;
                    case JsonValueKind::Number:
                        events.push_back("n:" + std::string(parser.tokenText()));
                        break;
                    default:
                        events.push_back(std::string(parser.tokenText()));
                }
                break;
        }
        return true;
    }
    std::vector<std::string> events;
};

vorn::JsonParseResult parse(const std::string& text, Recorder& recorder,
                            JsonCharParser::TokenBuffer buffer = JsonCharParser::TokenBuffer::Growable) {
    JsonCharParser parser(recorder, buffer);
    return vorn::parseJson(text.data(), text.data() + text.size(), parser);
}

struct Case {
    const char* text;
    int error;
    int line;
    int column;  // of the refused character, or where the text ended
};

class JsonCharParserAccepts : public testing::TestWithParam<Case> {};

TEST_P(JsonCharParserAccepts, StopsWhereExpected) {
    const Case& c = GetParam();
    Recorder recorder;
    const auto result = parse(c.text, recorder);
    EXPECT_EQ(result.error, c.error) << c.text;
    EXPECT_EQ(result.line, c.line) << c.text;
    EXPECT_EQ(result.column, c.column) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Dialect, JsonCharParserAccepts,
                         testing::Values(
                             // Accepted, position at the end.
                             Case{"{a:1, b:[true,null], }", 0, 1, 22},  // bare keys, trailing comma in an object
                             Case{"{\"a\" : {\"b\":[]}}", 0, 1, 16}, Case{"[1.0e5, 1., -0, 0.5E-3, 0x1F]", 0, 1, 29},
                             Case{"[1 // one\n, 2]", 0, 2, 4}, Case{"/* lead */ [1,/*x*/2] // tail", 0, 1, 29},
                             Case{"\"a\tb\"", 0, 1, 5},        // control characters stand in strings
                             Case{"[\"\\u00zz\"]", 0, 1, 10},  // non-digits count as 0
                             Case{"{_k9 :1}", 0, 1, 8}, Case{"1\r\n", 0, 2, 0},
                             // Refused, position of the refused character.
                             Case{"{a:1, b:[true,null,], }", 1, 1, 19},  // no trailing comma in arrays
                             Case{"", 1, 1, 0}, Case{" \n\t ", 1, 2, 2}, Case{"01", 1, 1, 1},
                             Case{"1e5", 1, 1, 1},  // an exponent needs a fraction
                             Case{"[1,]", 1, 1, 3}, Case{"[1}", 1, 1, 2}, Case{"{\"a\":1]", 1, 1, 6},
                             Case{"{\"a\":]", 1, 1, 5}, Case{"[1 2]", 1, 1, 3}, Case{"1 2", 1, 1, 2},
                             Case{"{$a:1}", 1, 1, 1}, Case{"{a-b:1}", 1, 1, 2}, Case{"[tru]", 1, 1, 4},
                             Case{"[truex]", 1, 1, 5},
                             Case{"[tr/**/ue]", 1, 1, 6},  // a comment counts as a blank (refused at its end)
                             Case{"[1//c\n2]", 1, 2, 0},   // so does a line comment: no "12"
                             Case{"[1/2]", 1, 1, 3}, Case{"[\"\\x\"]", 1, 1, 3}, Case{"[-]", 1, 1, 2},
                             Case{"[1.0e]", 1, 1, 5}, Case{"[1", 1, 1, 2},  // unclosed containers
                             Case{"{\"a\"", 1, 1, 4}, Case{"\"abc", 1, 1, 4}, Case{"[1] /* open", 1, 1, 11},
                             Case{"{\"a\" 1}", 1, 1, 5}, Case{"]", 1, 1, 0}, Case{"{}}", 1, 1, 2},
                             Case{"[\n  1,\n  x]", 1, 3, 2}));

TEST(JsonCharParser, ReportsEventsInOrder) {
    Recorder recorder;
    ASSERT_EQ(parse("{a:1, \"b\":[true,false,null,\"x\\n\\\"\"], c:{}}", recorder).error, 0);
    const std::vector<std::string> expected{"{",    "k:a",     "n:1", "k:b", "[", "true", "false",
                                            "null", "s:x\n\"", "]",   "k:c", "{", "}",    "}"};
    EXPECT_EQ(recorder.events, expected);
}

TEST(JsonCharParser, NestsAtMostSixtyFourContainers) {
    for (const int depth : {64, 65}) {
        Recorder recorder;
        const auto result =
            parse(std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'),
                  recorder);
        EXPECT_EQ(result.error, depth == 64 ? 0 : 1);
        if (depth == 65) {
            EXPECT_EQ(result.column, 64);  // the 65th bracket
        }
    }
    Recorder recorder;
    EXPECT_EQ(parse(std::string(100000, '['), recorder).error, 1);
}

TEST(JsonCharParser, FixedBufferRefusesLongTokensInsteadOfCuttingThem) {
    const std::string fits = "\"" + std::string(127, 'a') + "\"";
    const std::string tooLong = "\"" + std::string(200, 'a') + "\"";
    Recorder fixed;
    EXPECT_EQ(parse(fits, fixed, JsonCharParser::TokenBuffer::Fixed).error, 0);
    EXPECT_EQ(fixed.events.back().size(), 2u + 127u);

    Recorder cut;
    const auto result = parse(tooLong, cut, JsonCharParser::TokenBuffer::Fixed);
    EXPECT_EQ(result.error, 1);
    EXPECT_EQ(result.column, 128);  // the 128th character of the string
    EXPECT_TRUE(cut.events.empty());

    Recorder growable;
    EXPECT_EQ(parse(tooLong, growable).error, 0);
    EXPECT_EQ(growable.events.back(), "s:" + std::string(200, 'a'));
}

TEST(JsonCharParser, UnicodeEscapesAddTheirUtf8Form) {
    struct Escape {
        const char* text;
        const char* utf8;
    };
    for (const auto& e :
         {Escape{"\"\\u00E9\"", "\xC3\xA9"}, Escape{"\"\\u00e9x\"", "\xC3\xA9x"}, Escape{"\"\\u0041\"", "A"},
          Escape{"\"\\u20AC\"", "\xE2\x82\xAC"}, Escape{"\"\\uD834\\uDD1E\"", "\xF0\x9D\x84\x9E"},
          Escape{"\"\\uD800x\"", "\xEF\xBF\xBDx"},  // lone high half
          Escape{"\"\\uDC00\"", "\xEF\xBF\xBD"},    // lone low half
          Escape{"\"\\uD800\\uD800\"", "\xEF\xBF\xBD\xEF\xBF\xBD"}, Escape{"\"\\uD800\"", "\xEF\xBF\xBD"}}) {
        Recorder recorder;
        ASSERT_EQ(parse(e.text, recorder).error, 0) << e.text;
        EXPECT_EQ(recorder.events.back(), std::string("s:") + e.utf8) << e.text;
    }
    Recorder nul;
    ASSERT_EQ(parse("\"a\\u0000b\"", nul).error, 0);
    EXPECT_EQ(nul.events.back(), std::string("s:a\0b", 5));
}

TEST(JsonCharParser, RefusesEverythingAfterTheFirstError) {
    Recorder recorder;
    JsonCharParser parser(recorder);
    EXPECT_EQ(parser.feed('x'), 1);
    EXPECT_EQ(parser.feed('['), 1);
    EXPECT_TRUE(parser.failed());
    EXPECT_TRUE(recorder.events.empty());
}

TEST(JsonCharParser, HandlerCanRefuseAnEvent) {
    class Refuser final : public JsonCharParser::Handler {
    public:
        bool onEvent(JsonEvent event, const JsonCharParser&) override { return event != JsonEvent::Key; }
    } refuser;
    JsonCharParser parser(refuser);
    const std::string text = "{\"a\":1}";
    const auto result = vorn::parseJson(text.data(), text.data() + text.size(), parser);
    EXPECT_EQ(result.error, 1);
    EXPECT_EQ(result.column, 3);  // the quote that ends the key
}

TEST(JsonCharParser, Utf16TextCountsColumnsInUnits) {
    Recorder recorder;
    JsonCharParser parser(recorder);
    auto result = vorn::parseJsonText(u"{\"\u00E9\U0001D11E\":\"\u20AC\"}", parser);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.column, 11);
    const std::vector<std::string> expected{"{", "k:\xC3\xA9\xF0\x9D\x84\x9E", "s:\xE2\x82\xAC", "}"};
    EXPECT_EQ(recorder.events, expected);

    Recorder refused;
    JsonCharParser second(refused);
    result = vorn::parseJsonText(u"[\"\U0001D11E\",\n \u00E9]", second);
    EXPECT_EQ(result.error, 1);
    EXPECT_EQ(result.line, 2);
    EXPECT_EQ(result.column, 1);
}

}  // namespace
