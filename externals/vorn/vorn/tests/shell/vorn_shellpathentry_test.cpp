#include "vorn/shell/vorn_shellpathentry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "vorn/system/vorn_filehandle.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorn_links_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "target dir");
    }
    void TearDown() override { fs::remove_all(folder_); }

    String path(const char* name) const { return fromFsPath(folder_ / name); }

    fs::path folder_;
};

}  // namespace

TEST_F(ShortcutTest, CreateAndResolveRoundTrip) {
    ShellPathEntry entry{ShellPath(path("target dir")), "My place = [x]", String()};
    ASSERT_TRUE(createShortcut(entry, path("place.desktop")));
    EXPECT_EQ(entry.linkFile, path("place.desktop"));
    // Replacing the link leaves only the link: no temporary file beside it.
    ASSERT_TRUE(createShortcut(entry, path("place.desktop")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
    EXPECT_FALSE(createShortcut(entry, path("missing folder/place.desktop")));
    ShellPathEntry read;
    ASSERT_TRUE(resolveShortcut(read, path("place.desktop")));
    EXPECT_EQ(read.path, entry.path);
    EXPECT_EQ(read.name, entry.name);
    EXPECT_EQ(resolveLinkTarget(path("place.desktop")), path("target dir"));
    EXPECT_EQ(resolveLinkTarget(path("target dir")), path("target dir"));
}

TEST_F(ShortcutTest, BadLinksChangeNothing) {
    const char* files[][2] = {
        {"garbage.desktop", "\x01\x02 not a key file ["},
        {"app.desktop", "[Desktop Entry]\nType=Application\nURL=file:///tmp\n"},
        {"web.desktop", "[Desktop Entry]\nType=Link\nURL=http://example.invalid/\n"},
        {"gone.desktop", "[Desktop Entry]\nType=Link\nURL=file:///nonexistent/place\n"},
    };
    ShellPathEntry entry{ShellPath(), "unchanged", "none"};
    for (const auto& file : files) {
        std::ofstream(folder_ / file[0]) << file[1];
        EXPECT_FALSE(resolveShortcut(entry, path(file[0]))) << file[0];
        EXPECT_EQ(entry.name, String("unchanged"));
    }
    EXPECT_FALSE(resolveShortcut(entry, path("missing.desktop")));
    ShellPathEntry rootOnly{ShellPath::desktop(), "root", String()};
    EXPECT_FALSE(createShortcut(rootOnly, path("root.desktop")));
}
