#include "vorn/system/vorn_file.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/system/vorn_filehandle.h"
#include "vorn/system/vorn_wildcardlist.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorn_file_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    String path(const char* name) const { return fromFsPath(folder_ / name); }
    void make(const char* name, const std::string& bytes = "x") const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    fs::path folder_;
};

}  // namespace

TEST(PathText, ElementsAndExtensionsTable) {
    struct Case {
        const char* path;
        const char* name;
        const char* stem;
        const char* extension;
        const char* stripped;
        const char* parent;
    };
    const Case cases[] = {
        {"/x/archive.tar.gz", "archive.tar.gz", "archive.tar", "gz", "archive", "/x"},
        {"/x/a.txt", "a.txt", "a", "txt", "a", "/x"},
        {"noext", "noext", "noext", "", "noext", ""},
        {"", "", "", "", "", ""},
        {"/x/..", "..", "..", "", "..", "/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileName(c.path), String(c.name)) << c.path;
        EXPECT_EQ(fileStem(c.path), String(c.stem)) << c.path;
        EXPECT_EQ(fileExtension(c.path), String(c.extension)) << c.path;
        EXPECT_EQ(stripAllExtensions(c.path), String(c.stripped)) << c.path;
        EXPECT_EQ(parentPath(c.path), String(c.parent)) << c.path;
    }
    EXPECT_EQ(pathExtension("a.tar.gz"), String(".gz"));
    EXPECT_TRUE(hasExtension("/x/A.XML", "xml"));
    EXPECT_EQ(removeExtension("/x/a.tar.gz"), String("/x/a.tar"));
    EXPECT_EQ(joinPath("/x", "/abs"), String("/abs"));
    EXPECT_EQ(joinPath("/x", "y"), String("/x/y"));
    EXPECT_EQ(makePreferred("a\\b/c"), String("a/b/c"));
    EXPECT_TRUE(isRootPath("/"));
    EXPECT_FALSE(isRootPath("/x"));
    EXPECT_TRUE(isNetworkPath("\\\\server\\share"));
    EXPECT_FALSE(isNetworkPath("\\\\?\\C:\\long"));
}

TEST(PathText, SizeTextAndFolderNumbers) {
    EXPECT_EQ(formatSizeMB(1572864), String("1.50 MB"));
    EXPECT_EQ(formatSizeMB(1073741824), String("1.02 GB"));
    try {
        specialFolderPath(9);
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), String("GetCSIDL(): Invalid path constant 9"));
    }
}

TEST(Wildcards, PatternsTable) {
    const WildcardList list("*.xml;;*.TXT");
    EXPECT_EQ(list.patterns().size(), 2u);
    EXPECT_TRUE(list.matches("A.txt"));
    EXPECT_FALSE(list.matches("a.xmlx"));
    const WildcardList spaced("*.xml; *.txt");
    EXPECT_FALSE(spaced.matches("a.txt"));
    EXPECT_TRUE(WildcardList::matchesPattern("", "*"));
    EXPECT_FALSE(WildcardList::matchesPattern("", "?"));
    EXPECT_TRUE(WildcardList::matchesPattern("abcabd", "*ab?"));
    EXPECT_TRUE(WildcardList::matchesPattern("mississippi", "m*iss*p*i"));
    EXPECT_FALSE(WildcardList::matchesPattern("mississippi", "m*iss*x*i"));
    // Many stars against a long name stay quick.
    EXPECT_FALSE(WildcardList::matchesPattern(String(std::u16string(5000, u'a')), "*a*a*a*a*a*a*a*b"));
}

TEST_F(FileTest, QueriesStayQuiet) {
    make("f", "12345");
    FileInfo info;
    EXPECT_TRUE(getFileAttributes(fromFsPath(folder_) + "/", info));
    EXPECT_NE(info.attributes & fileattr::Directory, 0u);
    EXPECT_FALSE(getFileAttributes("", info));
    EXPECT_TRUE(pathExists("/"));
    EXPECT_EQ(fileSize(path("f")), 5u);
    EXPECT_EQ(fileSize(path("missing")), 0u);
    EXPECT_EQ(fileModificationTime(path("missing")), 0u);
    EXPECT_THROW(readFileTime(path("missing")), Exception);
    EXPECT_LT(fileAge(path("f")), 600000000ULL);  // within a minute
    EXPECT_TRUE(setReadOnly(path("f"), true));
    EXPECT_TRUE(isReadOnlyFile(path("f")));
    EXPECT_TRUE(setReadOnly(path("f"), false));
    EXPECT_FALSE(isReadOnlyFile(path("f")));
    EXPECT_TRUE(isSameOrInside(fromFsPath(folder_), path("f")));
    EXPECT_FALSE(isSameOrInside(path("f"), fromFsPath(folder_)));
}

TEST_F(FileTest, UniqueNamesTable) {
    make("report.txt");
    make("log (7).txt");
    make("shot099.png");
    make("shot999.png");
    make("scan.png");
    make("x (note).txt");
    EXPECT_EQ(makeUniqueFileName(path("report.txt")), path("report (1).txt"));
    EXPECT_EQ(makeUniqueFileName(path("log (7).txt")), path("log (8).txt"));
    EXPECT_EQ(makeUniqueFileName(path("x (note).txt")), path("x (note) (1).txt"));
    make("log (8).txt");
    EXPECT_EQ(makeUniqueFileName(path("log (7).txt")), path("log (9).txt"));
    EXPECT_EQ(makeUniqueNumberedFileName(path("shot099.png")), path("shot100.png"));
    EXPECT_EQ(makeUniqueNumberedFileName(path("shot999.png")), path("shot1000.png"));
    EXPECT_EQ(makeUniqueNumberedFileName(path("scan.png")), path("scan000.png"));
    EXPECT_EQ(makeUniqueNumberedFileName(path("scan041.tar.gz")), path("scan042.tar.gz"));
}

TEST_F(FileTest, ContentsAndOperations) {
    make("a", "same bytes");
    make("b", "same bytes");
    make("c", "other byte");
    EXPECT_TRUE(filesEqual(path("a"), path("b")));
    EXPECT_FALSE(filesEqual(path("a"), path("c")));
    std::vector<std::uint8_t> bytes;
    readFileBytes(path("a"), bytes);
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_THROW(readFileBytes(path("missing"), bytes), Exception);
    EXPECT_EQ(readWholeFile(path("missing")), "");
    writeFileBytes(path("lines"), "one\ntwo\n", 8);
    EXPECT_EQ(readLines(path("lines")).size(), 2u);
    EXPECT_TRUE(copyFile(path("a"), path("d"), false));
    EXPECT_FALSE(copyFile(path("c"), path("d"), false));
    EXPECT_TRUE(copyFile(path("c"), path("d"), true));
    EXPECT_TRUE(moveFile(path("d"), path("e")));
    EXPECT_FALSE(pathExists(path("d")));
    EXPECT_TRUE(isSameFile(path("e"), path("e")));
    EXPECT_FALSE(isSameFile(path("e"), path("c")));
    EXPECT_TRUE(deleteFile(path("e")));
    EXPECT_FALSE(deleteFile(path("e")));
    std::vector<String> logs;
    make("one.log");
    make("TWO.LOG");
    make("three.txt");
    EXPECT_TRUE(listFiles(fromFsPath(folder_), "*.log", logs));
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_FALSE(listFiles(path("missing"), "*", logs));
}

TEST_F(FileTest, TemporaryFilesAndFolders) {
    const String temp = tempPath();
    EXPECT_TRUE(temp.endsWith("/"));
    EXPECT_TRUE(isExistingDirectory(temp));
    const String name = generateTemporaryFileName("pre", fromFsPath(folder_));
    EXPECT_TRUE(fileName(name).startsWith("pre"));
    EXPECT_TRUE(pathExists(name));
    EXPECT_TRUE(canWriteToFolder(fromFsPath(folder_)));
    EXPECT_FALSE(canWriteToFolder(path("missing")));
    EXPECT_THROW(generateTemporaryFileName("x", path("missing")), Exception);
    ::setenv("XDG_CONFIG_HOME", toUtf8(path("config")).c_str(), 1);
    EXPECT_EQ(userSubfolder("log"), path("config/VORN/Kestal/log"));
    EXPECT_TRUE(isExistingDirectory(path("config/VORN/Kestal/log")));
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(FileTest, PrivateFoldersTable) {
    fs::create_directories(folder_ / "open");
    fs::permissions(folder_ / "open", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    fs::create_directories(folder_ / "mine");
    fs::permissions(folder_ / "mine", fs::perms::owner_all);
    fs::create_directory_symlink(folder_ / "mine", folder_ / "link");
    make("file");
    struct Case {
        const char* name;
        PrivateFolder expected;
    };
    const Case cases[] = {
        {"new", PrivateFolder::Ok},
        {"mine", PrivateFolder::Ok},
        {"open", PrivateFolder::OpenToOthers},
        {"link", PrivateFolder::NotAFolder},
        {"file", PrivateFolder::NotAFolder},
        {"missing/parent", PrivateFolder::SystemError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makePrivateFolder(path(c.name)), c.expected) << c.name;
    }
    EXPECT_EQ(fs::status(folder_ / "new").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
    // Only the superuser can give a folder away.
    fs::create_directories(folder_ / "theirs");
    fs::permissions(folder_ / "theirs", fs::perms::owner_all);
    if (::chown((folder_ / "theirs").c_str(), 65534, 65534) == 0) {
        EXPECT_EQ(makePrivateFolder(path("theirs")), PrivateFolder::OtherOwner);
    }
}

namespace {

// Sets (or, for a null value, removes) environment variables for a scope and
// restores them after it.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> changes) {
        for (const auto& [name, value] : changes) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            value ? ::setenv(name, value, 1) : ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            it->second ? ::setenv(it->first.c_str(), it->second->c_str(), 1) : ::unsetenv(it->first.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(UserFolders, WithoutHomeTheyLieInTheHomeOfThePasswordDatabase) {
    const passwd* entry = ::getpwuid(::getuid());
    const std::string home = entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
    if (home.empty() || home == "/") {
        GTEST_SKIP() << "the user's entry names no home folder of its own";
    }
    // The configuration folder lies in the test's own world and holds a
    // user-dirs file that names the documents folder through $HOME.
    const fs::path config = fs::temp_directory_path() / ("vorn_userfolders_" + std::to_string(::getpid()));
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    {
        const ScopedEnvironment noHome(
            {{"HOME", nullptr}, {"XDG_CACHE_HOME", nullptr}, {"XDG_CONFIG_HOME", config.c_str()}});
        EXPECT_EQ(specialFolderPath(2), String::fromUtf8(home + "/.cache"));
        EXPECT_EQ(xdgUserDirectory("XDG_DOCUMENTS_DIR", "Documents"), String::fromUtf8(home + "/Papers"));
        EXPECT_EQ(xdgUserDirectory("XDG_DOWNLOAD_DIR", "Downloads"), String::fromUtf8(home + "/Downloads"));
    }
    fs::remove_all(config);
    EXPECT_NE(std::getenv("HOME"), nullptr);
}

TEST(FileTimes, TextAndVolumes) {
    // 2021-03-04 05:06:07 UTC in the C locale's forms, under UTC.
    const char* savedTz = std::getenv("TZ");
    const std::string saved = savedTz ? savedTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const char* savedTime = std::getenv("LC_ALL");
    const std::string savedAll = savedTime ? savedTime : "";
    ::setenv("LC_ALL", "C", 1);
    const FileTime t = 116444736000000000ULL + 1614834367ULL * 10000000ULL;
    EXPECT_EQ(fileTimeToString(t), String("03/04/21 05:06"));
    savedTz ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
    savedTime ? ::setenv("LC_ALL", savedAll.c_str(), 1) : ::unsetenv("LC_ALL");
    ::tzset();
    EXPECT_TRUE(driveExists("/tmp"));
    EXPECT_FALSE(driveExists("relative"));
    EXPECT_EQ(driveType("relative"), 0);
    EXPECT_EQ(driveType("/nonexistent/x"), 1);
    EXPECT_EQ(driveType("/dev/shm"), 6);
}
