#include <gtest/gtest.h>

#include "vorn/base/vorn_string.h"

using namespace vorn;

TEST(KeepWords, CutsAfterTheCountedWords) {
    struct Case {
        const char16_t* text;
        int count;
        const char16_t* kept;
    };
    const Case cases[] = {
        {u"a b c", 2, u"a b"},
        {u"a b", 2, u"a b"},
        {u"a b ", 2, u"a b"},
        {u"a  b", 1, u"a"},
        {u" a", 1, u" a"},
        {u" a b", 1, u" a"},
        {u"   ", 1, u"   "},
        {u"word", 1, u"word"},
        {u"word", 3, u"word"},
        {u"", 1, u""},
        {u"a b c", 0, u"a b c"},
        {u"a b ", 0, u"a b "},
        {u"a b c", -1, u"a b c"},
        {u"a b c", 1, u"a"},
        {u"a b  ", 5, u"a b"},
        {u"ab  cd\tef gh", 2, u"ab  cd\tef"},
        {u"\u00e9t\u00e9 hiver", 1, u"\u00e9t\u00e9"},
    };
    for (const Case& c : cases) {
        String text(c.text);
        text.keepWords(c.count);
        EXPECT_EQ(text, String(c.kept)) << toUtf8(String(c.text)) << " / " << c.count;
    }
}
