#include "vorn/json/vorn_variantjsonreader.h"
#include "vorn/base/vorn_variantjsonwriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

using vorn::String;
using vorn::Variant;
using vorn::VariantList;
using vorn::VariantMap;
using vorn::VariantType;

Variant text(const char16_t* t) {
    return Variant(String(t));
}

struct FakeFont : vorn::VariantObject {
    std::unique_ptr<VariantObject> clone() const override { return std::make_unique<FakeFont>(); }
    bool equals(const VariantObject& other) const override { return dynamic_cast<const FakeFont*>(&other); }
};

TEST(VariantJson, CompactTextWithoutBlanks) {
    const Variant value(VariantMap{{String("b"), Variant(VariantList{Variant(true), text(u"x")})},
                                   {String("a"), Variant(std::int32_t{1})}});
    bool ok = false;
    EXPECT_EQ(vorn::toJson(value, &ok), String(u"{\"a\":1,\"b\":[true,\"x\"]}"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(vorn::toJsonObject(*value.mapValue()), vorn::toJson(value));
    EXPECT_EQ(vorn::toJsonArray({}), String(u"[]"));
    EXPECT_EQ(vorn::toJsonObject({}), String(u"{}"));
}

TEST(VariantJson, WritesEachKind) {
    struct Case {
        Variant value;
        const char16_t* json;
    };
    const Case cases[] = {
        {Variant(), u"null"},
        {Variant::null(), u"null"},
        {Variant(false), u"false"},
        {Variant(std::int32_t{-7}), u"-7"},
        {Variant(std::uint32_t{4000000000u}), u"4000000000"},
        {Variant(2.0), u"2"},
        {Variant(2.5), u"2.5"},
        // Fractions keep every digit that tells the value apart.
        {Variant(1.0 / 3.0), u"0.3333333333333333"},
        {Variant(9990000.9), u"9990000.9"},
        {Variant(0.1f), u"0.1"},
        {Variant(1.5f), u"1.5"},
        // The reader needs a fraction before an exponent.
        {Variant(1e-7), u"1.0e-07"},
        {Variant(1e20f), u"1.0e+20"},
        {Variant(2.5e-7), u"2.5e-07"},
        {Variant(std::numeric_limits<double>::infinity()), u"null"},
        {Variant(std::nan("")), u"null"},
        {Variant(vorn::CanId{0x1F}), u"0x1F"},
        {Variant(std::int64_t{5}), u"\"5\""},
        {Variant(std::uint64_t{18446744073709551615u}), u"\"18446744073709551615\""},
        {Variant(vorn::Colour{0x11, 0x22, 0x33, 0xFF}), u"\"#FF112233\\\"\""},
        {text(u"a\"b\\c\td\u00E9"), u"\"a\\\"b\\\\c\\td\\u00E9\""},
        {Variant::fromUtf8("\xF0\x9F\x98\x80"), u"\"\\uD83D\\uDE00\""},
        {Variant(vorn::VariantBytes{'h', 'i', 0, 'x'}), u"\"hi\""},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(vorn::toJson(c.value, &ok), String(c.json)) << static_cast<int>(c.value.type());
        EXPECT_TRUE(ok);
    }
}

// Whole doubles beyond 64-bit integers have no integer text of their own:
// they go out in their shortest exact form and read back to the same value.
TEST(VariantJson, WholeDoublesBeyondSixtyFourBitsReadBackExactly) {
    struct Case {
        Variant value;
        const char16_t* json;
    };
    const Case cases[] = {
        {Variant(9223372036854775808.0), u"9223372036854775808"},
        {Variant(-9223372036854775808.0), u"-9223372036854775808"},
        {Variant(12345678901234567890.0), u"12345678901234567168"},
        {Variant(1e20), u"1.0e+20"},
        {Variant(-1.7976931348623157e308), u"-1.7976931348623157e+308"},
        {Variant(3.4028235e38f), u"3.4028235e+38"},
    };
    for (const auto& c : cases) {
        const String json = vorn::toJson(c.value);
        EXPECT_EQ(json, String(c.json)) << vorn::toUtf8(json);
        bool ok = false;
        const Variant read = vorn::fromJson(json, &ok);
        EXPECT_TRUE(ok) << vorn::toUtf8(json);
        if (c.value.type() == VariantType::Float) {
            EXPECT_EQ(read.toFloat(), c.value.toFloat()) << vorn::toUtf8(json);
        } else {
            EXPECT_EQ(read.toDouble(), c.value.toDouble()) << vorn::toUtf8(json);
        }
    }
}

// NUL characters of texts and keys go out escaped and come back.
TEST(VariantJson, NulCharactersRoundTrip) {
    const String withNul(std::u16string(u"a\0b", 3));
    const Variant value(VariantMap{{withNul, Variant(withNul)}});
    const String json = vorn::toJson(value);
    EXPECT_EQ(json, String(u"{\"a\\u0000b\":\"a\\u0000b\"}"));
    bool ok = false;
    const Variant read = vorn::fromJson(json, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(read == value) << vorn::toUtf8(vorn::toJson(read));
}

TEST(VariantJson, ValueWithoutJsonFormFailsAsAWhole) {
    const Variant font(VariantType::Font, std::make_unique<FakeFont>());
    const Variant cases[] = {
        Variant::fromWord(VariantType::Pointer, 1),
        Variant::fromWord(VariantType::Word15, 1),
        font,
        Variant(VariantMap{{String("a"), Variant(1)}, {String("f"), font}}),
        Variant(VariantList{Variant(1), Variant(VariantList{font})}),
    };
    for (const auto& value : cases) {
        bool ok = true;
        EXPECT_EQ(vorn::toJson(value, &ok), String()) << static_cast<int>(value.type());
        EXPECT_FALSE(ok);
    }
}

TEST(VariantJson, ReadsNumbersByTheirText) {
    struct Case {
        const char16_t* json;
        Variant value;
    };
    const Case cases[] = {
        {u"-5", Variant(std::int32_t{-5})},
        {u"-2147483648", Variant(std::int32_t{-2147483647 - 1})},
        {u"-2147483649", Variant(std::int64_t{-2147483649})},
        {u"-3000000000", Variant(std::int64_t{-3000000000})},
        {u"-9223372036854775808", Variant(std::numeric_limits<std::int64_t>::min())},
        {u"-0", Variant(std::int32_t{0})},
        {u"5", Variant(std::uint64_t{5})},
        {u"18446744073709551615", Variant(std::numeric_limits<std::uint64_t>::max())},
        {u"0x1F", Variant(std::uint64_t{31})},
        {u"0x1E", Variant(std::uint64_t{30})},
        {u"-0x10", Variant(std::int32_t{-16})},
        {u"2.5", Variant(2.5)},
        {u"2.", Variant(2.0)},
        {u"1.5e3", Variant(1500.0)},
        {u"2.5E-1", Variant(0.25)},
        // Beyond 64 bits: the nearest double, not a clipped integer.
        {u"18446744073709551616", Variant(18446744073709551616.0)},
        {u"-9223372036854775809", Variant(-9223372036854775809.0)},
        // Every digit counts, however long the text.
        {u"0.00000000000000000000000000000000000000000000000000000000000000000001", Variant(1e-68)},
    };
    for (const auto& c : cases) {
        bool ok = false;
        const Variant read = vorn::fromJson(String(c.json), &ok);
        EXPECT_TRUE(ok) << vorn::toUtf8(String(c.json));
        EXPECT_EQ(read.type(), c.value.type()) << vorn::toUtf8(String(c.json));
        EXPECT_TRUE(read == c.value) << vorn::toUtf8(String(c.json));
    }
}

TEST(VariantJson, RoundTrips) {
    // A 64-bit integer goes out quoted and comes back as its text.
    const Variant wide = vorn::fromJson(vorn::toJson(Variant(std::int64_t{5})));
    EXPECT_EQ(wide.type(), VariantType::String);
    EXPECT_EQ(wide.toString(), String("5"));
    // A whole double comes back as an unsigned integer, a fraction as a double.
    EXPECT_EQ(vorn::fromJson(vorn::toJson(Variant(2.0))).type(), VariantType::UInt64);
    EXPECT_EQ(vorn::fromJson(vorn::toJson(Variant(2.5))).type(), VariantType::Double);
    // Null comes back invalid, which writes as null again.
    const Variant null = vorn::fromJson(String(u"null"));
    EXPECT_EQ(null.type(), VariantType::Invalid);
    EXPECT_EQ(vorn::toJson(null), String(u"null"));

    const Variant tree(VariantMap{
        {String(u"k\u00E9y \"q\""), Variant(VariantList{Variant(std::int32_t{-1}), Variant(1e-7), Variant(false)})},
        {String(u"text"), text(u"line\nbreak \U0001F600 \u0001")},
        {String(u"nested"), Variant(VariantMap{{String(u"t"), Variant(true)}, {String(u"e"), Variant(VariantMap{})}})},
        {String(u""), Variant(VariantList{})},
    });
    bool ok = false;
    const Variant read = vorn::fromJson(vorn::toJson(tree), &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(read == tree) << vorn::toUtf8(vorn::toJson(read));
    EXPECT_EQ(vorn::toJson(read), vorn::toJson(tree));
}

TEST(VariantJson, ReadsStructure) {
    bool ok = false;
    const Variant read = vorn::fromJson(String(u"{ b : [true, false, \"s\", {}], a:1, a:[2], // note\n }"), &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(read.type(), VariantType::Map);
    const VariantMap& map = *read.mapValue();
    ASSERT_EQ(map.size(), 2u);
    // A repeated key overwrites the earlier value.
    EXPECT_TRUE(map.at(String("a")) == Variant(VariantList{Variant(2)}));
    const VariantList& items = *map.at(String("b")).listValue();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].type(), VariantType::Bool);
    EXPECT_FALSE(items[1].toBool());
    EXPECT_EQ(items[2].type(), VariantType::String);
    EXPECT_EQ(items[3].type(), VariantType::Map);
}

TEST(VariantJson, SyntaxErrorKeepsWhatWasRead) {
    const char16_t* const bad[] = {u"", u"   ", u"[1, 01]", u"[1,]", u"{\"a\":1", u"1e5", u"[1] 2"};
    for (const char16_t* json : bad) {
        bool ok = true;
        vorn::fromJson(String(json), &ok);
        EXPECT_FALSE(ok) << vorn::toUtf8(String(json));
    }
    bool ok = true;
    const Variant partial = vorn::fromJson(String(u"[1, 01]"), &ok);
    ASSERT_EQ(partial.type(), VariantType::List);
    EXPECT_EQ(partial.listValue()->size(), 1u);
}

TEST(VariantJson, FromJsonObject) {
    struct Case {
        const char16_t* json;
        bool ok;
        std::size_t entries;
    };
    const Case cases[] = {
        {u"{\"a\":1,\"b\":\"x\"}", true, 2},
        {u"[1, 2]", false, 0},
        {u"5", false, 0},
        {u"", false, 0},
        // The entries before a later syntax error are kept.
        {u"{\"a\":1 x", true, 1},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(vorn::fromJsonObject(String(c.json), &ok).size(), c.entries) << vorn::toUtf8(String(c.json));
        EXPECT_EQ(ok, c.ok) << vorn::toUtf8(String(c.json));
    }
}

}  // namespace
