#include "vorn/system/vorn_filehandle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "vorn/system/vorn_winapiexception.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

class FileHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorn_fh_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    String path(const char* name) const { return fromFsPath(folder_ / name); }
    void writeFile(const char* name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    std::string readFile(const char* name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder_;
};

std::int32_t openError(const String& path, std::uint32_t mode) {
    try {
        FileHandle handle(path, mode);
    } catch (const WinApiException& error) {
        return error.code();
    }
    return 0;
}

}  // namespace

TEST_F(FileHandleTest, OpenModesOnMissingAndExistingFiles) {
    struct Case {
        std::uint32_t mode;
        bool createsMissing;
        bool truncatesExisting;
    };
    const Case cases[] = {
        {0x1, false, false}, {0x10, false, false}, {0x5, false, false}, {0x15, false, false}, {0x3, true, false},
        {0x8, true, true},   {0xA, true, true},    {0xC, true, true},   {0x0, false, true},   {0x2, false, true},
    };
    for (const Case& c : cases) {
        fs::remove(folder_ / "f");
        EXPECT_EQ(openError(path("f"), c.mode), c.createsMissing ? 0 : 2) << std::hex << c.mode;
        EXPECT_EQ(fs::exists(folder_ / "f"), c.createsMissing) << std::hex << c.mode;
        writeFile("f", "data");
        { FileHandle handle(path("f"), c.mode); }
        EXPECT_EQ(readFile("f"), c.truncatesExisting ? "" : "data") << std::hex << c.mode;
    }
}

TEST_F(FileHandleTest, OpenFailureNamesThePath) {
    try {
        FileHandle handle(path("missing"), FileHandle::Read);
        FAIL();
    } catch (const WinApiException& error) {
        EXPECT_EQ(error.code(), 2);
        EXPECT_EQ(error.message(), String("Failed to open file '") + path("missing") +
                                       "'\n\nThe system cannot find the file specified.");
    }
    EXPECT_EQ(openError(fromFsPath(folder_), FileHandle::Read), 5);
}

TEST_F(FileHandleTest, ExclusiveOpensExcludeEachOther) {
    writeFile("f", "x");
    FileHandle exclusive(path("f"), 0x3);
    EXPECT_EQ(openError(path("f"), 0x3), 32);
    EXPECT_EQ(openError(path("f"), 0x5), 32);
    // A refused create must not have emptied the file.
    EXPECT_EQ(openError(path("f"), 0x8), 32);
    EXPECT_EQ(readFile("f"), "x");
    exclusive.closeHandle();
    FileHandle shared1(path("f"), 0x5);
    FileHandle shared2(path("f"), 0x15);
    EXPECT_EQ(openError(path("f"), 0x3), 32);
}

TEST_F(FileHandleTest, ShortReadAndTransfers) {
    writeFile("f", "abc");
    TFileStream stream(path("f"), 0x3);
    char buffer[8] = {};
    try {
        stream.read(buffer, 4);
        FAIL();
    } catch (const EReadError& error) {
        EXPECT_EQ(error.code(), 30);
        EXPECT_EQ(error.message(), String("Failed to read from stream: End of stream"));
    }
    stream.seek(0, TStream::End);
    stream.write("de", 2);
    EXPECT_EQ(stream.size(), 5);
    EXPECT_TRUE(stream.handle().setSize(2));
    EXPECT_EQ(stream.position(), 2);
    EXPECT_EQ(readFile("f"), "ab");
    EXPECT_TRUE(stream.handle().truncate());
    EXPECT_EQ(stream.size(), 0);
}

TEST_F(FileHandleTest, ClosedStreamReportsSystemErrors) {
    TFileStream stream;
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.position(), 0);
    EXPECT_FALSE(stream.seek(0, TStream::Begin));
    char c = 0;
    try {
        stream.read(&c, 1);
        FAIL();
    } catch (const EReadError& error) {
        EXPECT_EQ(error.code(), 6);
        EXPECT_EQ(error.message(), String("Failed to read from stream: The handle is invalid."));
    }
    EXPECT_THROW(stream.write(&c, 1), EWriteError);
    EXPECT_THROW(stream.size(), EReadError);
    EXPECT_FALSE(stream.handle().truncate());
}

TEST_F(FileHandleTest, CloneStartsAtTheBeginning) {
    writeFile("f", "abc");
    TFileStream stream(path("f"), 0x5);
    stream.seek(2, TStream::Begin);
    auto clone = stream.clone();
    ASSERT_TRUE(clone->isOpen());
    EXPECT_EQ(clone->position(), 0);
    TFileStream closed;
    EXPECT_FALSE(closed.clone()->isOpen());
    // Without a kept path the clone recovers the name from the descriptor.
    FileHandle unnamed(path("f"), 0x5);
    FileHandle reopened;
    reopened.reopen(unnamed);
    EXPECT_TRUE(reopened.isOpen());
    EXPECT_TRUE(reopened.path().isEmpty());
}

TEST_F(FileHandleTest, TempFileLeavesNothingBehind) {
    {
        TempFileStream temp(path("t"));
        EXPECT_FALSE(fs::exists(folder_ / "t"));
        temp.write("abc", 3);
        temp.seek(0, TStream::Begin);
        std::string text;
        temp.readString(text, 3);
        EXPECT_EQ(text, "abc");
        EXPECT_THROW(temp.clone(), Exception);
    }
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST(WinApiExceptionTest, SystemTextsAndFallbacks) {
    EXPECT_EQ(WinApiException::formatSystemError(5), String("Access is denied."));
    EXPECT_EQ(WinApiException::formatSystemError(1013), String("The configuration registry key could not be written."));
    EXPECT_EQ(WinApiException::formatSystemError(99999), String("WinApi Error: 99999"));
    EXPECT_EQ(WinApiException::formatSystemError(12002), String("WinHTTP Error: 12002"));
    EXPECT_EQ(WinApiException::fromErrno(ENOENT), 2);
    EXPECT_EQ(WinApiException::fromErrno(EWOULDBLOCK), 32);
    EXPECT_EQ(WinApiException::fromErrno(0), 31);
    WinApiException error("CreateProcess", 2);
    EXPECT_EQ(error.message(), String("CreateProcess\n\nThe system cannot find the file specified."));
}
