#include <gtest/gtest.h>

#include "vorn/base/vorn_enumnametable.h"
#include "vorn/model/vorn_modelsortmode.h"

namespace {

TEST(ModelSortMode, NamesLookedUpWithoutRegardToCaseFallBackToNone) {
    const auto& table = vorn::EnumNameTable<vorn::ModelSortMode>::instance();
    struct Case {
        const char* name;
        vorn::ModelSortMode value;
        bool found;
    };
    for (const Case& c :
         {Case{"ascending", vorn::ModelSortMode::Ascending, true},
          Case{"DESCENDING", vorn::ModelSortMode::Descending, true}, Case{"None", vorn::ModelSortMode::None, true},
          Case{"Ascend", vorn::ModelSortMode::None, false}, Case{"", vorn::ModelSortMode::None, false}}) {
        vorn::ModelSortMode value = vorn::ModelSortMode::Descending;
        EXPECT_EQ(table.valueOf(c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    EXPECT_EQ(table.nameOf(vorn::ModelSortMode::Descending), vorn::String("Descending"));
}

}  // namespace
