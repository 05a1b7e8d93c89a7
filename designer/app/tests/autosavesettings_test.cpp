#include "designer/app/autosavesettings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kestal {

// The names are what the user settings file holds.
TEST(AutoSaveSettings, NamesOfTheUserSettings) {
    using Entries = std::vector<std::pair<vorn::String, std::int32_t>>;
    EXPECT_EQ(vorn::EnumNameTable<AutoSaveLockedSetup>::instance().entries(),
              (Entries{{"Never", 0}, {"OnSave", 1}, {"WhenProgramming", 2}}));
    EXPECT_EQ(vorn::EnumNameTable<AutoSaveLockedSetupNaming>::instance().entries(),
              (Entries{{"MatchSetup", 0}, {"MD5", 1}, {"MatchSetupDotMD5", 2}}));
    EXPECT_EQ(vorn::EnumNameTable<OverwriteAutoSave>::instance().entries(),
              (Entries{{"AlwaysAsk", 0}, {"AlwaysOverwrite", 1}, {"Never", 2}}));
    OverwriteAutoSave overwrite = OverwriteAutoSave::Never;
    EXPECT_FALSE(vorn::EnumNameTable<OverwriteAutoSave>::instance().valueOf("Sometimes", overwrite));
    EXPECT_EQ(overwrite, OverwriteAutoSave::AlwaysAsk);
    AutoSaveLockedSetupNaming naming = AutoSaveLockedSetupNaming::MatchSetup;
    EXPECT_TRUE(vorn::EnumNameTable<AutoSaveLockedSetupNaming>::instance().valueOf("md5", naming));
    EXPECT_EQ(naming, AutoSaveLockedSetupNaming::Md5);
}

}  // namespace kestal
