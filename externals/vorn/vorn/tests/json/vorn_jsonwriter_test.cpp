#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "vorn/base/vorn_string.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/json/vorn_jsonwriter.h"
#include "vorn/system/vorn_filehandle.h"
#include "vorn/system/vorn_stream.h"

namespace {

using vorn::JsonStringWriter;

TEST(JsonWriter, IndentedDocument) {
    std::string out;
    JsonStringWriter writer(out, 4);
    writer.beginObject();
    writer.beginArray("a");
    writer.beginObject();
    writer.putInt("id", 1);
    writer.endObject();
    writer.beginObject();
    writer.endObject();
    writer.endArray();
    writer.endObject();
    EXPECT_EQ(out,
              "{\n"
              "    \"a\": [\n"
              "        {\n"
              "            \"id\": 1\n"
              "        },\n"
              "        {\n"
              "        }\n"
              "    ]\n"
              "}\n");
}

TEST(JsonWriter, IndentationLongerThanOneRunOfBlanks) {
    std::string out;
    JsonStringWriter writer(out, 50);
    writer.beginObject();
    writer.beginObject("a");
    writer.putBool("b", true);
    writer.endObject();
    writer.endObject();
    const std::string one(50, ' ');
    EXPECT_EQ(out, "{\n" + one + "\"a\": {\n" + one + one + "\"b\": true\n" + one + "}\n}\n");
}

TEST(JsonWriter, CompactDocument) {
    std::string out;
    JsonStringWriter writer(out, 0);
    writer.beginObject();
    writer.beginArray("a");
    writer.beginItem();
    writer.putNumber(1);
    writer.beginItem();
    writer.putNumber(2);
    writer.endArray();
    writer.putUnsigned("u", 4294967295u);
    writer.putInt("i", -2147483647 - 1);
    writer.putBool("b", false);
    writer.putText("empty", vorn::String());
    writer.putText("t", vorn::String(u"\u00E9"));
    writer.endObject();
    EXPECT_EQ(out, "{\"a\": [1.0,2.0],\"u\": 4294967295,\"i\": -2147483648,\"b\": false,\"t\": \"\xC3\xA9\"}");
}

TEST(JsonWriter, EmptyObjectMemberIndented) {
    std::string out;
    JsonStringWriter writer(out, 4);
    writer.beginObject();
    writer.beginObject("e");
    writer.endObject();
    writer.endObject();
    EXPECT_EQ(out, "{\n    \"e\": {\n    }\n}\n");
}

TEST(JsonWriter, Strings) {
    struct Case {
        bool relaxed;
        const char* text;
        const char* written;
    };
    for (const auto& c :
         {Case{false, "a\tb", "\"a\\tb\""}, Case{false, "\x1B", "\"\\u001B\""}, Case{false, "\x01", "\"\\u0001\""},
          Case{false, "q\"\\/\n\r", "\"q\\\"\\\\/\\n\\r\""}, Case{false, "\xC3\xA9", "\"\xC3\xA9\""},
          Case{false, "abc", "\"abc\""}, Case{true, "abc", "abc"}, Case{true, "$a-b.c_1", "$a-b.c_1"},
          Case{true, "1abc", "\"1abc\""}, Case{true, "", "\"\""}, Case{true, "a b", "\"a b\""},
          // bare, these would read back as keywords
          Case{true, "true", "\"true\""}, Case{true, "null", "\"null\""}}) {
        std::string out;
        JsonStringWriter writer(out, 0, false, c.relaxed);
        writer.putString(c.text);
        EXPECT_EQ(out, c.written) << c.text;
    }
}

TEST(JsonWriter, Keys) {
    struct Case {
        bool unquoted;
        bool relaxed;
        const char* key;
        const char* written;
    };
    for (const auto& c :
         {Case{false, false, "a_1", "\"a_1\""}, Case{true, false, "a_1", "a_1"}, Case{true, false, "1a", "1a"},
          Case{true, false, "a-b", "\"a-b\""}, Case{true, false, "", "\"\""}, Case{true, true, "a-b.c", "a-b.c"},
          Case{true, true, "1a", "\"1a\""}, Case{true, true, "false", "\"false\""},
          Case{false, true, "a-b", "a-b"}}) {  // quoted as a string is, which in relaxed mode is bare
        std::string out;
        JsonStringWriter writer(out, 0, c.unquoted, c.relaxed);
        writer.beginObject();
        writer.putKey(c.key);
        EXPECT_EQ(out, std::string("{") + c.written + ": ") << c.key;
    }
}

TEST(JsonWriter, RelaxedIndentedSeparatesByLinesOnly) {
    std::string out;
    JsonStringWriter writer(out, 4, false, true);
    writer.beginObject();
    writer.putInt("a", 1);
    writer.beginArray("list");
    writer.beginItem();
    writer.putString("x");
    writer.beginItem();
    writer.putString("y z");
    writer.endArray();
    writer.endObject();
    EXPECT_EQ(out, "{\n    a: 1\n    list: [x\"y z\"\n    ]\n}\n");

    std::string compact;
    JsonStringWriter relaxed(compact, 0, false, true);
    relaxed.beginObject();
    relaxed.putInt("a", 1);
    relaxed.putBool("b", true);
    relaxed.endObject();
    EXPECT_EQ(compact, "{a: 1,b: true}");
}

TEST(JsonWriter, Numbers) {
    struct Case {
        double value;
        const char* written;
    };
    for (const auto& c :
         {Case{-3.25, "-3.25"}, Case{100, "100.0"}, Case{1e20, "100000000000000000000.0"}, Case{2, "2.0"},
          Case{0.5, "0.5"}, Case{0.1, "0.1"}, Case{1.0 / 3, "0.3333333333333333"}, Case{0, "0.0"}, Case{-0.0, "-0.0"},
          Case{1e-17, "0.0"}, Case{INFINITY, "null"}, Case{-INFINITY, "null"}, Case{NAN, "null"}}) {
        std::string out;
        JsonStringWriter writer(out, 0);
        writer.putNumber(c.value);
        EXPECT_EQ(out, c.written) << c.value;
    }
    // The largest double needs 309 digits before the point; nothing is cut.
    std::string out;
    JsonStringWriter writer(out, 0);
    writer.putNumber(std::numeric_limits<double>::max());
    EXPECT_EQ(out.size(), 311u);
    EXPECT_EQ(out.substr(out.size() - 2), ".0");
    EXPECT_EQ(nlohmann::json::parse(out).get<double>(), std::numeric_limits<double>::max());
}

TEST(JsonWriter, MisuseIsRefused) {
    std::string out;
    JsonStringWriter writer(out, 4);
    try {
        writer.putKey("a");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "JsonWriter::putKey depth == 0");
    }
    try {
        writer.endArray();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "JsonWriter: endArray()/endObject() called too many times");
    }
    EXPECT_EQ(out, "");

    writer.beginObject();
    for (int level = 1; level < 255; ++level) {
        writer.beginObject("k");
    }
    EXPECT_THROW(writer.beginObject("k"), std::out_of_range);
    EXPECT_EQ(out.back(), '{');  // the bracket went out before the refusal
}

// Standard-mode output of random documents parses with an independent reader
// and gives back what was written.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    nlohmann::json document(JsonStringWriter& writer) {
        nlohmann::json root = nlohmann::json::object();
        writer.beginObject();
        objectBody(writer, root, 0);
        writer.endObject();
        return root;
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    std::string text() {
        static const char* pieces[] = {"a",
                                       "Z",
                                       " ",
                                       "\"",
                                       "\\",
                                       "/",
                                       "\t",
                                       "\n",
                                       "\r",
                                       "\x01",
                                       "\x1F",
                                       "\x7F",
                                       "\xC3\xA9",
                                       "\xE2\x82\xAC",
                                       "\xF0\x9D\x84\x9E",
                                       "{",
                                       "]",
                                       ":",
                                       ","};
        std::string s;
        for (int n = pick(8); n > 0; --n) {
            s += pieces[pick(static_cast<int>(std::size(pieces)))];
        }
        return s;
    }

    double number() {
        switch (pick(6)) {
            case 0:
                return std::uniform_real_distribution<double>(-1e6, 1e6)(random_);
            case 1:
                return std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(random_), pick(2000) - 1000);
            case 2:
                return -std::ldexp(1.0, pick(1000));
            case 3:
                return pick(3) == 0 ? INFINITY : NAN;
            case 4:
                return pick(1000) / 8.0;
            default:
                return 0.0;
        }
    }

    // What the reader sees: the number the sixteen-decimal text stands for.
    static nlohmann::json expected(double value) {
        if (!std::isfinite(value)) {
            return nullptr;
        }
        char buffer[400];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 16).ptr;
        double back = 0;
        std::from_chars(buffer, end, back);
        return back;
    }

    void objectBody(JsonStringWriter& writer, nlohmann::json& object, int depth) {
        for (int n = pick(6), i = 0; i < n; ++i) {
            const std::string key = std::to_string(i) + text();
            switch (pick(depth < 4 ? 8 : 6)) {
                case 0: {
                    const auto value = static_cast<std::int32_t>(random_());
                    writer.putInt(key, value);
                    object[key] = value;
                    break;
                }
                case 1: {
                    const auto value = static_cast<std::uint32_t>(random_());
                    writer.putUnsigned(key, value);
                    object[key] = value;
                    break;
                }
                case 2: {
                    const bool value = pick(2) == 1;
                    writer.putBool(key, value);
                    object[key] = value;
                    break;
                }
                case 3: {
                    const std::string value = text();
                    writer.putText(key, vorn::String::fromUtf8(value));
                    if (!value.empty()) {
                        object[key] = value;
                    }
                    break;
                }
                case 4: {
                    const double value = number();
                    writer.putKey(key);
                    writer.putNumber(value);
                    object[key] = expected(value);
                    break;
                }
                case 5: {
                    const std::string value = text();
                    writer.putKey(key);
                    writer.putString(value);
                    object[key] = value;
                    break;
                }
                case 6: {
                    nlohmann::json& child = object[key] = nlohmann::json::object();
                    writer.beginObject(key);
                    objectBody(writer, child, depth + 1);
                    writer.endObject();
                    break;
                }
                default: {
                    nlohmann::json& child = object[key] = nlohmann::json::array();
                    writer.beginArray(key);
                    arrayBody(writer, child, depth + 1);
                    writer.endArray();
                }
            }
        }
    }

    void arrayBody(JsonStringWriter& writer, nlohmann::json& array, int depth) {
        for (int n = pick(5); n > 0; --n) {
            switch (pick(3)) {
                case 0: {
                    const double value = number();
                    writer.beginItem();
                    writer.putNumber(value);
                    array.push_back(expected(value));
                    break;
                }
                case 1: {
                    const std::string value = text();
                    writer.beginItem();
                    writer.putString(value);
                    array.push_back(value);
                    break;
                }
                default: {
                    nlohmann::json child = nlohmann::json::object();
                    writer.beginObject();
                    objectBody(writer, child, depth + 1);
                    writer.endObject();
                    array.push_back(child);
                }
            }
        }
    }

    std::mt19937 random_;
};

TEST(JsonWriter, StandardOutputParsesWithAnIndependentReader) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        for (const std::uint16_t indent : {std::uint16_t{0}, std::uint16_t{2}}) {
            std::string out;
            JsonStringWriter writer(out, indent);
            Generator generator(seed);
            const nlohmann::json expected = generator.document(writer);
            nlohmann::json parsed;
            ASSERT_NO_THROW(parsed = nlohmann::json::parse(out)) << out;
            EXPECT_EQ(parsed, expected) << out;

            // Our own reader takes it too (no exponents are written).
            vorn::JsonValue root;
            EXPECT_EQ(vorn::parseJsonValue(out.data(), out.size(), root).error, 0) << out;
        }
    }
}

// The file form writes what the string form writes; a failing write throws
// the file handle's error and keeps what was written before it.
class JsonFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ =
            std::filesystem::temp_directory_path() / ("vorn_jsonwriter_" + std::to_string(::getpid()) + "_" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove(path_); }

    template <class Output>
    static void writeDocument(Output& output) {
        vorn::JsonWriter<Output> writer(output, 4);
        writer.beginObject();
        writer.beginArray("a");
        writer.beginObject();
        writer.putInt("id", 1);
        writer.putText("t", vorn::String(u"x\t\u00E9"));
        writer.endObject();
        writer.endArray();
        writer.putNumber(0.5);
        writer.endObject();
    }

    std::string fileText() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path path_;
};

TEST_F(JsonFileWriterTest, WritesWhatTheStringFormWrites) {
    std::string expected;
    writeDocument(expected);
    {
        vorn::FileHandle file(vorn::fromFsPath(path_), vorn::FileHandle::Write | vorn::FileHandle::Create);
        writeDocument(file);
    }
    EXPECT_EQ(fileText(), expected);
}

TEST_F(JsonFileWriterTest, FailingWritePropagatesAndKeepsTheText) {
    std::ofstream(path_, std::ios::binary) << "[";
    vorn::FileHandle file(vorn::fromFsPath(path_), vorn::FileHandle::Read);
    vorn::JsonFileWriter writer(file, 0);
    EXPECT_THROW(writer.beginObject(), vorn::EWriteError);
    EXPECT_EQ(fileText(), "[");
}

}  // namespace
