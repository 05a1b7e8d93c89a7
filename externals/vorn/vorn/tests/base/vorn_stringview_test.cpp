#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "vorn/base/vorn_stringview.h"

namespace {
vorn::NarrowStringView view(const char* text) {
    return {text, text + std::strlen(text)};
}
}  // namespace

TEST(NarrowStringView, ToInt64) {
    struct Case {
        const char* text;
        int base;
        std::int64_t value;
        bool ok;
    };
    const Case cases[] = {
        {"42", 0, 42, true},   {"  -17,rest", 0, -17, true},
        {"0x1F", 0, 31, true}, {"1F", 16, 31, true},
        {"010", 0, 10, true},  {"0X10", 0, 0, true},
        {"", 0, 0, false},     {"abc", 10, 0, false},
        {"-", 0, 0, false},    {"99999999999999999999", 10, std::numeric_limits<std::int64_t>::max(), true},
    };
    for (const Case& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(view(c.text).toInt64(c.base, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // The view ends before the terminating digits of the whole text.
    const char* text = "12345";
    EXPECT_EQ(vorn::NarrowStringView(text, text + 2).toInt64(10), 12);
    // Long runs of leading zeros are read whole.
    EXPECT_EQ(view("00000000000000000000000000000000000000000000000000000000000000000007").toInt64(10), 7);
}

TEST(NarrowStringView, ToStringMasksUnprintableBytes) {
    EXPECT_EQ(view("ok 1~").toString(), vorn::String("ok 1~"));
    EXPECT_EQ(view("a\tb\x7f\xe4\x01").toString(), vorn::String("a?b???"));
    EXPECT_TRUE(vorn::NarrowStringView().toString().isEmpty());
}
