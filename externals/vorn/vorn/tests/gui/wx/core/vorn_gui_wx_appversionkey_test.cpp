#include "vorn/gui/wx/core/vorn_gui_wx_appversionkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {
namespace {

namespace fs = std::filesystem;

// The user hive of the registry store, in the test program's private world.
fs::path userHiveFile() {
    return fs::path(std::getenv("XDG_CONFIG_HOME")) / "VORN" / "registry" / "current-user.reg";
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FormatVersion, FourPartsInDecimal) {
    const struct {
        VersionNumber version;
        const char* text;
    } cases[] = {
        {{2, 3, 17, 512}, "2.3.17.512"},
        {{0, 0, 0, 0}, "0.0.0.0"},
        {{10, 0, 65535, 1}, "10.0.65535.1"},
        {{4294967295u, 1, 2, 3}, "4294967295.1.2.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatVersion(c.version), String(c.text));
    }
}

TEST(AppVersionKey, StoresTheVersionPerMakerAndProgram) {
    AppVersionKey first;
    ASSERT_TRUE(first.open("VORN", "KeyTest"));
    EXPECT_EQ(first.current(), String());
    first.setCurrent("2.3.17.512");

    AppVersionKey again;
    ASSERT_TRUE(again.open("VORN", "KeyTest"));
    EXPECT_EQ(again.current(), String("2.3.17.512"));
    AppVersionKey other;
    ASSERT_TRUE(other.open("VORN", "OtherProgram"));
    EXPECT_EQ(other.current(), String());
}

TEST(AppVersionKey, WithoutBothNamesNothingOpensOrIsStored) {
    const struct {
        const char* maker;
        const char* application;
    } cases[] = {{"", "Kestal"}, {"VORN", ""}, {"", ""}};
    for (const auto& c : cases) {
        AppVersionKey key;
        EXPECT_FALSE(key.open(c.maker, c.application));
        EXPECT_EQ(key.current(), String());
        key.setCurrent("1.0.0.0");
    }
    AppVersionKey stored;
    ASSERT_TRUE(stored.open("VORN", "Kestal"));
    EXPECT_EQ(stored.current(), String());
}

TEST(AppVersionKey, OpeningTwiceStaysOnTheSameKey) {
    AppVersionKey key;
    ASSERT_TRUE(key.open("VORN", "Twice"));
    ASSERT_TRUE(key.open("VORN", "Twice"));
    key.setCurrent("3.0.0.1");
    AppVersionKey check;
    ASSERT_TRUE(check.open("VORN", "Twice"));
    EXPECT_EQ(check.current(), String("3.0.0.1"));
}

// The App of the test programs runs as version 2.3.17.512 and names no
// maker; here it is named, each test as a program of its own.
class AppVersionRecord : public ::testing::Test {
protected:
    AppVersionRecord() : vendor_(app().GetVendorName()), name_(app().GetAppName()) {
        app().SetVendorName("VORN");
        app().SetAppName(program);
    }
    ~AppVersionRecord() override {
        app().SetVendorName(vendor_);
        app().SetAppName(name_);
        app().loadVersionInfo();
    }
    static App& app() { return *App::instance(); }

    const char* const program = ::testing::UnitTest::GetInstance()->current_test_info()->name();

private:
    wxString vendor_;
    wxString name_;
};

TEST_F(AppVersionRecord, AFirstRunRecordsItsVersionAndTheSameVersionWritesNothing) {
    ASSERT_EQ(app().currentVersion(), String("2.3.17.512"));
    app().loadVersionInfo();
    EXPECT_EQ(app().previousVersion(), String());
    app().saveVersionInfo();
    AppVersionKey key;
    ASSERT_TRUE(key.open("VORN", program));
    EXPECT_EQ(key.current(), String("2.3.17.512"));

    // The next run of the same version: the App compares with what it read
    // and leaves the record alone, even one changed behind its back.
    app().loadVersionInfo();
    EXPECT_EQ(app().previousVersion(), String("2.3.17.512"));
    key.setCurrent("9.9.9.9");
    const std::string bytes = fileBytes(userHiveFile());
    const auto modified = fs::last_write_time(userHiveFile());
    app().saveVersionInfo();
    EXPECT_EQ(fileBytes(userHiveFile()), bytes);
    EXPECT_EQ(fs::last_write_time(userHiveFile()), modified);
    EXPECT_EQ(key.current(), String("9.9.9.9"));
}

TEST_F(AppVersionRecord, ANewVersionReplacesTheRecord) {
    AppVersionKey key;
    ASSERT_TRUE(key.open("VORN", program));
    key.setCurrent("2.3.16.400");
    app().loadVersionInfo();
    EXPECT_EQ(app().previousVersion(), String("2.3.16.400"));
    app().saveVersionInfo();
    EXPECT_EQ(key.current(), String("2.3.17.512"));
}

}  // namespace
}  // namespace vorn::gui::wx
