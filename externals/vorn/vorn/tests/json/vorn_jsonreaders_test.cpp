// What every JSON reader of the framework agrees on: the values read into
// JsonValue trees (whole text, byte by byte, jsonx) and into Variants (the
// Variant JSON text and the document readers, over UTF-8 and UTF-16).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "vorn/base/vorn_codepage.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/json/vorn_jsonvaluereader.h"
#include "vorn/json/vorn_jsonvariantbuilder.h"
#include "vorn/json/vorn_variantjsonreader.h"

namespace {

using vorn::JsonArray;
using vorn::JsonNumber;
using vorn::JsonObject;
using vorn::JsonValue;
using vorn::String;
using vorn::Variant;

std::string utf8(const String& text) {
    return vorn::wideToMultiByte(vorn::CodePageUtf8, text.view());
}

String utf16(const std::string& text) {
    return String(vorn::multiByteToWide(vorn::CodePageUtf8, text));
}

// A common form to compare: numbers as doubles, objects in key order (maps
// keep that order), null for JSON null whichever kind a reader gives it.
JsonValue common(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::Type::Number: {
            double number = 0;
            const JsonNumber& read = value.number();
            number = read.kind() == JsonNumber::Kind::Double  ? read.asDouble()
                     : read.kind() == JsonNumber::Kind::Int64 ? static_cast<double>(read.asInt64())
                                                              : static_cast<double>(read.asUInt64());
            return JsonValue(number);
        }
        case JsonValue::Type::Array: {
            JsonArray items;
            for (const JsonValue& item : value.array()) {
                items.push_back(common(item));
            }
            return JsonValue(std::move(items));
        }
        case JsonValue::Type::Object: {
            std::vector<vorn::JsonMember> members(value.object().begin(), value.object().end());
            std::stable_sort(members.begin(), members.end(),
                             [](const auto& a, const auto& b) { return a.key.view() < b.key.view(); });
            JsonObject sorted;
            for (const auto& member : members) {
                sorted.append(member.key, common(member.value));
            }
            return JsonValue(std::move(sorted));
        }
        default:
            return value;
    }
}

JsonValue common(const Variant& value) {
    switch (value.type()) {
        case vorn::VariantType::Invalid:
        case vorn::VariantType::Null:
            return JsonValue(JsonValue::Type::Null);
        case vorn::VariantType::Bool:
            return JsonValue(value.toBool());
        case vorn::VariantType::String:
            return JsonValue(utf8(value.toString()));
        case vorn::VariantType::List: {
            JsonArray items;
            for (const Variant& item : *value.listValue()) {
                items.push_back(common(item));
            }
            return JsonValue(std::move(items));
        }
        case vorn::VariantType::Map: {
            JsonObject members;
            for (const auto& [key, item] : *value.mapValue()) {
                members.append(utf8(key), common(item));
            }
            return common(JsonValue(std::move(members)));
        }
        default:
            return JsonValue(value.toDouble());
    }
}

struct Reader {
    const char* name;
    // The value read, in the common form; None when the reader refused.
    std::function<JsonValue(const std::string&)> read;
};

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"values, whole text",
         [](const std::string& text) {
             JsonValue root;
             return vorn::parseJsonValue(text.data(), text.size(), root).error == 0 ? common(root) : JsonValue();
         }},
        {"values, byte by byte",
         [](const std::string& text) {
             JsonValue root;
             vorn::JsonValueBuilder builder(root);
             vorn::JsonCharParser parser(builder);
             const bool ok = vorn::parseJson(text.data(), text.data() + text.size(), parser).error == 0;
             builder.finish();
             return ok ? common(root) : JsonValue();
         }},
        {"jsonx values",
         [](const std::string& text) {
             JsonValue root;
             return vorn::readJsonValue(text, root).status == 0 ? common(root) : JsonValue();
         }},
        {"Variant JSON text",
         [](const std::string& text) {
             bool ok = false;
             const Variant value = vorn::fromJson(utf16(text), &ok);
             return ok ? common(value) : JsonValue();
         }},
        {"Variant document",
         [](const std::string& text) {
             Variant value;
             return vorn::parseJsonToVariant(text.data(), text.size(), value).error == 0 ? common(value) : JsonValue();
         }},
        {"Variant document, UTF-16",
         [](const std::string& text) {
             Variant value;
             return vorn::parseJsonString(utf16(text), value).error == 0 ? common(value) : JsonValue();
         }},
    };
    return all;
}

JsonValue object(std::initializer_list<std::pair<std::string, JsonValue>> members) {
    JsonObject built;
    for (const auto& [key, value] : members) {
        built.append(key, value);
    }
    return JsonValue(std::move(built));
}

struct Case {
    std::string text;
    JsonValue value;
};

void expectEveryReader(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        for (const Reader& reader : readers()) {
            EXPECT_EQ(reader.read(c.text), common(c.value)) << reader.name << ": " << c.text;
        }
    }
}

TEST(JsonReaders, KeepNulCharactersInStringsAndKeys) {
    using namespace std::string_literals;
    expectEveryReader({
        {R"({"k\u0000ey":"va\u0000lue"})", object({{"k\0ey"s, JsonValue("va\0lue"s)}})},
        {R"(["\u0000", "a\u0000"])", JsonValue(JsonArray{JsonValue("\0"s), JsonValue("a\0"s)})},
    });
}

// The last member of a repeated key wins, as in most JSON readers; an
// earlier container does not take the later value in.
TEST(JsonReaders, RepeatedKeyTakesTheLastValue) {
    expectEveryReader({
        {R"({"a":[],"a":1})", object({{"a", JsonValue(1.0)}})},
        {R"({"a":[],"a":1,"b":2})", object({{"a", JsonValue(1.0)}, {"b", JsonValue(2.0)}})},
        {R"({"a":{"x":1},"b":true,"a":{"y":[2]}})",
         object({{"a", object({{"y", JsonValue(JsonArray{JsonValue(2.0)})}})}, {"b", JsonValue(true)}})},
        {R"([{"k":1,"k":null,"k":"s"}, {"k":[1,2],"k":[3]}])",
         JsonValue(JsonArray{object({{"k", JsonValue("s")}}), object({{"k", JsonValue(JsonArray{JsonValue(3.0)})}})})},
    });
}

// The first place of a repeated key stays, in the readers that keep the
// order of members.
TEST(JsonReaders, RepeatedKeyKeepsItsFirstPlace) {
    const std::string text = R"({"a":1,"b":2,"a":3,"c":4,"b":5})";
    JsonValue whole;
    ASSERT_EQ(vorn::parseJsonValue(text.data(), text.size(), whole).error, 0);
    JsonValue jsonx;
    ASSERT_EQ(vorn::readJsonValue(text, jsonx).status, 0);
    for (const JsonValue* root : {&whole, &jsonx}) {
        const JsonObject& members = root->object();
        ASSERT_EQ(members.size(), 3u);
        EXPECT_EQ(members[0].key, "a");
        EXPECT_EQ(common(members[0].value), JsonValue(3.0));
        EXPECT_EQ(members[1].key, "b");
        EXPECT_EQ(common(members[1].value), JsonValue(5.0));
        EXPECT_EQ(members[2].key, "c");
    }
    // Large objects find their repeated keys too.
    std::string large = "{";
    for (int i = 0; i < 1000; ++i) {
        large += "\"k" + std::to_string(i % 700) + "\":" + std::to_string(i) + ",";
    }
    large.back() = '}';
    ASSERT_EQ(vorn::parseJsonValue(large.data(), large.size(), whole).error, 0);
    ASSERT_EQ(whole.object().size(), 700u);
    EXPECT_EQ(whole.object()[5].value, JsonValue(705.0));
    EXPECT_EQ(whole.object()[699].value, JsonValue(699.0));
}

// An integer no 64-bit integer holds is the nearest double in every
// reader: JSON sets numbers no range, and a value close to the written one
// serves better than a refused document.
TEST(JsonReaders, IntegersBeyondSixtyFourBitsAreTheNearestDouble) {
    const char* const numbers[] = {
        "18446744073709551616",  // 2^64
        "18446744073709551617",  // rounds to 2^64
        "-9223372036854775809",  // below the lowest signed 64-bit integer
        "-18446744073709551616",
        "123456789012345678901234567890",
        "99999999999999999999999999999999999999999999999999999999999999999999999999",
        "0x10000000000000000",  // 2^64 in hexadecimal
        "0x1FFFFFFFFFFFFFFFFF",
        "-0x8000000000000001",
    };
    for (const char* number : numbers) {
        const double expected = vorn::jsonNumberValue(number);
        const std::string text = std::string("[") + number + "]";
        expectEveryReader({{text, JsonValue(JsonArray{JsonValue(expected)})}});
    }
    EXPECT_EQ(vorn::jsonNumberValue("18446744073709551617"), 18446744073709551616.0);
    EXPECT_EQ(vorn::jsonNumberValue("0x1FFFFFFFFFFFFFFFFF"), std::ldexp(1.0, 69));

    // Binary and octal forms, which only jsonx has, follow the same rule.
    const struct {
        const char* text;
        double value;
    } radixes[] = {
        {"0b10000000000000000000000000000000000000000000000000000000000000000", 18446744073709551616.0},
        {"0o2000000000000000000000", 18446744073709551616.0},
        {"-0o1777777777777777777777", -18446744073709551616.0},
    };
    for (const auto& radix : radixes) {
        JsonValue root;
        ASSERT_EQ(vorn::readJsonValue(radix.text, root).status, 0) << radix.text;
        EXPECT_EQ(root.number(), JsonNumber(radix.value)) << radix.text;
    }
}

}  // namespace
