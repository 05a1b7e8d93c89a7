#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "vorn/base/vorn_stringlist.h"

using namespace vorn;

namespace {

std::vector<String> split(const char16_t* text, std::vector<String> out = {}) {
    const String s(text);
    splitCommaList(s.data(), s.data() + s.length(), out);
    return out;
}

}  // namespace

TEST(SplitCommaList, EveryCommaEndsAPart) {
    struct Case {
        const char16_t* text;
        std::vector<String> parts;
    };
    const Case cases[] = {
        {u"", {}},
        {u"1", {"1"}},
        {u"1,2", {"1", "2"}},
        {u"1,", {"1", ""}},
        {u",", {"", ""}},
        {u",,", {"", "", ""}},
        {u",1", {"", "1"}},
        {u"1,,2", {"1", "", "2"}},
        {u"10, 20 ,-3", {"10", " 20 ", "-3"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.text), c.parts) << String(c.text).size();
    }
}

TEST(SplitCommaList, AppendsWithoutClearing) {
    EXPECT_EQ(split(u"b,c", {String("a")}), (std::vector<String>{"a", "b", "c"}));
    EXPECT_EQ(split(u"", {String("a")}), (std::vector<String>{"a"}));
}

// Against the plain model: the parts joined by commas give the text back, and
// there is one part more than there are commas (none for an empty text).
TEST(SplitCommaList, RandomTextsRoundTrip) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::u16string text(random() % 12, u'x');
        for (char16_t& unit : text) {
            unit = random() % 3 == 0 ? u',' : static_cast<char16_t>(u'a' + random() % 3);
        }
        const std::vector<String> parts = split(text.c_str());
        const std::size_t commas = std::count(text.begin(), text.end(), u',');
        ASSERT_EQ(parts.size(), text.empty() ? 0 : commas + 1);
        String joined;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            joined += i == 0 ? String() : String(",");
            joined += parts[i];
        }
        ASSERT_EQ(joined.str(), text);
    }
}
