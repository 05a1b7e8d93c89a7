#include "simlink/message_recordbuffer.h"

#include <gtest/gtest.h>

#include <numeric>

namespace simlink {

using namespace simlink::message;

TEST(RecordBuffer, HeaderIsItsOwnChunkAndCountsOnlyBodyBytes) {
    RecordBuffer buffer;
    buffer.appendValue(std::uint32_t{0x11223344});
    const auto chunks = buffer.finish(4);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0], (RecordBuffer::Chunk{4, 0, 4, 0, 0, 0}));
    EXPECT_EQ(chunks[1], (RecordBuffer::Chunk{0x44, 0x33, 0x22, 0x11}));
}

TEST(RecordBuffer, EmptyBodyIsTheHeaderAlone) {
    RecordBuffer buffer;
    const auto chunks = buffer.finish(5);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0], (RecordBuffer::Chunk{5, 0, 0, 0, 0, 0}));
}

TEST(RecordBuffer, NewChunksAreAtLeast512BytesOrThePowerOfTwoThatHoldsTheRest) {
    RecordBuffer buffer;
    std::vector<std::uint8_t> first(512);
    buffer.append(first);
    EXPECT_EQ(buffer.chunks().size(), 2u);
    buffer.appendValue(std::uint8_t{1});  // the chunk is full: a new one of 512
    ASSERT_EQ(buffer.chunks().size(), 3u);
    EXPECT_EQ(buffer.chunks()[2].size(), 512u);
    std::vector<std::uint8_t> more(511 + 600);
    buffer.append(more);  // 511 fill the chunk, 600 go to one of 1024
    ASSERT_EQ(buffer.chunks().size(), 4u);
    EXPECT_EQ(buffer.chunks()[3].size(), 1024u);
    EXPECT_EQ(buffer.bodySize(), 512u + 1u + 1111u);
}

TEST(RecordBuffer, ValueStraddlingAChunkEndIsSplitInOrder) {
    RecordBuffer buffer;
    std::vector<std::uint8_t> fill(510, 0xEE);
    buffer.append(fill);
    buffer.appendValue(std::uint32_t{0x04030201});
    const auto chunks = buffer.finish(9);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[1][510], 1);
    EXPECT_EQ(chunks[1][511], 2);
    EXPECT_EQ(chunks[2], (RecordBuffer::Chunk{3, 4}));  // the last chunk is cut to its bytes
    EXPECT_EQ(chunks[0][2], 514 & 0xFF);
    EXPECT_EQ(chunks[0][3], 514 >> 8);
}

TEST(RecordBuffer, LargeAppendKeepsEveryByte) {
    RecordBuffer buffer;
    std::vector<std::uint8_t> bytes(70000);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    buffer.append(bytes);
    const auto chunks = buffer.finish(6);
    std::vector<std::uint8_t> joined;
    for (std::size_t i = 1; i < chunks.size(); ++i) {
        joined.insert(joined.end(), chunks[i].begin(), chunks[i].end());
    }
    EXPECT_EQ(joined, bytes);
}

TEST(RecordBuffer, FinishStartsTheNextRecord) {
    RecordBuffer buffer;
    buffer.appendValue(std::uint16_t{0x0201});
    (void)buffer.finish(7);
    EXPECT_EQ(buffer.bodySize(), 0u);
    const auto empty = buffer.finish(3);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0], (RecordBuffer::Chunk{3, 0, 0, 0, 0, 0}));
    buffer.appendValue(std::uint8_t{9});
    const auto chunks = buffer.finish(8);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0], (RecordBuffer::Chunk{8, 0, 1, 0, 0, 0}));
    EXPECT_EQ(chunks[1], (RecordBuffer::Chunk{9}));
}

}  // namespace simlink
