#include "designer/app/usersettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "vorn/system/vorn_filehandle.h"

namespace kestal {

using vorn::String;
using vorn::Variant;
namespace fs = std::filesystem;

namespace {

// A fresh folder of this process holding a settings file with the given text.
String settingsFile(const std::string& text) {
    const fs::path folder = fs::temp_directory_path() / ("usersettings_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "user_settings.xml", std::ios::binary) << text;
    return vorn::fromFsPath(folder / "user_settings.xml");
}

void removeFolderOf(const String& path) {
    fs::remove_all(fs::path(vorn::toUtf8(path)).parent_path());
}

// The process-wide store is made once per process, so each case runs in a
// process of its own.
class UserSettingsInstance : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

}  // namespace

TEST_F(UserSettingsInstance, ReadsTheDefaultFileAndGivesTexts) {
    EXPECT_EXIT(
        {
            const String path = settingsFile(
                "<?xml version=\"1.0\"?><settings><kvp>{\"app/name\":\"Kestal\",\"n\":5}</kvp></settings>");
            vorn::Settings::setDefaultPath(path);
            const bool ok = UserSettings::getString(String("app/name"), String("d")) == String("Kestal") &&
                            UserSettings::getString(String("n"), String("d")) == String("5") &&
                            UserSettings::getString(String("absent"), String("d")) == String("d");
            removeFolderOf(path);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(UserSettingsInstance, UnreadableDefaultFileGivesDefaultsAndIsKeptAside) {
    EXPECT_EXIT(
        {
            const String path = settingsFile("<settings><kvp>{\"a\":1}");
            vorn::Settings::setDefaultPath(path);
            UserSettings& settings = UserSettings::instance();
            const bool ok = settings.values().empty() && settings.filePath() == path &&
                            fs::exists(vorn::toUtf8(path) + ".unreadable") &&
                            UserSettings::getString(String("a"), String("d")) == String("d");
            removeFolderOf(path);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(UserSettings, LastFolderIsKeptUnderTheFoldersKey) {
    const String path = settingsFile("<settings><kvp>{}</kvp></settings>");
    UserSettings settings(path);
    EXPECT_EQ(settings.getLastFolder(String("setups")), String());
    settings.setLastFolder(String("setups"), String("/home/u/setups"));
    EXPECT_EQ(settings.getValue(String("folders/setups"), Variant()), Variant(String("/home/u/setups")));
    EXPECT_EQ(settings.getLastFolder(String("setups")), String("/home/u/setups"));
    EXPECT_EQ(settings.getLastFolder(String("screens")), String());
    removeFolderOf(path);
}

}  // namespace kestal
