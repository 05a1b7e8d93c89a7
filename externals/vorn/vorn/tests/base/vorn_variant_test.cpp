#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_variant.h"

namespace {

using vorn::CanId;
using vorn::Colour;
using vorn::String;
using vorn::Variant;
using vorn::VariantBytes;
using vorn::VariantList;
using vorn::VariantMap;
using vorn::VariantType;

Variant bytes(std::initializer_list<std::uint8_t> b) {
    return Variant(VariantBytes(b));
}
Variant text(const char* t) {
    return Variant(String(t));
}

// A stand-in for a toolkit font: equal when the face names are.
struct FakeFont : vorn::VariantObject {
    explicit FakeFont(String face) : face(std::move(face)) {}
    std::unique_ptr<VariantObject> clone() const override { return std::make_unique<FakeFont>(face); }
    bool equals(const VariantObject& other) const override {
        auto* font = dynamic_cast<const FakeFont*>(&other);
        return font != nullptr && font->face == face;
    }
    String face;
};
Variant font(const char* face) {
    return Variant(VariantType::Font, std::make_unique<FakeFont>(String(face)));
}

TEST(Variant, KindsAndLayout) {
    EXPECT_EQ(Variant().type(), VariantType::Invalid);
    EXPECT_EQ(Variant::null().type(), VariantType::Null);
    EXPECT_EQ(Variant(true).type(), VariantType::Bool);
    EXPECT_EQ(Variant(std::int32_t{-1}).type(), VariantType::Int32);
    EXPECT_EQ(Variant(std::uint32_t{1}).type(), VariantType::UInt32);
    EXPECT_EQ(Variant(std::int64_t{1}).type(), VariantType::Int64);
    EXPECT_EQ(Variant(std::uint64_t{1}).type(), VariantType::UInt64);
    EXPECT_EQ(Variant(1.0).type(), VariantType::Double);
    EXPECT_EQ(Variant(1.0f).type(), VariantType::Float);
    EXPECT_EQ(Variant("x").type(), VariantType::String);
    EXPECT_EQ(Variant(CanId{5}).type(), VariantType::CanId);
    EXPECT_EQ(static_cast<int>(VariantType::CanId), 25);
    EXPECT_EQ(static_cast<int>(VariantType::Map), 23);
}

struct TextCase {
    Variant value;
    const char16_t* text;
    bool ok;
};

TEST(Variant, ToStringTable) {
    const TextCase cases[] = {
        {Variant(), u"", false},
        {Variant::null(), u"", false},
        {Variant(true), u"1", true},
        {Variant(std::int32_t{-42}), u"-42", true},
        {Variant(std::uint32_t{4000000000u}), u"4000000000", true},
        {Variant(std::int64_t{-9000000000}), u"-9000000000", true},
        {Variant(std::uint64_t{18446744073709551615u}), u"18446744073709551615", true},
        {Variant(3.0), u"3", true},
        {Variant(2.5), u"2.5", true},
        {Variant(-0.0), u"0", true},
        {Variant(1e20f), u"1e+20", true},
        {Variant(0.1234567), u"0.123457", true},
        {Variant::fromWord(VariantType::Pointer, 0xABCDEF), u"ABCDEF", true},
        {Variant(Colour{0x11, 0x22, 0x33, 0xFF}), u"#FF112233\"", true},
        {Variant(Colour{0, 0, 1, 0}), u"#00000001\"", true},
        {text("hello"), u"hello", true},
        {Variant::fromUtf8("gr\xC3\xBC\xC3\x9F"), u"gr\u00FC\u00DF", true},
        {bytes({0x41, 0x00, 0x42}), u"A", true},
        {bytes({}), u"", true},
        {Variant(CanId{0x1ab}), u"0x1AB", true},
        {font("Arial"), u"", false},
        {Variant(VariantMap{{String("b"), Variant(VariantList{text("x")})}, {String("a"), Variant(1)}}),
         u"{\"a\":1,\"b\":[\"x\"]}", true},
        {Variant(VariantList{}), u"[]", true},
        {Variant(VariantList{Variant(1), font("Arial")}), u"", false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(c.value.toString(&ok), String(c.text)) << static_cast<int>(c.value.type());
        EXPECT_EQ(ok, c.ok) << static_cast<int>(c.value.type());
    }
}

TEST(Variant, ToBool) {
    struct Case {
        Variant value;
        bool result;
        bool ok;
    };
    const Case cases[] = {
        {Variant(false), false, true},
        {Variant(std::int32_t{2}), true, true},
        {Variant(std::uint64_t{0}), false, true},
        {Variant(std::nan("")), true, true},
        {Variant(0.0f), false, true},
        {text(" Yes "), true, true},
        {Variant::fromUtf8("n"), false, true},
        {bytes({'1', 0, '0'}), true, true},
        {text("maybe"), false, false},
        {Variant(Colour{1, 2, 3, 4}), false, false},
        {Variant(), false, false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(c.value.toBool(&ok), c.result);
        EXPECT_EQ(ok, c.ok);
    }
    EXPECT_THROW(text("maybe").toBool(), vorn::BadStringConversion);
}

TEST(Variant, ColourRoundTrip) {
    const Colour c{0x11, 0x22, 0x33, 0xFF};
    const Variant v(c);
    EXPECT_EQ(v.toUInt(), 0xFF112233u);
    EXPECT_EQ(Variant(v.toString()).toColour(), c);
    EXPECT_EQ(text("112233").toColour(), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(text("#zz").toColour(), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(Variant(std::uint32_t{0x80010203}).toColour(), (Colour{1, 2, 3, 0x80}));
    EXPECT_EQ(bytes({'x'}).toColour(), (Colour{0, 0, 0, 0}));  // never throws
}

TEST(Variant, ToCanId) {
    EXPECT_EQ(Variant(CanId{0x123}).toCanId().value, 0x123u);
    EXPECT_EQ(Variant(std::uint32_t{7}).toCanId().value, 7u);
    EXPECT_EQ(Variant(12.9).toCanId().value, 12u);
    EXPECT_EQ(text("0x10").toCanId().value, 16u);
    EXPECT_EQ(text("junk").toCanId().value, 0u);
}

TEST(Variant, ToBytes) {
    struct Case {
        Variant value;
        VariantBytes image;
        bool ok;
    };
    const Case cases[] = {
        {bytes({0x41, 0x00, 0x42}), {0x41, 0x00, 0x42}, true},
        {text("\xE9"), {0xC3, 0xA9, 0}, true},
        {Variant::fromUtf8("ab"), {'a', 'b', 0}, true},
        {Variant(true), {'1', 0}, true},
        {Variant(std::int32_t{-5}), {'-', '5', 0}, true},
        {Variant(2.5), {'2', '.', '5', 0}, true},
        {Variant::fromWord(VariantType::Word15, 255), {'F', 'F', 0}, true},
        {Variant(CanId{1}), {'0', 'x', '1', 0}, true},
        {Variant(VariantList{Variant(1)}), {'[', '1', ']', 0}, true},
        {Variant(VariantList{font("a")}), {9}, false},
        {Variant(), {9}, false},
        {Variant::null(), {9}, false},
    };
    for (const auto& c : cases) {
        VariantBytes out{9};
        EXPECT_EQ(c.value.toBytes(out), c.ok);
        EXPECT_EQ(out, c.image);
    }
}

TEST(Variant, CopiesAreDeepAndSelfAssignmentKeeps) {
    Variant inner(VariantMap{{String("k"), Variant(1)}});
    Variant outer(VariantList{inner, text("x")});
    Variant copy(outer);
    (*(*copy.listValue())[0].mapValue())[String("k")] = Variant(2);
    EXPECT_EQ((*outer.listValue())[0], inner);
    EXPECT_FALSE(copy == outer);

    Variant& self = outer;
    outer = self;
    EXPECT_EQ(outer.listValue()->size(), 2u);
    outer = text("now text");
    EXPECT_EQ(outer.toString(), String("now text"));
    outer.setNull();
    EXPECT_TRUE(outer.isNull());
}

// The numeric converters over every kind.
TEST(Variant, IntegerConversionTable) {
    struct Case {
        Variant value;
        std::int32_t i;
        std::uint32_t u;
        std::int64_t i64;
        std::uint64_t u64;
    };
    const Case cases[] = {
        {Variant(true), 1, 1, 1, 1},
        {Variant(std::int32_t{-2}), -2, 0xFFFFFFFEu, -2, 0xFFFFFFFFFFFFFFFEu},
        {Variant(std::uint32_t{0xFFFFFFFFu}), -1, 0xFFFFFFFFu, 0xFFFFFFFF, 0xFFFFFFFF},
        {Variant(Colour{0, 0, 1, 0}), 1, 1, 1, 1},
        {Variant(std::int64_t{0x100000005}), 5, 5, 0x100000005, 0x100000005},
        {Variant(3.9), 3, 3, 3, 3},
        {Variant(-3.9), -3, 0xFFFFFFFDu, -3, 0xFFFFFFFFFFFFFFFDu},
        {Variant(1e10), INT32_MIN, 0x540BE400u, 10000000000, 10000000000},
        {Variant(1.8e19), INT32_MIN, 0, INT64_MIN, 18000000000000000000u},
        {text("0x10"), 16, 16, 16, 16},
        {Variant::fromUtf8("$ff"), 255, 255, 255, 255},
        {bytes({'0', 'b', '1', '0', '1'}), 5, 5, 5, 5},
        {bytes({'0', 'b', '1', '0', '1', ' '}), 5, 5, 5, 5},
        {bytes({'1', '2', 'a', 'b', 'c'}), 12, 12, 12, 12},
        {bytes({'F', 'F', 'h'}), 255, 255, 255, 255},
        {bytes({'0', 'x', 'F', 'F'}), 255, 255, 255, 255},
        {bytes({'$', 'F', 'F'}), 255, 255, 255, 255},
        {bytes({}), 0, 0, 0, 0},
        {Variant(VariantMap{}), 0, 0, 0, 0},
        {Variant(), 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.value.type()) << " "
                                        << vorn::toUtf8(c.value.toString()));
        EXPECT_EQ(c.value.toInt(), c.i);
        EXPECT_EQ(c.value.toUInt(), c.u);
        EXPECT_EQ(c.value.toInt64(), c.i64);
        EXPECT_EQ(c.value.toUInt64(), c.u64);
    }
}

TEST(Variant, FloatingConversions) {
    EXPECT_EQ(Variant(std::uint64_t{18446744073709551615u}).toDouble(), 18446744073709551615.0);
    EXPECT_EQ(Variant(std::int32_t{-7}).toFloat(), -7.0f);
    EXPECT_EQ(text("2.5e1").toDouble(), 25.0);
    EXPECT_EQ(bytes({'1', '.', '5', 0, '9'}).toFloat(), 1.5f);
    EXPECT_THROW(text("x").toFloat(), vorn::BadStringConversion);
}

TEST(Variant, ConversionFlags) {
    bool ok = true;
    EXPECT_EQ(bytes({'0', 'b', '1', '0', '2'}).toUInt(&ok), 4u);
    EXPECT_FALSE(ok);
    EXPECT_THROW(bytes({'0', 'b', '1', '0', '2'}).toUInt(), vorn::BadStringConversion);

    ok = true;
    EXPECT_EQ(bytes({'a', 'b', 'c'}).toUInt(&ok), 0u);
    EXPECT_FALSE(ok);
    try {
        bytes({' ', '5'}).toInt();
        ADD_FAILURE() << "no exception";
    } catch (const vorn::BadStringConversion& e) {
        EXPECT_EQ(e.message(), String("Unknown base (0) for conversion of \"\""));
    }

    for (bool start : {true, false}) {
        ok = start;
        EXPECT_EQ(bytes({}).toUInt(&ok), 0u);  // empty text: flag untouched
        EXPECT_EQ(ok, start);
        EXPECT_EQ(Variant(VariantList{}).toDouble(&ok), 0.0);  // containers: flag untouched
        EXPECT_EQ(ok, start);
    }
    ok = true;
    Variant::fromWord(VariantType::Pointer, 5).toUInt(&ok);
    EXPECT_FALSE(ok);
    ok = false;
    Variant(std::int32_t{3}).toDouble(&ok);
    EXPECT_TRUE(ok);
}

// Equality between kinds: true pairs, then false pairs.
TEST(Variant, EqualityTable) {
    const std::pair<Variant, Variant> equal[] = {
        {Variant::null(), Variant::null()},
        {Variant(std::int32_t{7}), Variant(7.0)},
        {Variant(std::uint32_t{7}), text("7")},
        {Variant(true), Variant(std::uint64_t{1})},
        {Variant(1.5f), Variant(1.5)},
        {text("abc"), Variant::fromUtf8("abc")},
        {Variant(Colour{1, 2, 3, 4}), Variant(Colour{1, 2, 3, 4})},
        {Variant(Colour{0xFF, 0, 0, 0xFF}), text("#FFFF0000\"")},
        {Variant::fromWord(VariantType::Pointer, 9), Variant::fromWord(VariantType::Pointer, 9)},
        {bytes({1, 2}), bytes({1, 2})},
        {font("Arial"), font("Arial")},
        {Variant(VariantList{Variant(1), text("a")}), Variant(VariantList{Variant(1.0), text("a")})},
        {Variant(VariantMap{{String("k"), Variant(1)}}), Variant(VariantMap{{String("k"), text("1")}})},
        {Variant(CanId{5}), Variant(CanId{5})},
        {Variant(CanId{16}), text("0x10")},
        {Variant(VariantMap{{String("k"), Variant(std::int64_t{1})}}), text("{\"k\":\"1\"}")},
    };
    for (const auto& [a, b] : equal) {
        EXPECT_TRUE(a == b) << vorn::toUtf8(a.toString()) << " / " << vorn::toUtf8(b.toString());
    }
    const std::pair<Variant, Variant> unequal[] = {
        {Variant(), Variant()},
        {Variant::null(), Variant()},
        {Variant(), Variant::null()},
        {text("x"), Variant::null()},
        {Variant(std::nan("")), Variant(std::nan(""))},
        {text("abc"), text("abd")},
        {Variant(Colour{1, 2, 3, 4}), Variant(Colour{1, 2, 3, 5})},
        {bytes({1, 2}), bytes({1, 2, 3})},
        {bytes({'5', 0}), text("5")},
        {font("Arial"), font("Courier")},
        {font("Arial"), text("Arial")},
        {Variant(VariantType::Bitmap, std::make_unique<FakeFont>(String("b"))),
         Variant(VariantType::Bitmap, std::make_unique<FakeFont>(String("b")))},
        {Variant(VariantList{Variant(1)}), Variant(VariantList{Variant(1), Variant(2)})},
        {Variant(VariantMap{{String("k"), Variant(1)}}), Variant(VariantMap{{String("j"), Variant(1)}})},
        {Variant::fromWord(VariantType::Pointer, 10), Variant(std::uint32_t{10})},  // "A" against "10"
    };
    for (const auto& [a, b] : unequal) {
        EXPECT_FALSE(a == b) << vorn::toUtf8(a.toString()) << " / " << vorn::toUtf8(b.toString());
    }
}

TEST(Variant, OrderTable) {
    struct Case {
        Variant a;
        Variant b;
        int order;
    };
    const Case cases[] = {
        {Variant(1), Variant(2.5), -1},
        {Variant(std::nan("")), Variant(1.0), 1},
        {Variant(std::int32_t{-1}), Variant(std::int32_t{5}), -1},
        {Variant(std::int32_t{-1}), Variant(std::uint64_t{5}), -1},
        {Variant(std::uint64_t{0xFFFFFFFFFFFFFFFFu}), Variant(std::int64_t{-1}), 1},
        {Variant(std::int64_t{-5}), Variant(std::int64_t{-3}), -1},
        {Variant(true), Variant(std::uint32_t{1}), 0},
        {text("ab"), Variant::fromUtf8("abc"), -1},
        {text("b"), text("a"), 1},
        {text("B"), text("a"), -1},
        {Variant(Colour{2, 0, 0, 0}), Variant(Colour{1, 0, 0, 0xFF}), 1},
        {Variant(Colour{0, 0, 1, 0}), Variant(Colour{0xFF, 0xFF, 0, 0}), 1},
        {Variant::fromWord(VariantType::Pointer, 1), Variant::fromWord(VariantType::Pointer, 2), -1},
        {Variant(), Variant(), 0},
        {Variant(), Variant(1), -1},
        {Variant(1), Variant(), 1},
        {bytes({1, 2}), bytes({1, 2, 0}), -1},
        {bytes({2}), bytes({1, 9}), 1},
        {bytes({1, 2}), bytes({1, 2}), 0},
        {Variant(VariantList{Variant(1), Variant(2)}), Variant(VariantList{Variant(1), Variant(3)}), -1},
        {Variant(VariantList{Variant(1), Variant(2)}), Variant(VariantList{Variant(1), Variant(2), Variant(0)}), -1},
        {Variant(VariantList{Variant(1), Variant(2)}), Variant(VariantList{Variant(1), Variant(2)}), 0},
        {Variant(VariantList{Variant(1), Variant(2), Variant(0)}), Variant(VariantList{Variant(1), Variant(2)}), 1},
        {Variant(VariantMap{{String("a"), Variant(1)}}), Variant(VariantMap{{String("b"), Variant(0)}}), -1},
        {Variant(VariantMap{{String("a"), Variant(2)}}), Variant(VariantMap{{String("a"), Variant(1)}}), 1},
        {Variant(CanId{0x10}), Variant(CanId{0x9}), 1},
        {Variant(std::int32_t{10}), text("9"), -1},
        {Variant(1), Variant(1.0), 0},
        {Variant(Colour{1, 2, 3, 0}), Variant(Colour{1, 2, 3, 0xFF}), 0},
        {Variant(), text(""), -1},
        // A map against another kind orders by its JSON text.
        {Variant(VariantMap{{String("a"), Variant(1)}}), text("{\"a\":1}"), 0},
        {Variant(VariantList{Variant(1)}), text("[2]"), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Variant::compare(c.a, c.b), c.order)
            << vorn::toUtf8(c.a.toString()) << " / " << vorn::toUtf8(c.b.toString());
    }
    EXPECT_TRUE(Variant::lessThan(Variant(1), Variant(2)));
}

TEST(Variant, OrderFailures) {
    const std::pair<Variant, Variant> cases[] = {
        {font("a"), font("a")},
        {Variant(1), font("a")},
        {bytes({1}), Variant(1)},
        {Variant::null(), Variant(1)},
        {Variant(VariantList{font("a")}), text("[]")},
    };
    for (const auto& [a, b] : cases) {
        EXPECT_THROW(Variant::compare(a, b), vorn::ComparisonException);
    }
}

}  // namespace
