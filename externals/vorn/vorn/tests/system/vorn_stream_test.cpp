#include "vorn/system/vorn_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "vorn/system/vorn_winapiexception.h"

using namespace vorn;

namespace {

template <class Error>
std::int32_t codeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.code();
    }
    ADD_FAILURE() << "no exception";
    return 0;
}

}  // namespace

TEST(MemoryStream, SeekBoundsTable) {
    std::array<std::uint8_t, 10> bytes{};
    struct Case {
        std::int64_t start, offset;
        int origin;
        bool ok;
        std::int64_t after;
    };
    const Case cases[] = {
        {3, 10, TStream::Begin, true, 10},   {3, 11, TStream::Begin, false, 3},
        {3, -1, TStream::Begin, false, 3},   {3, 7, TStream::Current, true, 10},
        {3, -4, TStream::Current, false, 3}, {3, -10, TStream::End, true, 0},
        {3, -11, TStream::End, false, 3},    {3, 0, TStream::End, true, 10},
        {3, 1, TStream::End, false, 3},      {3, INT64_MAX, TStream::Current, false, 3},
    };
    for (const Case& c : cases) {
        TConstMemRefStream stream(bytes.data(), 10);
        ASSERT_TRUE(stream.seek(c.start, TStream::Begin));
        EXPECT_EQ(stream.seek(c.offset, c.origin), c.ok) << c.offset << " from " << c.origin;
        EXPECT_EQ(stream.position(), c.after);
    }
}

TEST(MemoryStream, ReadIsAllOrNothing) {
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    TConstMemRefStream stream(bytes, 4);
    std::uint8_t out[5] = {};
    stream.seek(1, TStream::Begin);
    EXPECT_EQ(codeOf<EReadError>([&] { stream.read(out, 4); }), 38);
    EXPECT_EQ(stream.position(), 1);
    EXPECT_EQ(out[0], 0);
    stream.read(out, 3);
    EXPECT_EQ(out[2], 4);
    EXPECT_EQ(stream.position(), 4);
}

TEST(MemoryStream, WriteErrorsTable) {
    std::uint8_t bytes[4] = {};
    TConstMemRefStream readOnly(bytes, 4);
    EXPECT_EQ(codeOf<EWriteError>([&] { readOnly.write(bytes, 0); }), 19);
    TMemRefStream fixed(bytes, 4);
    fixed.seek(2, TStream::Begin);
    EXPECT_EQ(codeOf<EWriteError>([&] { fixed.write("abc", 3); }), 38);
    EXPECT_EQ(fixed.position(), 2);
    fixed.write("ab", 2);
    EXPECT_EQ(bytes[3], 'b');
}

TEST(MemoryStream, ReadStringAtEndAndPastIt) {
    TStdStringStream stream;
    stream.write("hello", 5);
    std::string text = "x";
    stream.readString(text, 0);
    EXPECT_EQ(text, "");
    stream.seek(1, TStream::Begin);
    EXPECT_EQ(codeOf<EReadError>([&] { stream.readString(text, 5); }), 38);
    EXPECT_EQ(stream.position(), 1);
    stream.readString(text, 4);
    EXPECT_EQ(text, "ello");
}

template <class Stream>
class GrowableStream : public ::testing::Test {};
using GrowableKinds = ::testing::Types<TDynamicMemStream, TStdStringStream>;
TYPED_TEST_SUITE(GrowableStream, GrowableKinds);

TYPED_TEST(GrowableStream, GrowsToTheLimitAndNoFurther) {
    TypeParam stream;
    std::vector<std::uint8_t> chunk(maxMemoryStreamSize - 1, 7);
    stream.write(chunk.data(), chunk.size());
    stream.write("x", 1);
    EXPECT_EQ(stream.size(), 0xFFFFFF);
    EXPECT_THROW(stream.write("y", 1), std::domain_error);
    EXPECT_EQ(stream.size(), 0xFFFFFF);
    EXPECT_EQ(stream.position(), 0xFFFFFF);
    // Writing inside the used bytes needs no growth.
    ASSERT_TRUE(stream.seek(0, TStream::Begin));
    stream.write("z", 1);
    EXPECT_EQ(stream.size(), 0xFFFFFF);
}

TYPED_TEST(GrowableStream, ZeroFillsAndCopies) {
    TypeParam stream;
    stream.writeZeros(5);
    stream.writeZeros(300);
    EXPECT_EQ(stream.size(), 305);
    stream.seek(0, TStream::Begin);
    TDynamicMemStream copy;
    copy.copyFrom(stream, 305);
    EXPECT_EQ(copy.size(), 305);
    EXPECT_EQ(copy.data()[304], 0);
    EXPECT_THROW(copy.copyFrom(stream, 1), EReadError);
}

TYPED_TEST(GrowableStream, CloneKeepsPositionAndOwnsItsBytes) {
    TypeParam stream;
    stream.write("abcd", 4);
    stream.seek(1, TStream::Begin);
    auto clone = stream.clone();
    EXPECT_EQ(clone->position(), 1);
    stream.seek(1, TStream::Begin);
    stream.write("X", 1);
    char c = 0;
    clone->read(&c, 1);
    EXPECT_EQ(c, 'b');
}

TEST(DynamicMemStream, CapacityDoubles) {
    TDynamicMemStream stream;
    stream.write("abc", 3);
    EXPECT_EQ(stream.capacity(), 3u);
    stream.write("d", 1);
    EXPECT_EQ(stream.capacity(), 6u);
    stream.write("0123456789", 10);
    EXPECT_EQ(stream.capacity(), 14u);
}

TEST(MemoryStream, ReferenceClonesShareMemory) {
    std::uint8_t bytes[3] = {1, 2, 3};
    TMemRefStream stream(bytes, 3);
    stream.seek(2, TStream::Begin);
    auto clone = stream.clone();
    EXPECT_EQ(clone->position(), 2);
    clone->write("\x09", 1);
    EXPECT_EQ(bytes[2], 9);
}

TEST(TStreamTest, TypedValuesAreLittleEndian) {
    TStdStringStream stream;
    stream.writeU16(0x0102);
    stream.writeU16BigEndian(0x0102);
    stream.writeU32(0x01020304);
    stream.writeU64(0x0102030405060708ULL);
    EXPECT_EQ(stream.string().substr(0, 8), std::string("\x02\x01\x01\x02\x04\x03\x02\x01", 8));
    stream.seek(0, TStream::Begin);
    EXPECT_EQ(stream.readU16(), 0x0102);
    EXPECT_EQ(stream.readU16(), 0x0201);
    EXPECT_EQ(stream.readU32(), 0x01020304u);
    EXPECT_EQ(stream.readU64(), 0x0102030405060708ULL);
}

TEST(TStreamTest, BaseCloneThrows) {
    struct Bare : TConstMemRefStream {
        using TConstMemRefStream::TConstMemRefStream;
        std::unique_ptr<TStream> clone() override { return TStream::clone(); }
    } bare(nullptr, 0);
    EXPECT_THROW(bare.clone(), Exception);
}
