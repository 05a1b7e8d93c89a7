#include "simlink/message_recordbuffer.h"

#include <gtest/gtest.h>

#include <numeric>

namespace simlink {

using namespace simlink::message;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes bytesOf(std::span<const std::uint8_t> span) {
    return Bytes(span.begin(), span.end());
}

}  // namespace

TEST(RecordBuffer, HeaderCountsOnlyBodyBytes) {
    RecordBuffer buffer;
    buffer.appendValue(std::uint32_t{0x11223344});
    EXPECT_EQ(buffer.bodySize(), 4u);
    EXPECT_EQ(bytesOf(buffer.finish(4)), (Bytes{4, 0, 4, 0, 0, 0, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(buffer.bodySize(), 0u);
}

TEST(RecordBuffer, EmptyBodyIsTheHeaderAlone) {
    RecordBuffer buffer;
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(bytesOf(buffer.finish(5)), (Bytes{5, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(buffer.empty());
}

TEST(RecordBuffer, RecordsFollowEachOtherAndFinishGivesTheLastOne) {
    RecordBuffer buffer;
    buffer.appendValue(std::uint16_t{0x0201});
    (void)buffer.finish(7);
    EXPECT_EQ(bytesOf(buffer.finish(3)), (Bytes{3, 0, 0, 0, 0, 0}));
    buffer.appendValue(std::uint8_t{9});
    EXPECT_EQ(bytesOf(buffer.bytes()), (Bytes{7, 0, 2, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0}));  // 9 is still open
    EXPECT_EQ(bytesOf(buffer.finish(8)), (Bytes{8, 0, 1, 0, 0, 0, 9}));
    EXPECT_EQ(buffer.bytes().size(), 8u + 6u + 7u);
}

TEST(RecordBuffer, LargeAppendKeepsEveryByte) {
    RecordBuffer buffer;
    Bytes body(70000);
    std::iota(body.begin(), body.end(), std::uint8_t{0});
    buffer.appendValue(std::uint8_t{1});
    buffer.append(body);
    const Bytes record = bytesOf(buffer.finish(6));
    ASSERT_EQ(record.size(), 6u + 1u + body.size());
    EXPECT_EQ(Bytes(record.begin() + 2, record.begin() + 6), (Bytes{0x71, 0x11, 0x01, 0x00}));
    EXPECT_EQ(Bytes(record.begin() + 7, record.end()), body);
}

// A body writer that fails half-way leaves no trace of its record.
TEST(RecordBuffer, DiscardingTheOpenRecordKeepsTheFinishedOnes) {
    RecordBuffer buffer;
    buffer.appendValue(std::uint8_t{1});
    (void)buffer.finish(4);
    buffer.appendValue(std::uint64_t{2});
    buffer.discardOpen();
    EXPECT_EQ(bytesOf(buffer.bytes()), (Bytes{4, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(bytesOf(buffer.finish(5)), (Bytes{5, 0, 0, 0, 0, 0}));
}

TEST(RecordBuffer, ClearedBufferKeepsItsStorage) {
    RecordBuffer buffer;
    buffer.append(Bytes(100));
    const std::uint8_t* storage = buffer.finish(6).data();
    const std::size_t capacity = buffer.capacity();
    buffer.clear();
    EXPECT_TRUE(buffer.empty());
    buffer.append(Bytes(100));
    EXPECT_EQ(buffer.finish(6).data(), storage);
    EXPECT_EQ(buffer.capacity(), capacity);
}

}  // namespace simlink
