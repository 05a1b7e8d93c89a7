#include "designer/setup/setupbinarywriter.h"

#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace kestal {

namespace {

// The writer's own file stream on a scratch file, read back whole.
class BinaryRecords : public ::testing::Test {
protected:
    BinaryRecords() {
        const std::string path = ::testing::TempDir() + "setupbinarywriter_" + std::to_string(::getpid());
        output.open(vorn::String(path.c_str()), vorn::FileHandle::Read | vorn::FileHandle::Write |
                                                    vorn::FileHandle::Create | vorn::FileHandle::DeleteOnClose);
        output.handle().setSize(0);
    }

    std::string fileBytes() {
        const int64_t position = output.position();
        std::string bytes(static_cast<size_t>(output.size()), '\0');
        output.seek(0, vorn::TStream::Begin);
        output.read(bytes.data(), bytes.size());
        output.seek(position, vorn::TStream::Begin);
        return bytes;
    }
    void startOver() {
        output.handle().setSize(0);
        output.seek(0, vorn::TStream::Begin);
    }
    std::string written(TV5_VID vid, const std::string& stored) {
        TV5_setValue(session.root(), vid, stored.data(), static_cast<uint32_t>(stored.size()));
        startOver();
        writer.writeValue(session.root(), vid);
        return fileBytes();
    }

    tavolin5::LegacySession session;
    SetupBinaryWriter writer;
    vorn::TFileStream& output = writer.stream();
};

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) {
        out += static_cast<char>(value);
    }
    return out;
}

}  // namespace

TEST_F(BinaryRecords, RecordLengthIsPatchedAndThePositionKept) {
    output.write("xx", 2);
    SetupRecordLength record(output);
    const uint16_t words[] = {0x1234, 0x5678};
    output.write(words, sizeof words);
    record.finish();
    EXPECT_EQ(output.position(), 10);
    EXPECT_EQ(fileBytes(), bytes({'x', 'x', 4, 0, 0, 0, 0x34, 0x12, 0x78, 0x56}));
}

TEST_F(BinaryRecords, ValuesAreWrittenByTheirIdClass) {
    struct Case {
        TV5_VID vid;
        std::string stored;
        std::string file;
    };
    const Case cases[] = {
        {1002, std::string("abc\0", 4), bytes({4, 'a', 'b', 'c', 0})},     // short text: 1-byte length
        {4000, std::string("abc\0", 4), std::string("abc\0", 4)},          // a 4-byte number: no length
        {4500, std::string("abc\0", 4), bytes({4, 0, 'a', 'b', 'c', 0})},  // long text: 2-byte length
        {1063, std::string("\x01\x02\x03", 3), bytes({1, 2, 3})},          // data: bytes alone
        {2006, std::string("\x09\x08", 2), bytes({9, 8})},                 // digest: bytes alone
        {1029, std::string("\x05\x00", 2), bytes({5, 0})},                 // fixed size
        {1002, std::string("\xC3\xA9t\xC3\xA9\0\x03", 7), bytes({4, 0xE9, 't', 0xE9, 0})},  // marked UTF-8 to ANSI
        {1002, std::string("\xE9t\xE9\0", 4), bytes({4, 0xE9, 't', 0xE9, 0})},              // ANSI stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vid);
        EXPECT_EQ(written(c.vid, c.stored), c.file);
    }
}

TEST_F(BinaryRecords, WithoutTextConversionTheStoredBytesGoOut) {
    writer.setTextConversion(false);
    EXPECT_EQ(written(1002, std::string("\xC3\xA9\0\x03", 4)), bytes({4, 0xC3, 0xA9, 0, 3}));
    const std::string longest(255, 'a');
    EXPECT_EQ(written(2001, longest), bytes({255}) + longest);
}

TEST_F(BinaryRecords, GlyphMapsMapEveryTextTheirWay) {
    writer.setGlyphMap({{0xE9, 0x82}, {0x20AC, 0x80}});
    EXPECT_EQ(written(1002, std::string("\xE2\x82\xAC\xC3\xA9x\xE2\x84\xA2\0\x03", 11)),
              bytes({5, 0x80, 0x82, 'x', '?', 0}));
    EXPECT_EQ(written(1002, std::string("\x80\xE9\0", 3)), bytes({3, 0x80, 0x82, 0}));  // ANSI first
}

TEST_F(BinaryRecords, ItemValuesCarryTheirIds) {
    const uint16_t number = 7;
    TV5_setValue(session.root(), 1029, &number, 2);
    TV5_setValue(session.root(), 1135, "long\0", 5);
    TV5_setValue(session.root(), 1002, "n\0", 2);
    writer.writeItemValues(session.root());
    EXPECT_EQ(fileBytes(), bytes({0xEA, 3, 2, 'n', 0, 0x05, 4, 7, 0, 0x6F, 4, 5, 0, 'l', 'o', 'n', 'g', 0}));
    startOver();
    writer.writeItemValuesExcept(session.root(), {1002});
    EXPECT_EQ(fileBytes(), bytes({0x05, 4, 7, 0}));
}

}  // namespace kestal
