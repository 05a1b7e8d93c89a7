#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "vorn/base/vorn_exception.h"
#include "vorn/json/vorn_jsonnumber.h"
#include "vorn/json/vorn_jsonvalue.h"

namespace {

using vorn::JsonNumber;

// The message of the narrow_cast_error a call throws, or "" when it succeeds.
template <class F>
std::string failure(F&& call) {
    try {
        call();
    } catch (const vorn::narrow_cast_error& e) {
        return e.what();
    }
    return {};
}

TEST(JsonNumber, ToDouble) {
    double out = 7;
    JsonNumber(std::int64_t{9007199254740992}).toDouble(out);
    EXPECT_EQ(out, 9007199254740992.0);
    EXPECT_EQ(failure([&] { JsonNumber(std::int64_t{9007199254740993}).toDouble(out); }),
              "double __cdecl vorn::narrow_cast<double,__int64>(__int64) failed");
    EXPECT_EQ(failure([&] { JsonNumber(std::numeric_limits<std::int64_t>::max()).toDouble(out); }),
              "double __cdecl vorn::narrow_cast<double,__int64>(__int64) failed");
    EXPECT_EQ(failure([&] { JsonNumber(std::nan("")).toDouble(out); }),
              "double __cdecl vorn::narrow_cast<double,double>(double) failed");
    EXPECT_EQ(out, 9007199254740992.0);                                   // failures leave the target
    JsonNumber(std::numeric_limits<std::uint64_t>::max()).toDouble(out);  // no check for unsigned
    EXPECT_EQ(out, 18446744073709551616.0);
}

TEST(JsonNumber, ToUInt32) {
    struct Case {
        JsonNumber number;
        const char* failure;  // empty: converts
        std::uint32_t value;
    };
    const char* fromDouble = "unsigned int __cdecl vorn::narrow_cast<unsigned int,double>(double) failed";
    const char* fromSigned = "unsigned int __cdecl vorn::narrow_cast<unsigned int,__int64>(__int64) failed";
    const char* fromUnsigned =
        "unsigned int __cdecl vorn::narrow_cast<unsigned int,unsigned __int64>(unsigned __int64) failed";
    for (const auto& c :
         {Case{JsonNumber(4294967295.0), "", 4294967295u}, Case{JsonNumber(3.0), "", 3},
          Case{JsonNumber(4294967296.0), fromDouble, 0}, Case{JsonNumber(-1.0), fromDouble, 0},
          Case{JsonNumber(2.5), fromDouble, 0}, Case{JsonNumber(1e300), fromDouble, 0},
          Case{JsonNumber(std::nan("")), fromDouble, 0}, Case{JsonNumber(std::int64_t{-1}), fromSigned, 0},
          Case{JsonNumber(std::int64_t{4294967296}), fromSigned, 0},
          Case{JsonNumber(std::int64_t{4294967295}), "", 4294967295u},
          Case{JsonNumber(std::uint64_t{4294967295}), "", 4294967295u},
          Case{JsonNumber(std::uint64_t{4294967296}), fromUnsigned, 0}}) {
        std::uint32_t out = 77;
        EXPECT_EQ(failure([&] { c.number.toUInt32(out); }), c.failure) << c.number.text();
        EXPECT_EQ(out, *c.failure ? 77u : c.value) << c.number.text();
    }
}

TEST(JsonNumber, GetUInt16) {
    const char* fromDouble = "unsigned short __cdecl vorn::narrow_cast<unsigned short,double>(double) failed";
    const char* fromSigned = "unsigned short __cdecl vorn::narrow_cast<unsigned short,__int64>(__int64) failed";
    const char* fromUnsigned =
        "unsigned short __cdecl vorn::narrow_cast<unsigned short,unsigned __int64>(unsigned __int64) failed";
    std::uint16_t out = 0;
    for (const auto& number :
         {JsonNumber(65535.0), JsonNumber(std::int64_t{65535}), JsonNumber(std::uint64_t{65535})}) {
        out = 0;
        number.get(out);
        EXPECT_EQ(out, 65535);
    }
    EXPECT_EQ(failure([&] { JsonNumber(65536.0).get(out); }), fromDouble);
    EXPECT_EQ(failure([&] { JsonNumber(-1.0).get(out); }), fromDouble);
    EXPECT_EQ(failure([&] { JsonNumber(2.5).get(out); }), fromDouble);
    EXPECT_EQ(failure([&] { JsonNumber(std::int64_t{65536}).get(out); }), fromSigned);
    EXPECT_EQ(failure([&] { JsonNumber(std::int64_t{-1}).get(out); }), fromSigned);
    EXPECT_EQ(failure([&] { JsonNumber(std::uint64_t{65536}).get(out); }), fromUnsigned);
    JsonNumber(3.0).get(out);
    EXPECT_EQ(out, 3);
}

TEST(JsonNumber, GetBool) {
    struct Case {
        JsonNumber number;
        const char* failure;  // empty: converts
        bool value;
    };
    const char* fromDouble = "bool __cdecl vorn::narrow_cast<bool,double>(double) failed";
    const char* fromSigned = "bool __cdecl vorn::narrow_cast<bool,__int64>(__int64) failed";
    const char* fromUnsigned = "bool __cdecl vorn::narrow_cast<bool,unsigned __int64>(unsigned __int64) failed";
    const Case cases[] = {
        {JsonNumber(std::int64_t{1}), "", true},
        {JsonNumber(1.0), "", true},
        {JsonNumber(std::uint64_t{1}), "", true},
        {JsonNumber(std::int64_t{0}), "", false},
        {JsonNumber(0.0), "", false},
        {JsonNumber(-0.0), "", false},
        {JsonNumber(std::uint64_t{0}), "", false},
        {JsonNumber(std::int64_t{2}), fromSigned, false},
        {JsonNumber(std::int64_t{-1}), fromSigned, false},
        {JsonNumber(std::numeric_limits<std::int64_t>::min()), fromSigned, false},
        {JsonNumber(std::uint64_t{2}), fromUnsigned, false},
        {JsonNumber(std::numeric_limits<std::uint64_t>::max()), fromUnsigned, false},
        {JsonNumber(0.5), fromDouble, false},
        {JsonNumber(2.0), fromDouble, false},
        {JsonNumber(-1.0), fromDouble, false},
        {JsonNumber(std::nan("")), fromDouble, false},
        {JsonNumber(std::numeric_limits<double>::infinity()), fromDouble, false},
    };
    for (const auto& c : cases) {
        for (const bool before : {false, true}) {
            bool out = before;
            EXPECT_EQ(failure([&] { c.number.get(out); }), c.failure) << c.number.text();
            EXPECT_EQ(out, *c.failure ? before : c.value) << c.number.text();  // kept on failure
        }
    }
}

// A number whose kind tag is none of the three: only a foreign byte image can hold one.
TEST(JsonNumber, UnhandledKindFailsWhateverThePayload) {
    struct Image {
        std::int32_t kind;
        std::int32_t padding;
        std::uint64_t payload;
    };
    static_assert(sizeof(Image) == sizeof(JsonNumber));
    for (const std::int32_t kind : {3, -1, 1000}) {
        for (const std::uint64_t payload : {std::uint64_t{0}, std::uint64_t{1}}) {
            const auto number = std::bit_cast<JsonNumber>(Image{kind, 0, payload});
            bool flag = true;
            std::uint16_t small = 9;
            for (const auto& read : {std::function<void()>([&] { number.get(flag); }),
                                     std::function<void()>([&] { number.get(small); })}) {
                try {
                    read();
                    ADD_FAILURE() << kind;
                } catch (const std::logic_error& e) {
                    EXPECT_STREQ(e.what(), "JsonNumber: Unhandled type");
                }
            }
            EXPECT_TRUE(flag);
            EXPECT_EQ(small, 9);
        }
    }
}

TEST(JsonNumber, NumberOfUInt16InBases) {
    EXPECT_EQ(vorn::String::number(std::uint16_t{0}, 2), vorn::String("0"));
    EXPECT_EQ(vorn::String::number(std::uint16_t{65535}, 16), vorn::String("FFFF"));
    EXPECT_EQ(vorn::String::number(std::uint16_t{8}, 8), vorn::String("10"));
    EXPECT_EQ(vorn::String::number(std::uint16_t{5}, 3), vorn::String("???5"));
}

TEST(JsonValue, ToBool) {
    using vorn::JsonValue;
    bool out = true;
    for (const auto& value : {JsonValue(), JsonValue(JsonValue::Type::Null), JsonValue(JsonValue::Type::Array),
                              JsonValue(JsonValue::Type::Object)}) {
        EXPECT_FALSE(value.toBool(out));
        EXPECT_TRUE(out);
    }
    EXPECT_TRUE(JsonValue(false).toBool(out));
    EXPECT_FALSE(out);
    EXPECT_TRUE(JsonValue(1.0).toBool(out));
    EXPECT_TRUE(out);
    EXPECT_TRUE(JsonValue(std::int64_t{0}).toBool(out));
    EXPECT_FALSE(out);
    EXPECT_EQ(failure([&] { JsonValue(2.0).toBool(out); }),
              "bool __cdecl vorn::narrow_cast<bool,double>(double) failed");
    EXPECT_EQ(failure([&] { JsonValue(std::int64_t{2}).toBool(out); }),
              "bool __cdecl vorn::narrow_cast<bool,__int64>(__int64) failed");
    EXPECT_EQ(failure([&] { JsonValue(std::uint64_t{2}).toBool(out); }),
              "bool __cdecl vorn::narrow_cast<bool,unsigned __int64>(unsigned __int64) failed");
    EXPECT_TRUE(JsonValue(" Yes ").toBool(out));
    EXPECT_TRUE(out);
    EXPECT_FALSE(JsonValue("maybe").toBool(out));
    EXPECT_TRUE(out);
}

TEST(JsonNumber, Text) {
    EXPECT_EQ(JsonNumber(std::int64_t{-42}).text(), "-42");
    EXPECT_EQ(JsonNumber(std::numeric_limits<std::uint64_t>::max()).text(), "18446744073709551615");
    EXPECT_EQ(JsonNumber(2.0).text(), "2");
    EXPECT_EQ(JsonNumber(2.5).text(), "2.500000");
    EXPECT_EQ(JsonNumber(-0.125).text(), "-0.125000");
    EXPECT_EQ(JsonNumber(1e300).text().size(), 301u);  // no fixed buffer cuts it
}

}  // namespace
