#include "host/simmemory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorrel {

TEST(SimMemory, DeclaringGrowsButNeverShrinks) {
    SimMemory memory;
    memory.resize(32768, 0x00);
    EXPECT_EQ(memory.size(), 32768u);
    const std::uint8_t byte = 0x42;
    memory.write(5, &byte, 1);
    memory.resize(32768, 0x00);
    memory.resize(100, 0x00);
    std::uint8_t read = 0;
    memory.read(5, &read, 1);
    EXPECT_EQ(read, 0x42);  // contents kept
    memory.resize(65536, 0x00);
    memory.read(5, &read, 1);
    EXPECT_EQ(read, 0x00);  // old contents gone
    EXPECT_EQ(memory.size(), 65536u);
}

TEST(SimMemory, RangeChecksNeverWrap) {
    SimMemory memory;
    memory.resize(0x100, 0xFF);
    std::array<std::uint8_t, 0x20> buffer{};
    EXPECT_THROW(memory.read(0xFFFFFFF0u, buffer.data(), 0x20), std::runtime_error);
    EXPECT_THROW(memory.write(0xF0, buffer.data(), 0x20), std::runtime_error);
    EXPECT_THROW(memory.set(0x100, 0, 1), std::runtime_error);
    EXPECT_NO_THROW(memory.write(0xE0, buffer.data(), 0x20));
    try {
        memory.write(0xFFFFFFF0u, buffer.data(), 0x20);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "SimMemory::write overrun");
    }
}

TEST(SimMemory, UndeclaredRegionHoldsNothing) {
    SimMemory memory;
    std::uint8_t byte = 0;
    EXPECT_NO_THROW(memory.read(0, &byte, 0));
    EXPECT_THROW(memory.read(0, &byte, 1), std::runtime_error);
    EXPECT_THROW(memory.pointer(), std::runtime_error);
}

TEST(SimMemory, SixtyFourMebibytesStayInRamOneMoreByteGoesToAFile) {
    SimMemory ram;
    ram.resize(0x4000000, 0xFF);
    EXPECT_FALSE(ram.isFileBacked());
    EXPECT_NE(ram.pointer(), nullptr);
    SimMemory file;
    file.resize(0x4000001, 0xFF);
    EXPECT_TRUE(file.isFileBacked());
    EXPECT_EQ(file.size(), 0x4100000u);
    try {
        file.pointer();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "File based NAND simulation does not allow pointer access");
    }
}

class PagedNandTest : public ::testing::Test {
protected:
    PagedNandTest() { memory.resize(0x10000000, 0xFF); }
    SimMemory memory;
};

TEST_F(PagedNandTest, NeverWrittenPagesReadErasedAndCostNothing) {
    std::vector<std::uint8_t> bytes(4096, 0);
    memory.read(0x0FFFF000, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(4096, 0xFF));
    EXPECT_EQ(memory.file().allocatedPages(), 0u);
}

TEST_F(PagedNandTest, WriteStraddlingAPageBoundaryAllocatesBothPages) {
    const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    memory.write(0x300000 - 4, bytes, 8);
    EXPECT_EQ(memory.file().allocatedPages(), 2u);
    std::uint8_t back[12]{};
    memory.read(0x300000 - 6, back, 12);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 12),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 0xFF}));
}

TEST_F(PagedNandTest, FillingWithTheErasedValueAllocatesNothing) {
    memory.set(0x500000, 0xFF, 0x100000);
    EXPECT_EQ(memory.file().allocatedPages(), 0u);
    memory.set(0x500010, 0x00, 16);
    EXPECT_EQ(memory.file().allocatedPages(), 1u);
    std::uint8_t back[4]{};
    memory.read(0x50000E, back, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 4), (std::vector<std::uint8_t>{0xFF, 0xFF, 0, 0}));
}

// Without a temporary folder a file-backed region cannot be made.
TEST(PagedNand, MissingTemporaryFolderFails) {
    const char* saved = std::getenv("TMPDIR");
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("TMPDIR", "/nonexistent/simmemory-test", 1);
    PagedFileNAND file;
    try {
        file.create(0x100000, 0xFF);
        ADD_FAILURE() << "a file was made without a temporary folder";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "GetTempPath failed");
    }
    if (saved != nullptr) {
        ::setenv("TMPDIR", previous.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}

}  // namespace quorrel
