#include "vorn/crypto/vorn_zipreader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "vorn/system/vorn_filehandle.h"
#include "vorn/system/vorn_stream.h"

using namespace vorn;
namespace fs = std::filesystem;

// The archives in data/zip were made with another zip writer (Python's
// zipfile): three.zip holds first.txt (deflated, several blocks long),
// second.bin (stored) and folder/third.txt; empty-first.zip starts with an
// empty entry; bad-crc.zip has one stored entry with a changed byte;
// damaged-directory.zip and damaged-data.zip are three.zip with a broken
// central directory signature and broken deflate data; empty.zip has no
// entries (minizip does not find a directory that starts the file, so it does
// not open), empty-after-stub.zip is the same behind a few other bytes.
namespace {

String fixture(const char* name) {
    return fromFsPath(fs::path(VORN_TEST_DATA) / "zip" / name);
}

std::string fileBytes(const char* name) {
    std::ifstream in(fs::path(VORN_TEST_DATA) / "zip" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(ZipReader, CountsEntriesAndExtractsTheFirst) {
    ZipReader zip(String(""));
    ASSERT_TRUE(zip.open(fixture("three.zip")));
    EXPECT_EQ(zip.entryCount(), 3);
    EXPECT_TRUE(zip.goToFirst());
    EXPECT_TRUE(zip.goToNext());
    EXPECT_TRUE(zip.goToNext());
    EXPECT_FALSE(zip.goToNext());

    // Wherever the reader stands, the first entry is the one copied.
    TStdStringStream out;
    EXPECT_TRUE(zip.extractTo(out));
    EXPECT_EQ(out.string(), fileBytes("first.txt"));
    EXPECT_GT(out.string().size(), 2048u);
    TStdStringStream again;
    EXPECT_TRUE(zip.extractTo(again));
    EXPECT_EQ(again.string(), out.string());

    EXPECT_TRUE(zip.close());
    EXPECT_EQ(zip.entryCount(), 0);
    EXPECT_FALSE(zip.extractTo(out));
    EXPECT_TRUE(zip.close());
}

TEST(ZipReader, EmptyFirstEntryCopiesNothing) {
    ZipReader zip(fixture("empty-first.zip"));
    EXPECT_EQ(zip.entryCount(), 2);
    TStdStringStream out;
    EXPECT_TRUE(zip.extractTo(out));
    EXPECT_TRUE(out.string().empty());
}

TEST(ZipReader, EveryFailureIsFalse) {
    struct Case {
        const char* name;
        bool opens;
        int entries;
    };
    const Case cases[] = {
        {"empty-after-stub.zip", true, 0},  {"empty.zip", false, 0},
        {"bad-crc.zip", true, 1},           {"damaged-data.zip", true, 3},
        {"damaged-directory.zip", true, 3}, {"not-a-zip.zip", false, 0},
        {"missing.zip", false, 0},
    };
    for (const Case& c : cases) {
        ZipReader zip(String(""));
        EXPECT_EQ(zip.open(fixture(c.name)), c.opens) << c.name;
        EXPECT_EQ(zip.entryCount(), c.entries) << c.name;
        TStdStringStream out;
        EXPECT_FALSE(zip.extractTo(out)) << c.name;
        if (c.entries == 0) {
            EXPECT_TRUE(out.string().empty()) << c.name;
            EXPECT_FALSE(zip.rewind()) << c.name;
        }
    }

    ZipReader none(String(""));
    EXPECT_EQ(none.entryCount(), 0);
    EXPECT_FALSE(none.open(String("")));
    EXPECT_FALSE(none.goToFirst());
    EXPECT_FALSE(none.goToNext());
    EXPECT_FALSE(none.rewind());
}

TEST(ZipReader, OpeningAnotherArchiveClosesTheFirst) {
    ZipReader zip(fixture("three.zip"));
    EXPECT_TRUE(zip.open(fixture("empty-first.zip")));
    EXPECT_EQ(zip.entryCount(), 2);
    EXPECT_FALSE(zip.open(fixture("not-a-zip.zip")));
    EXPECT_EQ(zip.entryCount(), 0);
}

TEST(ZipReader, AStreamThatRefusesBytesEndsTheCopy) {
    ZipReader zip(fixture("three.zip"));
    char small[100];
    TMemRefStream full(small, sizeof small);
    EXPECT_FALSE(zip.extractTo(full));
    // The entry was closed, so the next copy starts afresh.
    TStdStringStream out;
    EXPECT_TRUE(zip.extractTo(out));
    EXPECT_EQ(out.string(), fileBytes("first.txt"));
}

TEST(ZipReader, PathsAreUtf8) {
    const fs::path folder = fs::temp_directory_path() / ("vorn_zip_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path copy = folder / u8"\u00DCbersicht \u00E4\u20AC.zip";
    fs::copy_file(fs::path(VORN_TEST_DATA) / "zip" / "three.zip", copy);
    {
        ZipReader zip(fromFsPath(copy));
        EXPECT_EQ(zip.entryCount(), 3);
    }
    fs::remove_all(folder);
}
