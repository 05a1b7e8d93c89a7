#include "setupbinarywriter.h"

#include "tavolin5_session.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A growable byte file in memory.
class MemoryOutput : public SetupBinaryOutput {
public:
    uint64_t position() override { return position_; }
    void seek(uint64_t position) override { position_ = static_cast<size_t>(position); }
    void write(const void* bytes, size_t count) override {
        if (bytes_.size() < position_ + count) {
            bytes_.resize(position_ + count);
        }
        std::memcpy(bytes_.data() + position_, bytes, count);
        position_ += count;
    }
    std::string bytes_;

private:
    size_t position_ = 0;
};

class BinaryRecords : public ::testing::Test {
protected:
    std::string written(TV5_VID vid, const std::string& stored) {
        TV5_setValue(session.root(), vid, stored.data(), static_cast<uint32_t>(stored.size()));
        output.bytes_.clear();
        output.seek(0);
        writer.writeValue(session.root(), vid);
        return output.bytes_;
    }
    Tavolin5::LegacySession session;
    MemoryOutput output;
    SetupBinaryWriter writer{output};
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
    EXPECT_EQ(output.position(), 10u);
    EXPECT_EQ(output.bytes_, bytes({'x', 'x', 4, 0, 0, 0, 0x34, 0x12, 0x78, 0x56}));
}

TEST_F(BinaryRecords, ValuesAreWrittenByTheirIdClass) {
    struct Case {
        TV5_VID vid;
        std::string stored;
        std::string file;
    };
    const Case cases[] = {
        {1002, std::string("abc\0", 4), bytes({4, 'a', 'b', 'c', 0})},         // short text: 1-byte length
        {4000, std::string("abc\0", 4), std::string("abc\0", 4)},             // a 4-byte number: no length
        {4500, std::string("abc\0", 4), bytes({4, 0, 'a', 'b', 'c', 0})},      // long text: 2-byte length
        {1063, std::string("\x01\x02\x03", 3), bytes({1, 2, 3})},              // data: bytes alone
        {2006, std::string("\x09\x08", 2), bytes({9, 8})},                     // digest: bytes alone
        {1029, std::string("\x05\x00", 2), bytes({5, 0})},                     // fixed size
        {1002, std::string("\xC3\xA9t\xC3\xA9\0\x03", 7), bytes({4, 0xE9, 't', 0xE9, 0})},  // marked UTF-8 to ANSI
        {1002, std::string("\xE9t\xE9\0", 4), bytes({4, 0xE9, 't', 0xE9, 0})},  // ANSI stays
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
    EXPECT_EQ(output.bytes_, bytes({0xEA, 3, 2, 'n', 0, 0x05, 4, 7, 0, 0x6F, 4, 5, 0, 'l', 'o', 'n', 'g', 0}));
    output.bytes_.clear();
    output.seek(0);
    writer.writeItemValuesExcept(session.root(), {1002});
    EXPECT_EQ(output.bytes_, bytes({0x05, 4, 7, 0}));
}
