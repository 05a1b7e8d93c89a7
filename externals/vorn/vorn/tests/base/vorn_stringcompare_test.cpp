#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "vorn/base/vorn_stringcompare.h"

using vorn::String;

TEST(StringCompare, NoCaseTable) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int sign;
    };
    for (const Case& c : {Case{u"abc", u"ABC", 0}, Case{u"alpha", u"Beta", -1}, Case{u"gamma", u"Beta", 1},
                          Case{u"ab", u"abc", -1}, Case{u"", u"", 0}, Case{u"\u00C9t\u00E9", u"\u00E9T\u00C9", 0},
                          Case{u"\u0416", u"\u0436", 0}, Case{u"\u03A3", u"\u03C3", 0}, Case{u"a", u"_", 1}}) {
        const int result = vorn::compareNoCase(String(c.a), String(c.b));
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << vorn::toUtf8(String(c.a)) << " / " << vorn::toUtf8(String(c.b));
    }
}

// Names ordered case-sensitively put capitals first and a prefix before the
// longer name; ordered without case, letters of either case interleave.
TEST(StringCompare, NameOrders) {
    std::vector<String> names{"b", "B", "a", "ab"};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<String>{"B", "a", "ab", "b"}));
    std::sort(names.begin(), names.end(), vorn::LessNoCase());
    EXPECT_EQ(names.front(), String("a"));
    EXPECT_EQ(names[1], String("ab"));
}

// The case-sensitive order is by UTF-16 code unit, not by code point: a
// character beyond the basic plane (a surrogate pair) sorts before U+E000.
TEST(StringCompare, CaseSensitiveOrderIsByCodeUnit) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
    };
    for (const Case& c : {Case{u"Z", u"a"}, Case{u"z", u"\u00E4"}, Case{u"\U00010000", u"\uE000"},
                          Case{u"\uE000", u"\uFFFF"}, Case{u"", u"\u0001"}, Case{u"name", u"name2"}}) {
        EXPECT_LT(String(c.a), String(c.b)) << vorn::toUtf8(String(c.a)) << " / " << vorn::toUtf8(String(c.b));
        EXPECT_FALSE(String(c.b) < String(c.a));
    }
}
