#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vorn/base/vorn_charclass.h"
#include "vorn/base/vorn_versionlabel.h"

using vorn::VersionLabel;

TEST(VersionLabel, ParseTable) {
    struct Case {
        const char* text;
        bool valid;
        int major;
        int minor;
        char separator;
    };
    for (const Case& c : {
             Case{"15x26", true, 15, 26, 'x'},
             Case{"01V00", true, 1, 0, 'V'},
             Case{"rev1.2", true, 1, 2, '.'},
             Case{"QV52.15z17", false, -1, -1, '.'},  // a whole file name is no label
             Case{"15x", false, -1, -1, 'x'},         // nothing after the separator
             Case{"15r26b", false, -1, -1, 'r'},      // characters after the minor digits
             Case{"abc", false, -1, -1, 0},
             Case{"", false, -1, -1, 0},
             Case{"1526", false, -1, -1, 0},  // no separator at all
             Case{"99999999999x1", true, 2147483647, 1, 'x'},
         }) {
        const VersionLabel label(c.text);
        EXPECT_EQ(label.isValid(), c.valid) << c.text;
        EXPECT_EQ(label.major(), c.major) << c.text;
        EXPECT_EQ(label.minor(), c.minor) << c.text;
        EXPECT_EQ(label.separator(), c.separator) << c.text;
        EXPECT_EQ(label.text(), c.valid ? std::string(c.text) : std::string()) << c.text;
    }
}

// A label read again forgets what it held.
TEST(VersionLabel, ParseAgainStartsAfresh) {
    VersionLabel label("15x26");
    EXPECT_TRUE(label.parse("3.4"));
    EXPECT_EQ(label.minor(), 4);
    EXPECT_EQ(label.separator(), '.');
    EXPECT_FALSE(label.parse("7"));
    EXPECT_EQ(label.separator(), 0);
    EXPECT_EQ(label.text(), "");
}

TEST(VersionLabel, DefaultIsEmptyWithZeroNumbers) {
    const VersionLabel label;
    EXPECT_TRUE(label.isValid());
    EXPECT_EQ(label.major(), 0);
    EXPECT_EQ(label.separator(), 0);
    EXPECT_TRUE(label.text().empty());
}

TEST(VersionLabel, Comparisons) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
        bool greater;
        bool equal;
    };
    for (const Case& c : {
             Case{"15x26", "15x27", true, false, false},
             Case{"14x99", "15x26", true, false, false},
             Case{"15-26", "15x26", true, false, true},  // numbers equal: the separator orders
             Case{"abc", "01V00", true, false, false},   // invalid before valid
             Case{"01V00", "abc", false, true, false},   // numbers alone for greater: 1 > -1
             Case{"abc", "abd", false, false, true},     // two invalid labels: both texts emptied
             Case{"15x26", "15x26", false, false, true},
         }) {
        const VersionLabel a(c.a);
        const VersionLabel b(c.b);
        EXPECT_EQ(a < b, c.less) << c.a << " < " << c.b;
        EXPECT_EQ(a > b, c.greater) << c.a << " > " << c.b;
        EXPECT_EQ(a == b, c.equal) << c.a << " == " << c.b;
    }
}

// Separators compare as signed characters: a byte above 0x7F orders first.
TEST(VersionLabel, SeparatorsCompareSigned) {
    EXPECT_LT(VersionLabel("1\xE9"
                           "2"),
              VersionLabel("1.2"));
}

TEST(VersionLabel, FirmwareFilesSortNewestFirst) {
    std::vector<VersionLabel> files;
    for (const char* text : {"15z17", "01z04", "no version", "15x26", "1x5", "15.27"}) {
        files.emplace_back(text);
    }
    std::sort(files.begin(), files.end(), vorn::newerFirmwareFirst);
    std::vector<int> majors;
    std::vector<int> minors;
    for (const VersionLabel& file : files) {
        majors.push_back(file.major());
        minors.push_back(file.minor());
    }
    EXPECT_EQ(majors, (std::vector<int>{15, 15, 15, 1, 1, -1}));
    EXPECT_EQ(minors, (std::vector<int>{27, 26, 17, 5, 4, -1}));
}

TEST(VersionLabel, FirmwareRuleTable) {
    struct Case {
        const char* a;
        const char* b;
        bool aFirst;
        bool bFirst;
    };
    for (const Case& c : {
             Case{"15x26", "15.26", true, false},  // release separator first at equal numbers
             Case{"15X26", "15-26", true, false}, Case{"15x26", "15X26", false, false},
             Case{"15r26", "15.26", false, false},  // no release separator on either: equivalent
             Case{"01z04", "1x5", false, true}, Case{"1526", "nothing", false, false},  // neither has a separator
             Case{"15x", "1526", true, false},  // an unreadable label with a separator still precedes one without
         }) {
        const VersionLabel a(c.a);
        const VersionLabel b(c.b);
        EXPECT_EQ(vorn::newerFirmwareFirst(a, b), c.aFirst) << c.a << " / " << c.b;
        EXPECT_EQ(vorn::newerFirmwareFirst(b, a), c.bFirst) << c.b << " / " << c.a;
    }
}

TEST(CharClass, Table) {
    struct Case {
        char16_t c;
        bool space;
        bool digit;
        bool punct;
        bool print;
        bool alpha;
    };
    for (const Case& c : {
             Case{u' ', true, false, false, true, false},
             Case{u'\t', true, false, false, false, false},
             Case{u'\n', true, false, false, false, false},
             Case{u'7', false, true, false, true, false},
             Case{u'.', false, false, true, true, false},
             Case{u'\u00BF', false, false, true, true, false},
             Case{u'a', false, false, false, true, true},
             Case{u'\u00E9', false, false, false, true, true},
             Case{u'\u0416', false, false, false, true, true},
         }) {
        const int code = c.c;
        EXPECT_EQ(vorn::isSpace(c.c), c.space) << code;
        EXPECT_EQ(vorn::isDigit(c.c), c.digit) << code;
        EXPECT_EQ(vorn::isPunct(c.c), c.punct) << code;
        EXPECT_EQ(vorn::isPrint(c.c), c.print) << code;
        EXPECT_EQ(vorn::isAlpha(c.c), c.alpha) << code;
        EXPECT_EQ(vorn::isZeroWidthSpace(c.c), c.c == u'\u200B') << code;
    }
    for (const char16_t space : {u'\u200B', u'\u00A0', u'\u2003', u'\u3000'}) {
        EXPECT_TRUE(vorn::isSpace(space)) << int{space};
    }
    EXPECT_TRUE(vorn::isZeroWidthSpace(u'\u200B'));
    EXPECT_EQ(vorn::digitValue(u'7'), 7);
}
