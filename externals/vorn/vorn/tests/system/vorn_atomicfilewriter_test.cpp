#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "vorn/system/vorn_atomicfilewriter.h"

using vorn::AtomicFileWriter;
using vorn::String;

namespace {

class AtomicFileWriterTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("atomic_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "settings.xml").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string content() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::ptrdiff_t entries() const {
        return std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator());
    }

    std::filesystem::path folder_;
    std::string path_;
};

}  // namespace

TEST_F(AtomicFileWriterTest, CommitReplacesTheFileAndKeepsItsPermissions) {
    std::ofstream(path_) << "old";
    ::chmod(path_.c_str(), 0600);
    AtomicFileWriter writer(String::fromUtf8(path_));
    ASSERT_TRUE(writer.isOpen());
    writer.stream().write("new", 3);
    EXPECT_EQ(content(), "old");
    writer.commit();
    EXPECT_EQ(content(), "new");
    EXPECT_EQ(entries(), 1);
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(AtomicFileWriterTest, UncommittedWriteLeavesTheOldFileAndNoTemporary) {
    std::ofstream(path_) << "old";
    {
        AtomicFileWriter writer(String::fromUtf8(path_));
        writer.stream().write("half", 4);
        EXPECT_TRUE(std::filesystem::exists(vorn::toFsPath(writer.temporaryPath())));
    }
    EXPECT_EQ(content(), "old");
    EXPECT_EQ(entries(), 1);
}

TEST_F(AtomicFileWriterTest, MissingFolderIsReportedNotThrown) {
    AtomicFileWriter writer(String::fromUtf8((folder_ / "gone" / "x.xml").string()));
    EXPECT_FALSE(writer.isOpen());
    EXPECT_NE(writer.errorCode(), 0);
    EXPECT_THROW(writer.commit(), vorn::Exception);
}
