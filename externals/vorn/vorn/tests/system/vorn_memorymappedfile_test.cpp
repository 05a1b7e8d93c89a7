#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_hex.h"
#include "vorn/crypto/vorn_filehash.h"
#include "vorn/system/vorn_filehandle.h"
#include "vorn/system/vorn_memorymappedfile.h"
#include "vorn/system/vorn_stream.h"
#include "vorn/system/vorn_winapiexception.h"

namespace {

namespace fs = std::filesystem;

class MappedFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vorn_mapped_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    vorn::String write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return vorn::String::fromUtf8(path.string());
    }

    fs::path dir_;
};

std::vector<std::uint8_t> pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    return bytes;
}

template <std::size_t N>
std::string hex(const std::array<std::uint8_t, N>& digest) {
    return vorn::toHexLowerString(digest.data(), N);
}

std::string openSslHex(const EVP_MD* md, const std::vector<std::uint8_t>& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest, &size, md, nullptr);
    return vorn::toHexLowerString(digest, size);
}

TEST_F(MappedFileTest, MapsAlignedViews) {
    const std::uint32_t unit = vorn::allocationGranularity();
    const auto bytes = pattern(unit * 3 + 10);
    vorn::MemoryMappedFile file(write("a.bin", bytes));
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), static_cast<std::int64_t>(bytes.size()));

    const std::uint8_t* view = file.map(unit, unit + 10);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(view, view + unit + 10),
              std::vector<std::uint8_t>(bytes.begin() + unit, bytes.begin() + 2 * unit + 10));
    EXPECT_THROW(file.map(unit / 2, 10), vorn::InternalException);
    EXPECT_EQ(file.map(unit * 3, 11), nullptr);  // reaches past the end
    EXPECT_EQ(file.alignDown(unit + 5), unit);

    file.unmap(view);
    EXPECT_THROW(file.unmap(view), vorn::InternalException);

    const std::uint8_t* whole = file.map(0, 0);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole[bytes.size() - 1], bytes.back());
    file.close();  // releases the remaining view
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.size(), 0);
    EXPECT_THROW(file.map(0, 1), vorn::InternalException);
    EXPECT_THROW(file.init(), vorn::InternalException);
}

TEST_F(MappedFileTest, EmptyAndMissingFiles) {
    vorn::MemoryMappedFile empty(write("empty.bin", {}));
    EXPECT_EQ(empty.size(), 0);
    EXPECT_THROW(empty.map(0, 1), vorn::Exception);

    // A file that cannot be opened fails as the file stream does, for the
    // mapped file and for every digest of it.
    const vorn::String missing = vorn::String::fromUtf8((dir_ / "missing").string());
    const std::vector<std::function<void()>> opens = {
        [&] { vorn::MemoryMappedFile file(missing); },
        [&] { vorn::FileHash::fromFile(missing); },
        [&] { vorn::FileHash::sha256FromFile(missing); },
        [&] { vorn::FileHash::md5FromFile(missing); },
    };
    for (const auto& open : opens) {
        try {
            open();
            ADD_FAILURE() << "a missing file opened";
        } catch (const vorn::WinApiException& e) {
            EXPECT_EQ(e.code(), 2);
            EXPECT_TRUE(vorn::toUtf8(e.message()).starts_with("Failed to open file '")) << vorn::toUtf8(e.message());
        }
    }
}

// Sharing: the mapped file lets others read and write the file meanwhile,
// and an exclusive holder keeps it from being mapped.
TEST_F(MappedFileTest, OpensSharedForReading) {
    const vorn::String path = write("shared.bin", pattern(10));
    {
        vorn::MemoryMappedFile file(path);
        EXPECT_NO_THROW(vorn::FileHandle(path, vorn::FileHandle::Read | vorn::FileHandle::Share));
    }
    vorn::FileHandle exclusive(path, vorn::FileHandle::Read | vorn::FileHandle::Write);
    try {
        vorn::MemoryMappedFile file(path);
        ADD_FAILURE() << "a file held exclusively was mapped";
    } catch (const vorn::WinApiException& e) {
        EXPECT_EQ(e.code(), 32);
    }
}

TEST_F(MappedFileTest, CopyOnWriteLeavesTheFile) {
    const auto bytes = pattern(100);
    const vorn::String path = write("cow.bin", bytes);
    vorn::MemoryMappedFile file(path);
    auto* view = const_cast<std::uint8_t*>(file.map(0, 100, vorn::MemoryMappedFile::copyOnWrite));
    ASSERT_NE(view, nullptr);
    view[0] = static_cast<std::uint8_t>(bytes[0] + 1);
    file.close();
    EXPECT_EQ(hex(vorn::FileHash::md5FromFile(path)), openSslHex(EVP_md5(), bytes));
}

TEST_F(MappedFileTest, DigestsOfFiles) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100000}}) {
        const auto bytes = pattern(size);
        const vorn::String path = write("d.bin", bytes);
        EXPECT_EQ(hex(vorn::FileHash::fromFile(path)), openSslHex(EVP_sha1(), bytes));
        EXPECT_EQ(hex(vorn::FileHash::sha256FromFile(path)), openSslHex(EVP_sha256(), bytes));
        EXPECT_EQ(hex(vorn::FileHash::md5FromFile(path)), openSslHex(EVP_md5(), bytes));
    }
}

// One window of 64 MiB, and two windows for one byte more.
TEST_F(MappedFileTest, DigestAcrossWindows) {
    for (std::uint64_t size : {vorn::FileHash::windowSize, vorn::FileHash::windowSize + 1}) {
        auto bytes = pattern(static_cast<std::size_t>(size));
        const vorn::String path = write("w.bin", bytes);
        EXPECT_EQ(hex(vorn::FileHash::md5FromFile(path)), openSslHex(EVP_md5(), bytes)) << size;
    }
}

// A file that shrinks while it is digested raises SIGBUS inside the mapped
// window; the digest turns it into an exception instead of dying.
TEST_F(MappedFileTest, FileShrinkingDuringDigestFails) {
    const vorn::String path = write("shrink.bin", pattern(static_cast<std::size_t>(vorn::FileHash::windowSize)));
    std::thread shrink([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        fs::resize_file(dir_ / "shrink.bin", 0);
    });
    try {
        vorn::FileHash::md5FromFile(path);
        ADD_FAILURE() << "the digest finished before the file shrank";
    } catch (const vorn::EReadError& e) {
        EXPECT_TRUE(vorn::toUtf8(e.message()).starts_with("Mapped memory access violation."))
            << vorn::toUtf8(e.message());
        EXPECT_EQ(e.code(), vorn::winerror::ReadFault);
    }
    shrink.join();
}

}  // namespace
