#include "simlink/message_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace simlink {

using namespace simlink::message;

namespace {

Record recordOf(const std::vector<std::uint8_t>& body) {
    return Record{RecordHeader{7, static_cast<std::uint32_t>(body.size())}, body.data(), body.data() + body.size()};
}

}  // namespace

TEST(RecordHeader, EncodesLittleEndianIdThenLength) {
    std::uint8_t bytes[6]{};
    RecordHeader{0x0102, 0x03040506}.encode(bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 6), (std::vector<std::uint8_t>{2, 1, 6, 5, 4, 3}));
    const auto decoded = RecordHeader::decode(bytes);
    EXPECT_EQ(decoded.id, 0x0102);
    EXPECT_EQ(decoded.length, 0x03040506u);
}

TEST(RecordHeader, DecodingTooFewBytesIsAnOverrun) {
    const std::uint8_t bytes[5]{};
    EXPECT_THROW(RecordHeader::decode(bytes), std::logic_error);
}

TEST(RecordReader, ReadsFieldsInOrderAndRefusesToReadPastTheEnd) {
    const std::vector<std::uint8_t> body{0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xAA};
    auto record = recordOf(body);
    RecordReader reader(record);
    EXPECT_EQ(reader.read<std::uint8_t>(), 1);
    EXPECT_EQ(reader.read<std::uint16_t>(), 0x1234);
    EXPECT_EQ(reader.read<std::uint32_t>(), 0x12345678u);
    EXPECT_THROW(reader.read<std::uint16_t>(), RecordExceptionRead);
    EXPECT_EQ(reader.read<std::uint8_t>(), 0xAA);  // a failed read moves nothing
}

TEST(RecordReader, SignedFieldsKeepTheirSign) {
    const std::vector<std::uint8_t> body{0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    auto record = recordOf(body);
    RecordReader reader(record);
    EXPECT_EQ(reader.read<std::int32_t>(), -1);
    EXPECT_EQ(reader.read<std::int64_t>(), -2);
}

TEST(RecordReader, TextEndsAtItsNulAndExtraBytesAreLeft) {
    const std::vector<std::uint8_t> body{'h', 'i', 0, 'x', 'y'};
    auto record = recordOf(body);
    RecordReader reader(record);
    EXPECT_EQ(reader.text(), "hi");
    EXPECT_EQ(reader.remaining(), 2u);
}

TEST(RecordReader, TextWithoutNulIsAReadError) {
    const std::vector<std::uint8_t> body{'h', 'i'};
    auto record = recordOf(body);
    RecordReader reader(record);
    try {
        (void)reader.text();
        FAIL();
    } catch (const RecordExceptionRead& error) {
        EXPECT_STREQ(error.what(), "Message Read Error");
    }
}

TEST(RecordReader, ByteRunLongerThanTheBodyIsAReadError) {
    const std::vector<std::uint8_t> body{10, 0, 1, 2, 3, 4, 5};
    auto record = recordOf(body);
    RecordReader reader(record);
    EXPECT_THROW(reader.run<std::uint16_t>(), RecordExceptionRead);
}

TEST(RecordReader, EmptyBodyReadsNothing) {
    RecordReader reader(Record{});
    EXPECT_EQ(reader.bytes(0).size(), 0u);
    EXPECT_THROW(reader.read<std::uint8_t>(), RecordExceptionRead);
}

}  // namespace simlink
