#include "vorn/shell/vorn_shellfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_filehandle.h"

using namespace vorn;
namespace fs = std::filesystem;

TEST(FileUrls, PathsTable) {
    struct Case {
        String (*convert)(const String&);
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {pathFromFileUrl, "file:///tmp/a%20b.txt", "/tmp/a b.txt"},
        {pathFromFileUrl, "FILE:///x", "/x"},
        {pathFromFileUrl, "file://localhost/tmp/x", "/tmp/x"},
        {pathFromFileUrl, "File://LocalHost/x/y", "/x/y"},
        // The host is checked for form only and then dropped.
        {pathFromFileUrl, "file://server/share/x", "/share/x"},
        {pathFromFileUrl, "file:///%C3%A9t%C3%A9", "/\xC3\xA9t\xC3\xA9"},
        {pathFromFileUrl, "file:///a?q=1", "/a?q=1"},
        {pathFromFileUrl, "file:////double", "//double"},
        {pathFromFileUrl, "file:///a#b", ""},
        {pathFromFileUrl, "file:///a%2Fb", ""},
        {pathFromFileUrl, "file:///a%00b", ""},
        {pathFromFileUrl, "file:///a%zz", ""},
        {pathFromFileUrl, "file://bad host/x", ""},
        {pathFromFileUrl, "file://server", ""},
        {pathFromFileUrl, "http://example.invalid/x", ""},
        {pathFromFileUrl, "/plain/path", ""},
        {pathFromUrlOrText, "  file:///tmp/a%20b.txt ", "/tmp/a b.txt"},
        {pathFromUrlOrText, "\t/x\\y\r\n", "/x/y"},
        {pathFromUrlOrText, "relative\\name", "relative/name"},
        {pathFromUrlOrText, " file:///a#b ", ""},
        {pathFromUrlOrText, " \t\r\n", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.convert(c.text), String::fromUtf8(c.path)) << c.text;
    }
}

namespace {

// A folder holding the files a, b and c.
class ShellFileTest : public ::testing::Test {
protected:
    void SetUp() override { refill(); }
    void TearDown() override { fs::remove_all(folder_); }

    void refill() const {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* name : {"a", "b", "c"}) {
            std::ofstream(folder_ / name) << name;
        }
    }
    String path(const char* name) const { return fromFsPath(folder_ / name); }
    std::vector<String> paths(const std::vector<const char*>& names) const {
        std::vector<String> result;
        for (const char* name : names) {
            result.push_back(path(name));
        }
        return result;
    }

    const fs::path folder_ = fs::temp_directory_path() / ("vorn_shellfile_" + std::to_string(::getpid()));
};

}  // namespace

TEST_F(ShellFileTest, OperationsTable) {
    struct Case {
        const char* label;
        ShellOperation operation;
        std::vector<const char*> sources;
        std::vector<const char*> destinations;
        bool ok;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"copy into a folder", ShellCopy, {"a", "b"}, {"sub"}, true, {"a", "b", "sub/a", "sub/b"}, {}},
        {"copy in pairs", ShellCopy, {"a", "b"}, {"x", "y"}, true, {"a", "b", "x", "y"}, {}},
        {"move into a folder", ShellMove, {"c"}, {"sub"}, true, {"sub/c"}, {"c"}},
        {"move in pairs", ShellMove, {"a", "b"}, {"x", "y"}, true, {"x", "y"}, {"a", "b"}},
        {"rename", ShellRename, {"a"}, {"renamed"}, true, {"renamed"}, {"a", "renamed/a"}},
        {"pairs that do not match", ShellMove, {"a", "b", "c"}, {"x", "y"}, false, {"a", "b", "c"}, {"x", "y"}},
        {"no destination", ShellCopy, {"a"}, {}, false, {"a"}, {}},
        {"missing source", ShellCopy, {"missing"}, {"sub"}, false, {}, {"sub/missing"}},
        {"nothing to delete", ShellDelete, {}, {}, true, {"a", "b", "c"}, {}},
    };
    for (const Case& c : cases) {
        refill();
        EXPECT_EQ(shellFileOperation(c.operation, paths(c.sources), paths(c.destinations)), c.ok) << c.label;
        for (const char* name : c.present) {
            EXPECT_TRUE(pathExists(path(name))) << c.label << ": " << name;
        }
        for (const char* name : c.absent) {
            EXPECT_FALSE(pathExists(path(name))) << c.label << ": " << name;
        }
    }
    refill();
    EXPECT_TRUE(shellMoveFiles({path("c")}, path("sub")));
    EXPECT_TRUE(pathExists(path("sub/c")));
    EXPECT_FALSE(pathExists(path("c")));
}

TEST_F(ShellFileTest, DeletingWithoutUndoRemovesTrees) {
    fs::create_directories(folder_ / "tree" / "deep");
    std::ofstream(folder_ / "tree" / "deep" / "f") << "x";
    EXPECT_TRUE(deleteToRecycleBin(path("tree"), false));
    EXPECT_FALSE(pathExists(path("tree")));
    EXPECT_TRUE(deleteToRecycleBin(path("a"), false));
    EXPECT_FALSE(deleteToRecycleBin(path("a"), false));
}
