// The whole-text readers against the readers they stand in for, over random
// and mutated texts: the character reader's scanner against JsonCharParser
// fed byte by byte, the jsonx one-pass reader against the token reader, and
// both against RapidJSON on valid standard JSON.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "vorn/json/vorn_jsonexception.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/json/vorn_jsonvaluereader.h"
#include "vorn/json/vorn_jsonxtextscanner.h"
#include "vorn/parsers/vorn_parsers_error.h"

namespace {

using vorn::JsonValue;

class Texts {
public:
    explicit Texts(std::uint32_t seed) : random_(seed) {}

    // A document of the character reader's dialect, or of jsonx; strict
    // gives standard JSON with distinct keys only.
    std::string document(bool jsonx, bool strict) {
        jsonx_ = jsonx;
        strict_ = strict;
        std::string out;
        value(out, 0);
        blanks(out);
        return out;
    }

    // The text with a few bytes deleted, inserted, replaced or cut off.
    std::string mutated(std::string text) {
        static const char interesting[] = "\"\\/*,:[]{}\n\r\t e-.x0u'`#+bo1";
        const int count = 1 + static_cast<int>(pick(3));
        for (int i = 0; i < count; ++i) {
            const std::size_t at = text.empty() ? 0 : pick(text.size());
            const char c = pick(8) == 0 ? static_cast<char>(pick(256)) : interesting[pick(sizeof interesting - 1)];
            switch (pick(4)) {
                case 0:
                    if (!text.empty()) {
                        text.erase(at, 1);
                    }
                    break;
                case 1:
                    text.insert(at, 1, c);
                    break;
                case 2:
                    if (!text.empty()) {
                        text[at] = c;
                    }
                    break;
                default:
                    text.resize(at);
                    break;
            }
        }
        return text;
    }

private:
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
    bool chance(int percent) { return pick(100) < static_cast<std::size_t>(percent); }

    void blanks(std::string& out) {
        static const char* const pieces[] = {" ", "\n", "\t", "\r\n", "    "};
        static const char* const comments[] = {"/* c */", "// c\n", "/**/", "/* * / */"};
        while (chance(30)) {
            if (!strict_ && chance(15)) {
                out += jsonx_ && chance(30) ? "# c\n" : comments[pick(std::size(comments))];
            } else {
                out += pieces[pick(std::size(pieces))];
            }
        }
    }

    void value(std::string& out, int depth) {
        blanks(out);
        const std::size_t kind = pick(depth > 5 ? 3 : 5);
        if (kind == 0) {
            number(out);
        } else if (kind == 1) {
            string(out);
        } else if (kind == 2) {
            static const char* const words[] = {"true", "false", "null"};
            out += words[pick(3)];
        } else if (kind == 3) {
            out += '[';
            const std::size_t count = pick(5);
            for (std::size_t i = 0; i < count; ++i) {
                value(out, depth + 1);
                blanks(out);
                if (i + 1 < count || (jsonx_ && chance(20))) {
                    out += jsonx_ && chance(30) ? " " : ",";
                }
            }
            blanks(out);
            out += ']';
        } else {
            out += '{';
            const std::size_t count = pick(5);
            for (std::size_t i = 0; i < count; ++i) {
                blanks(out);
                key(out, i);
                blanks(out);
                out += ':';
                value(out, depth + 1);
                blanks(out);
                if (i + 1 < count || (!strict_ && chance(20))) {
                    out += jsonx_ && chance(30) ? " " : ",";
                }
            }
            blanks(out);
            out += '}';
        }
    }

    void key(std::string& out, std::size_t index) {
        if (strict_) {
            out += "\"k" + std::to_string(index) + "\"";
            return;
        }
        static const char* const names[] = {"a", "_b1", "key", "a", "x-y.z", "$v"};
        const std::string name = names[pick(jsonx_ ? 6 : 4)];
        if (chance(50)) {
            out += name;
        } else {
            out += "\"" + name + "\"";
        }
    }

    void number(std::string& out) {
        if (!strict_ && chance(10)) {
            static const char* const odd[] = {"0x1F", "-0x10", "1.", "1.0e+", "-0", "0", "01", "1e5", "0x"};
            static const char* const jsonxOdd[] = {
                "0b101", "0o17", "+5", "0XfF", "18446744073709551616", "1e5", "-9223372036854775808", "12ab", "1.2.3"};
            out += jsonx_ ? jsonxOdd[pick(std::size(jsonxOdd))] : odd[pick(std::size(odd))];
            return;
        }
        if (chance(20)) {
            out += '-';
        }
        out += chance(20) ? "0" : std::to_string(1 + pick(99999999));
        if (chance(50)) {
            out += '.' + std::to_string(pick(1000000));
            if (chance(30)) {
                out += chance(50) ? "e" : "E";
                out += chance(30) ? "-" : chance(30) ? "+" : "";
                out += std::to_string(pick(300));
            }
        }
    }

    void string(std::string& out) {
        const char quote = jsonx_ && !strict_ && chance(30) ? "'`"[pick(2)] : '"';
        out += quote;
        static const char* const pieces[] = {
            "abc",          " ",   "\\n",     "\\\"", "\\\\", "\\/", "\\u00e9", "\\uD834\\uDD1E", "\xC3\xA9",
            "\xE2\x82\xAC", "\\t", "\\u0000", "x y z"};
        static const char* const odd[] = {"\\uD800", "\\uDC00x", "\\u12zz", "\t", "\\`", "\xC3", "\x01"};
        const std::size_t count = pick(6);
        for (std::size_t i = 0; i < count; ++i) {
            out += !strict_ && chance(10) ? odd[pick(std::size(odd))] : pieces[pick(std::size(pieces))];
        }
        out += quote;
    }

    std::mt19937 random_;
    bool jsonx_ = false;
    bool strict_ = false;
};

// The byte-fed reader, one byte per call: the reference of the scanner.
vorn::JsonParseResult feedByteByByte(const std::string& text, JsonValue& root) {
    vorn::JsonValueBuilder builder(root);
    vorn::JsonCharParser parser(builder);
    for (const char c : text) {
        if (parser.feed(c) != 0) {
            break;
        }
    }
    vorn::JsonParseResult result;
    result.error = parser.finish() != 0 || parser.depth() != 0 ? 1 : 0;
    result.line = parser.line();
    result.column = parser.column();
    builder.finish();
    return result;
}

void expectSameAsByteFed(const std::string& text) {
    JsonValue scanned;
    const auto fast = vorn::parseJsonValue(text.data(), text.size(), scanned);
    JsonValue fed;
    const auto reference = feedByteByByte(text, fed);
    ASSERT_EQ(fast.error, reference.error) << text;
    ASSERT_EQ(fast.line, reference.line) << text;
    ASSERT_EQ(fast.column, reference.column) << text;
    ASSERT_EQ(scanned, fed) << text;  // partial trees of refused texts too
}

TEST(JsonTextScanner, GivesTheAnswersOfTheByteFedReader) {
    Texts texts(20240611);
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string text = texts.document(false, false);
        JsonValue root;
        accepted += vorn::parseJsonValue(text.data(), text.size(), root).error == 0 ? 1 : 0;
        expectSameAsByteFed(text);
        for (int j = 0; j < 4; ++j) {
            expectSameAsByteFed(texts.mutated(text));
        }
    }
    EXPECT_GT(accepted, 1000);  // the random texts reach past their first error
}

// Trees read one after another share the reader's memory. Kept in random
// number and freed in random order, copied, or with a part taken out, each
// keeps the values of the byte-fed reader's tree of the same text.
TEST(JsonTextScanner, TreesReadInTurnKeepTheirValuesInAnyOrder) {
    Texts texts(515);
    std::mt19937 random(516);
    struct Kept {
        JsonValue tree;
        JsonValue expected;
        std::string text;
    };
    std::vector<Kept> kept;
    for (int i = 0; i < 3000; ++i) {
        std::string text = texts.document(false, false);
        if (random() % 3 == 0) {
            text = texts.mutated(text);  // partial trees too
        }
        JsonValue tree;
        vorn::parseJsonValue(text.data(), text.size(), tree);
        JsonValue expected;
        feedByteByByte(text, expected);
        switch (random() % 4) {
            case 0:
                kept.push_back({std::move(tree), std::move(expected), text});
                break;
            case 1:
                kept.push_back({JsonValue(tree), std::move(expected), text});
                break;
            case 2:
                if (tree.type() == JsonValue::Type::Array && !tree.array().empty()) {
                    kept.push_back({std::move(tree.array()[0]), JsonValue(expected.array()[0]), text});
                }
                break;
            default:
                break;  // freed at once
        }
        if (kept.size() > 40) {
            const auto gone = kept.begin() + static_cast<std::ptrdiff_t>(random() % kept.size());
            ASSERT_EQ(gone->tree, gone->expected) << gone->text;
            kept.erase(gone);
        }
    }
    for (const Kept& k : kept) {
        ASSERT_EQ(k.tree, k.expected) << k.text;
    }
}

TEST(JsonTextScanner, GivesTheAnswersOfTheByteFedReaderOnEdges) {
    const char* const texts[] = {
        "",
        "  ",
        "1",
        "-",
        "[-/**/1]",
        "[tr/**/ue]",
        "[1/x]",
        "[1/*",
        "[1//c",
        "1, a: 2",
        "1, \"a\" : 2",
        "{a/**/:1}",
        "{a//c\n:1}",
        "{a//c",
        "[1e5]",
        "[0x]",
        "[1.0e+]",
        "{\"a\":}",
        "{\"\\uD800\":\"\\uDC00\\uD800x\\uD834\\uDD1E\"}",
        "[\"\\u12\"]",
        "[\"\\u1",
        "\xEF\xBB\xBF[]",
        "/* a */ // b\n 1",
        "[1] /",
        "[1] /*/",
        "{a:1,}",
        "[[[[",
        "]",
        "{\"a\"\r\n:\r\n1\r}",
    };
    for (const char* text : texts) {
        expectSameAsByteFed(text);
    }
    expectSameAsByteFed(std::string("[1\0]", 4));
    expectSameAsByteFed(std::string("\"a\0\"", 4));
    expectSameAsByteFed(std::string("[1]\0 ", 5));
    expectSameAsByteFed(std::string("[1//c\0]", 7));
    expectSameAsByteFed(std::string("[1/*\0*/]", 8));
    expectSameAsByteFed(std::string(65, '[') + std::string(65, ']'));
}

// Lines are counted sixteen bytes at a time, then one by one: long indented
// texts with line feeds and carriage returns at every offset, refused at
// their end or read whole, give the byte-fed reader's position.
TEST(JsonTextScanner, CountsLinesOfLongTextsAsTheByteFedReader) {
    std::string text = "[";
    for (int i = 0; i < 700; ++i) {
        text +=
            std::string(static_cast<std::size_t>(i % 37), ' ') + (i % 5 == 0 ? "\r\n" : "\n") + std::to_string(i) + ",";
        expectSameAsByteFed(text + "]");
        expectSameAsByteFed(text + "\n  x");
    }
}

// RapidJSON (full precision) accepts every valid standard document, and
// reads the same values.
JsonValue fromRapidJson(const rapidjson::Value& value) {
    if (value.IsObject()) {
        vorn::JsonObject members;
        for (const auto& member : value.GetObject()) {
            members.append(std::string(member.name.GetString(), member.name.GetStringLength()),
                           fromRapidJson(member.value));
        }
        return JsonValue(std::move(members));
    }
    if (value.IsArray()) {
        vorn::JsonArray items;
        for (const auto& item : value.GetArray()) {
            items.push_back(fromRapidJson(item));
        }
        return JsonValue(std::move(items));
    }
    if (value.IsString()) {
        return JsonValue(std::string(value.GetString(), value.GetStringLength()));
    }
    if (value.IsNumber()) {
        return JsonValue(value.GetDouble());
    }
    if (value.IsBool()) {
        return JsonValue(value.GetBool());
    }
    return JsonValue(JsonValue::Type::Null);
}

// The jsonx reader's numbers as doubles, the character reader's form.
JsonValue asDoubles(const JsonValue& value) {
    if (value.type() == JsonValue::Type::Number) {
        double number = 0;
        value.number().toDouble(number);
        return JsonValue(number);
    }
    if (value.type() == JsonValue::Type::Array) {
        vorn::JsonArray items;
        for (const JsonValue& item : value.array()) {
            items.push_back(asDoubles(item));
        }
        return JsonValue(std::move(items));
    }
    if (value.type() == JsonValue::Type::Object) {
        vorn::JsonObject members;
        for (const auto& member : value.object()) {
            members.append(member.key, asDoubles(member.value));
        }
        return JsonValue(std::move(members));
    }
    return value;
}

TEST(JsonTextScanner, AcceptsWhatRapidJsonAcceptsWithTheSameValues) {
    Texts texts(7);
    for (int i = 0; i < 3000; ++i) {
        const std::string text = texts.document(false, true);
        rapidjson::Document oracle;
        oracle.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
        ASSERT_FALSE(oracle.HasParseError()) << text;
        const JsonValue expected = fromRapidJson(oracle);
        JsonValue root;
        ASSERT_EQ(vorn::parseJsonValue(text.data(), text.size(), root).error, 0) << text;
        EXPECT_EQ(root, expected) << text;
        vorn::JsonTreeBuilder tree;
        ASSERT_TRUE(vorn::scanJsonxText(text, tree)) << text;  // taken in one pass
        JsonValue jsonx;
        tree.finish(jsonx);
        EXPECT_EQ(asDoubles(jsonx), expected) << text;
    }
}

// Type, value and position of every value alike.
void expectSameWithPositions(const JsonValue& a, const JsonValue& b, const std::string& text) {
    ASSERT_EQ(a, b) << text;
    ASSERT_EQ(a.position(), b.position()) << text;
    if (a.type() == JsonValue::Type::Array) {
        for (std::size_t i = 0; i < a.array().size(); ++i) {
            expectSameWithPositions(a.array()[i], b.array()[i], text);
        }
    } else if (a.type() == JsonValue::Type::Object) {
        for (std::size_t i = 0; i < a.object().size(); ++i) {
            expectSameWithPositions(a.object()[i].value, b.object()[i].value, text);
        }
    }
}

// What the token reader answers: its result, or the exception it throws.
struct TokenAnswer {
    bool threw = false;
    vorn::JsonReadResult result;
    JsonValue root;
};

TokenAnswer byTokens(const std::string& text) {
    TokenAnswer answer;
    try {
        answer.result = vorn::readJsonValueByTokens(text, answer.root);
    } catch (const vorn::parsers::EncodingException&) {
        answer.threw = true;
    } catch (const vorn::JsonUnhandledValueType&) {
        answer.threw = true;
    }
    return answer;
}

TEST(JsonxTextScanner, TakesOnlyWhatTheTokenReaderTakesAndReadsItAlike) {
    Texts texts(99);
    int taken = 0;
    int valid = 0;
    for (int i = 0; i < 6000; ++i) {
        const std::string document = texts.document(true, false);
        for (int j = 0; j < 3; ++j) {
            const std::string text = j == 0 ? document : texts.mutated(document);
            vorn::JsonTreeBuilder tree;
            const bool scanned = vorn::scanJsonxText(text, tree);
            const TokenAnswer reference = byTokens(text);
            valid += !reference.threw && reference.result.status == 0 ? 1 : 0;
            if (!scanned) {
                continue;
            }
            ++taken;
            ASSERT_FALSE(reference.threw) << text;
            ASSERT_EQ(reference.result.status, 0) << text;
            JsonValue root;
            tree.finish(root);
            expectSameWithPositions(root, reference.root, text);
        }
    }
    // Most texts the token reader takes are taken in one pass.
    EXPECT_GT(taken, valid * 2 / 3);
}

}  // namespace
