#include "vorn/gui/wx/menus/vorn_gui_wx_combomatching.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn::gui::wx {
namespace {

ComboEntries entriesOf(const std::vector<String>& texts) {
    return {static_cast<int>(texts.size()), [texts](int i) { return texts[static_cast<std::size_t>(i)]; }};
}

TEST(ComboMatching, TheClosestEntryWinsAfterCuttingToTheTypedWords) {
    struct Case {
        std::vector<String> entries;
        String typed;
        int expected;
    };
    const Case cases[] = {
        // Cut to two words, "Alpha Beta" is 3 away and beats "Alpine" (4).
        {{u"Alpine", u"Alpha Beta Gamma"}, u"Alpha B", 1},
        {{u"Alpha", u"Beta"}, u"b", 1},
        {{u"Alpha", u"Beta"}, u"Alpha", 0},
        // Case matters: "alpha" is one edit from "Alpha", two from "alpine".
        {{u"alpine", u"Alpha"}, u"alpha", 1},
        // Ties go to the earliest entry.
        {{u"ab", u"ac", u"ad"}, u"a", 0},
        // A trailing word without a blank after it counts.
        {{u"One Two", u"One Three"}, u"One Thre", 1},
        // Blanks around the typed words do not add words.
        {{u"Red", u"Red Green"}, u"  Red  ", 0},
        {{}, u"anything", -1},
        {{u"x"}, u"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(closestEntry(entriesOf(c.entries), c.typed), c.expected) << toUtf8(c.typed);
    }
}

TEST(ComboMatching, FirstCharacterSearchWrapsAndFallsBackToTheClosest) {
    const std::vector<String> texts{u"Alpha", u"Beta", u"Avocado", u"Cherry"};
    struct Case {
        char16_t first;
        int current;
        int expected;
    };
    const Case cases[] = {
        {u'A', -1, 0},
        {u'A', 0, 2},
        // From the last match it wraps round to the first.
        {u'A', 2, 0},
        {u'A', 3, 0},
        {u'C', 3, 3},
        // No entry starts with a lower-case b: the fuzzy match picks Beta.
        {u'b', -1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entryByFirstChar(entriesOf(texts), c.first, c.current), c.expected)
            << static_cast<int>(c.first) << " after " << c.current;
    }
    EXPECT_EQ(entryByFirstChar(entriesOf({}), u'A', -1), -1);
}

TEST(ComboMatching, WheelStepsGatherPartialTurns) {
    struct Case {
        std::vector<int> rotations;
        int delta;
        std::vector<int> steps;
        int remainder;
    };
    const Case cases[] = {
        {{60, 60}, 120, {0, -1}, 0},
        {{40, 40, 40}, 120, {0, 0, -1}, 0},
        {{-120}, 120, {1}, 0},
        {{360}, 120, {-3}, 0},
        {{150, -20}, 120, {-1, 0}, 10},
        {{-130}, 120, {1}, -10},
        // A broken delta never steps.
        {{120}, 0, {0}, 120},
    };
    for (const Case& c : cases) {
        int accumulator = 0;
        for (std::size_t i = 0; i < c.rotations.size(); ++i) {
            EXPECT_EQ(wheelSteps(accumulator, c.rotations[i], c.delta), c.steps[i]) << "event " << i;
        }
        EXPECT_EQ(accumulator, c.remainder);
    }
}

}  // namespace
}  // namespace vorn::gui::wx
