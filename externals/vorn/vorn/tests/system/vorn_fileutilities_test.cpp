#include <gtest/gtest.h>

#include <filesystem>

#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_filehandle.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

String currentFolder() {
    return fromFsPath(fs::current_path());
}

}  // namespace

TEST(FullPathName, MakesPathsAbsoluteAndResolvesDots) {
    const String here = currentFolder();
    struct Case {
        String path;
        String full;
    };
    const Case cases[] = {
        {"", ""},
        {"/", "/"},
        {"/a/b", "/a/b"},
        {"/a/./b/../c", "/a/c"},
        {"/a/b/", "/a/b/"},
        {"/..", "/"},
        {"/a/b/..", "/a"},
        {"/a/b/.", "/a/b"},
        {"/a/b/./", "/a/b/"},
        {"/a/b\\", "/a/b/"},
        {"\\a\\b\\..\\c", "/a/c"},
        {"name.txt", here + "/name.txt"},
        {"./x/../name.txt", here + "/name.txt"},
        {"..", parentPath(here)},
        {"sub\\name.txt", here + "/sub/name.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fullPathName(c.path), c.full) << toUtf8(c.path);
    }
}

// Paths are judged by the nearest folder that exists, as a drive root would be.
TEST(DriveTypeOfPath, JudgesTheVolumeThatWouldHoldThePath) {
    const String here = currentFolder();
    struct Case {
        String path;
        int type;
    };
    const Case cases[] = {
        {"/dev/shm", 6},
        {"/dev/shm/no-such-folder/file.txt", 6},
        {"/dev/shm/../shm/no-such-file", 6},
        {"\\dev\\shm\\no-such-file", 6},
        {"", driveType("/")},
        {"/no-such-folder/file.txt", driveType("/")},
        {"no-such-file.txt", driveType(here)},
        {"no-such-folder/../no-such-file.txt", driveType(here)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(driveTypeOfPath(c.path), c.type) << toUtf8(c.path);
    }
}

TEST(IsFixedDrive, OnlyFixedVolumesCount) {
    EXPECT_FALSE(isFixedDrive("/dev/shm/no-such-file"));
    // The tests run in the build folder, which lies on a disk.
    EXPECT_TRUE(isFixedDrive("no-such-file.txt"));
}
