#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "vorn/base/vorn_docklayoutenums.h"

namespace {

// The names are what workspace files hold.
TEST(DockLayoutEnums, NamesOfTheWorkspaceFiles) {
    using Entries = std::vector<std::pair<vorn::String, std::int32_t>>;
    EXPECT_EQ(vorn::EnumNameTable<vorn::DockedWindowState>::instance().entries(),
              (Entries{{"Docked", 0}, {"Dragging", 1}, {"Floating", 2}, {"Hidden", 3}, {"AutoHide", 4}}));
    EXPECT_EQ(vorn::EnumNameTable<vorn::DockSplitOrientation>::instance().entries(),
              (Entries{{"None", 0}, {"Vertical", 1}, {"Horizontal", 2}}));
    EXPECT_EQ(vorn::EnumNameTable<vorn::DockedWindowAttributes>::instance().entries(),
              (std::vector<std::pair<vorn::String, std::uint32_t>>{{"DockedWindowAttributesNone", 0},
                                                                   {"DockedWindowNonDestructiveClose", 1}}));
}

TEST(DockLayoutEnums, NamesReadInAnyCaseAndUnknownOnesGiveTheDefault) {
    const auto& split = vorn::EnumNameTable<vorn::DockSplitOrientation>::instance();
    struct Case {
        const char* name;
        vorn::DockSplitOrientation value;
        bool found;
    };
    for (const Case& c : {Case{"horizontal", vorn::DockSplitOrientation::Horizontal, true},
                          Case{"VERTICAL", vorn::DockSplitOrientation::Vertical, true},
                          Case{"Diagonal", vorn::DockSplitOrientation::None, false},
                          Case{"", vorn::DockSplitOrientation::None, false}}) {
        vorn::DockSplitOrientation value = vorn::DockSplitOrientation::Vertical;
        EXPECT_EQ(split.valueOf(c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    vorn::DockedWindowState state = vorn::DockedWindowState::Hidden;
    EXPECT_TRUE(vorn::EnumNameTable<vorn::DockedWindowState>::instance().valueOf("autohide", state));
    EXPECT_EQ(state, vorn::DockedWindowState::AutoHide);
}

}  // namespace
