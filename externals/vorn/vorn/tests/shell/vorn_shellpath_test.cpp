#include "vorn/shell/vorn_shellpath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "vorn/system/vorn_filehandle.h"

using namespace vorn;
namespace fs = std::filesystem;

// The desktop's type database keeps its one-time caches where the leak
// checker cannot see them; the same rule as scripts/lsan.supp, so that the
// tests pass also when run without it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgio-2.0.so\n";
}

namespace {

// A home folder of our own with a documents folder inside it.
class ShellPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::temp_directory_path() / ("vorn_shell_" + std::to_string(::getpid()));
        fs::remove_all(home_);
        fs::create_directories(home_ / "Docs" / "project" / "deep");
        fs::create_directories(home_ / ".config");
        std::ofstream(home_ / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n";
        std::ofstream(home_ / "Docs" / "project" / "a.txt") << "x";
        savedHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        ::setenv("HOME", savedHome_.c_str(), 1);
        fs::remove_all(home_);
    }

    String path(const char* relative) const { return fromFsPath(home_ / relative); }

    fs::path home_;
    std::string savedHome_;
};

}  // namespace

TEST_F(ShellPathTest, PathsLandInTheNearestPlace) {
    const ShellPath file(path("Docs/project/a.txt"));
    ASSERT_TRUE(file.isValid());
    EXPECT_TRUE(file.isFile());
    EXPECT_EQ(file.cloneItemIdList(), (ShellItemIdList{"documents", "project", "a.txt"}));
    EXPECT_EQ(file.toPath(), path("Docs/project/a.txt"));
    EXPECT_EQ(file.getDepth(), 3);
    EXPECT_EQ(ShellPath(path("Docs")).cloneItemIdList(), ShellItemIdList{"documents"});
    EXPECT_EQ(ShellPath(fromFsPath(home_) + "/").cloneItemIdList(), ShellItemIdList{"home"});
    EXPECT_EQ(ShellPath("/usr").cloneItemIdList(), (ShellItemIdList{"filesystem", "usr"}));
    EXPECT_FALSE(ShellPath(path("missing")).isValid());
    EXPECT_FALSE(ShellPath("").isValid());
    EXPECT_EQ(ShellPath(String("file://") + path("Docs")), ShellPath(path("Docs")));
}

TEST_F(ShellPathTest, DesktopParentsAndCrumbs) {
    const ShellPath desktop = ShellPath::desktop();
    EXPECT_EQ(desktop.getDepth(), 0);
    EXPECT_EQ(desktop.parent(), desktop);
    EXPECT_EQ(desktop.getBreadCrumbsReversed().size(), 1u);
    EXPECT_TRUE(desktop.toPath().isEmpty());
    const ShellPath deep(path("Docs/project/deep"));
    const auto crumbs = deep.getBreadCrumbs();
    ASSERT_EQ(crumbs.size(), 3u);
    EXPECT_EQ(crumbs[0], ShellPath(path("Docs")));
    EXPECT_EQ(deep.getDisplayPathAddressBar(), String("Docs/project/deep"));
    EXPECT_EQ(desktop.child("home"), ShellPath(fromFsPath(home_)));
    EXPECT_EQ(ShellPath(path("Docs")).child("project").child("a.txt"), ShellPath(path("Docs/project/a.txt")));
    EXPECT_FALSE(ShellPath(path("Docs")).child("..").isValid());
    EXPECT_FALSE(ShellPath(path("Docs")).child("nothing").isValid());
    EXPECT_FALSE(ShellPath::network().isValid());
}

TEST_F(ShellPathTest, RerootMovesBetweenPlacesOfOneFolder) {
    // The documents folder seen through the home place and through its own place.
    const ShellNode underHome = ShellNode::fromItemIdList({"home", "Docs", "project"});
    ASSERT_TRUE(underHome.isValid());
    const ShellPath rerooted = ShellPath::reroot(ShellPath(underHome), ShellPath(path("Docs")));
    EXPECT_EQ(rerooted.cloneItemIdList(), (ShellItemIdList{"documents", "project"}));
    EXPECT_FALSE(ShellPath::reroot(ShellPath(underHome), ShellPath("/usr")).isValid());
    EXPECT_FALSE(ShellPath::reroot(ShellPath(underHome), ShellPath::desktop()).isValid());
    EXPECT_FALSE(ShellNode::fromItemIdList({"home", "..", "etc"}).isValid());
}

TEST(FileTypes, IconNamesAndDescriptions) {
    const std::vector<String> png = fileTypeIconNames("png");
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png.front(), String("image-png"));
    EXPECT_FALSE(fileTypeName("png").isEmpty());
    EXPECT_TRUE(fileTypeIconNames("no-such-extension-xyz").empty());
}
