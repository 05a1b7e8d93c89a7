#include "designer/setup/channelfilterchoices.h"

#include "vorn/base/vorn_tr.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestal {

namespace {

vorn::String german(const vorn::String& text, void*) {
    return text == vorn::String("Rising Edge") ? vorn::String("Steigende Flanke") : text;
}

}  // namespace

TEST(ChannelFilterChoices, ComparatorsListSortedAndUnknownsGiveLess) {
    const auto& table = vorn::EnumNameTable<EID_cid_enum>::instance();
    std::vector<vorn::String> choices;
    for (const auto& [name, value] : table.byName()) {
        choices.push_back(name);
    }
    EXPECT_EQ(choices, (std::vector<vorn::String>{"<", "<=", "<>", "=", ">", ">="}));
    EXPECT_EQ(table.nameOf(EID_cid_enum::NotEqual), vorn::String("<>"));
    EXPECT_EQ(table.nameOf(static_cast<EID_cid_enum>(7)), vorn::String());
    EID_cid_enum value = EID_cid_enum::Equal;
    EXPECT_FALSE(table.valueOf("", value));
    EXPECT_EQ(value, EID_cid_enum::Less);
    EXPECT_TRUE(table.valueOf(">=", value));
    EXPECT_EQ(value, EID_cid_enum::GreaterOrEqual);
}

// The only test of this program that uses the reset trigger's table, so that
// the table is filled here, under the translation installed first.
TEST(ChannelFilterChoices, ResetTriggerNamesAreThoseOfTheLanguageAtFirstUse) {
    vorn::setTranslationHook(&german, nullptr);
    const auto& table = vorn::EnumNameTable<FilterResetTrigger>::instance();
    vorn::setTranslationHook(nullptr, nullptr);
    EXPECT_EQ(table.nameOf(FilterResetTrigger::RisingEdge), vorn::String("Steigende Flanke"));
    EXPECT_EQ(table.nameOf(FilterResetTrigger::AnyEdge), vorn::String("Any Edge"));
    struct Case {
        const char* name;
        FilterResetTrigger value;
        bool found;
    };
    for (const Case& c :
         {Case{"steigende flanke", FilterResetTrigger::RisingEdge, true},
          Case{"Rising Edge", FilterResetTrigger::RisingEdge, false},
          Case{"falling edge", FilterResetTrigger::FallingEdge, true},
          Case{"LEVEL: off", FilterResetTrigger::LevelOff, true}, Case{"Level: ON", FilterResetTrigger::LevelOn, true},
          Case{"Any", FilterResetTrigger::RisingEdge, false}}) {
        FilterResetTrigger value = FilterResetTrigger::AnyEdge;
        EXPECT_EQ(table.valueOf(c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

}  // namespace kestal
