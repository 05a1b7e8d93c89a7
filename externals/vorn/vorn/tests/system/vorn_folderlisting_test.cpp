#include "vorn/system/vorn_folderlisting.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, with the listing's callbacks recorded.
class FolderListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "listing-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(root / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }

    void makeFile(const fs::path& relative) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
    }

    // A tree with files, nested folders, a link to a file, and links to
    // folders that would loop if they were followed.
    void makeTree() {
        for (const char* file : {"b.txt", "a.txt", "track.kmz", "track.kml.bak", "sub/c.txt", "sub/deeper/d.txt"}) {
            makeFile(file);
        }
        fs::create_directory_symlink(root / "sub", root / "link");
        fs::create_directory_symlink(".", root / "loop");
        fs::create_symlink("a.txt", root / "filelink");
    }

    std::vector<String> paths(std::initializer_list<const char*> relative) const {
        std::vector<String> result;
        for (const char* path : relative) {
            result.push_back(String::fromUtf8((root / path).string()));
        }
        return result;
    }

    String folder() const { return String::fromUtf8(root.string()); }

    FolderErrorHandler recordErrors() {
        return [this](const String& message) { errors.push_back(toUtf8(message)); };
    }

    fs::path root;
    std::vector<std::string> errors;
};

}  // namespace

TEST_F(FolderListingTest, FilesComeSortedBeforeThoseOfSubFolders) {
    makeTree();
    const std::vector<String> recursive =
        paths({"a.txt", "b.txt", "filelink", "track.kml.bak", "track.kmz", "sub/c.txt", "sub/deeper/d.txt"});
    for (const String& text : {folder(), folder() + "/"}) {
        std::vector<String> files;
        EXPECT_TRUE(listFolder(text, files, true, nullptr, recordErrors()));
        EXPECT_EQ(files, recursive);
        files.clear();
        EXPECT_TRUE(listFolder(text, files, false));
        EXPECT_EQ(files, std::vector<String>(recursive.begin(), recursive.begin() + 5));
    }
    EXPECT_EQ(errors, std::vector<std::string>());
}

TEST_F(FolderListingTest, EmptyAndMissingFolders) {
    std::vector<String> files;
    EXPECT_TRUE(listFolder(folder(), files, true, nullptr, recordErrors()));
    EXPECT_FALSE(listFolder("", files, true, nullptr, recordErrors()));
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(errors.empty());

    EXPECT_FALSE(listFolder(folder() + "/missing", files, true, nullptr, recordErrors()));
    EXPECT_EQ(errors, std::vector<std::string>{"Folder not found \"" + root.string() + "/missing/\".\n"});
}

TEST_F(FolderListingTest, ASubFolderDeletedDuringTheListingFailsIt) {
    makeFile("sub/c.txt");
    int calls = 0;
    // The second call comes just before the sub-folder is entered.
    const auto deleteSubFolder = [&] {
        if (++calls == 2) {
            fs::remove_all(root / "sub");
        }
    };
    std::vector<String> files;
    EXPECT_FALSE(listFolder(folder(), files, true, nullptr, recordErrors(), deleteSubFolder));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(FolderListingTest, ClearingKeepGoingStopsBeforeTheNextEntry) {
    makeTree();
    for (const int stopAt : {1, 3}) {
        std::atomic<bool> keepGoing = true;
        int calls = 0;
        std::vector<String> files;
        EXPECT_FALSE(listFolder(folder(), files, true, &keepGoing, {}, [&] {
            if (++calls == stopAt) {
                keepGoing = false;
            }
        }));
        EXPECT_EQ(calls, stopAt);
        EXPECT_EQ(files.size(), static_cast<std::size_t>(stopAt - 1));
    }
    std::atomic<bool> stopped = false;
    std::vector<String> files;
    EXPECT_FALSE(listFolder(folder(), files, true, &stopped));
}

TEST_F(FolderListingTest, PatternsKeepMatchingFileNames) {
    makeTree();
    std::vector<String> files{"kept"};
    EXPECT_TRUE(listFiles(folder(), "*.kml;*.kmz", files, true));
    EXPECT_EQ(files, (std::vector<String>{"kept", String::fromUtf8((root / "track.kmz").string())}));
    EXPECT_FALSE(listFiles(folder() + "/missing", "*", files, true));
    EXPECT_EQ(files.size(), 2u);

    std::atomic<bool> keepGoing = true;
    int calls = 0;
    EXPECT_FALSE(listFiles(folder(), "*", files, true, &keepGoing, {}, [&] { keepGoing = ++calls < 3; }));
    EXPECT_EQ(files.size(), 2u);
}

TEST_F(FolderListingTest, AFolderThatCannotBeScannedIsReported) {
    const std::string tooLong = root.string() + "/" + std::string(PATH_MAX, 'n');
    std::vector<String> files;
    EXPECT_TRUE(listFolder(String::fromUtf8(tooLong), files, true, nullptr, recordErrors()));
    EXPECT_EQ(errors, std::vector<std::string>{"An error occurred whilst attempting to scan \"" + tooLong +
                                               "/\".\nWin32 error (206): The filename or extension is too long."});
}

TEST_F(FolderListingTest, AnUnreadableFolderIsReportedAndSkipped) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the administrator reads every folder";
    }
    makeFile("a.txt");
    makeFile("locked/hidden.txt");
    fs::permissions(root / "locked", fs::perms::none);
    std::vector<String> files;
    EXPECT_TRUE(listFolder(folder(), files, true, nullptr, recordErrors()));
    EXPECT_EQ(files, paths({"a.txt"}));
    EXPECT_EQ(errors, std::vector<std::string>{"An error occurred whilst attempting to scan \"" + root.string() +
                                               "/locked/\".\nWin32 error (5): Access is denied."});
}
