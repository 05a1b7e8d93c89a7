#include "simlink/message_bodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace simlink {

using namespace simlink::message;

namespace {

constexpr std::uint8_t untouched = 0xEE;

// bus 2, length 64, flags 3, id -2, data 1..64, then extra bytes 0xA0...
std::vector<std::uint8_t> canFdBody(std::size_t size) {
    std::vector<std::uint8_t> body{2, 64, 3, 0xFE, 0xFF, 0xFF, 0xFF};
    for (std::uint8_t i = 1; i <= 64; ++i) {
        body.push_back(i);
    }
    for (std::uint8_t extra = 0xA0; body.size() < size; ++extra) {
        body.push_back(extra);
    }
    body.resize(size);
    return body;
}

CanFdFrameRecord untouchedFrame() {
    CanFdFrameRecord frame;
    frame.bus = frame.length = frame.flags = untouched;
    frame.id = 0x5A5A5A5A;
    frame.data.fill(untouched);
    return frame;
}

}  // namespace

// Every body size from empty to beyond the record: the fields that fit are
// stored, the first that does not fails, and the cursor stands after the last
// field read.
TEST(CanFdFrameRecord, ReadsFieldByFieldAndStopsAtTheFirstShortOne) {
    struct Field {
        std::size_t size;
        bool (*stored)(const CanFdFrameRecord&, std::size_t piece);
    };
    const Field header[] = {
        {1, [](const CanFdFrameRecord& f, std::size_t) { return f.bus == 2; }},
        {1, [](const CanFdFrameRecord& f, std::size_t) { return f.length == 64; }},
        {1, [](const CanFdFrameRecord& f, std::size_t) { return f.flags == 3; }},
        {4, [](const CanFdFrameRecord& f, std::size_t) { return f.id == -2; }},
    };
    const auto pieceStored = [](const CanFdFrameRecord& f, std::size_t piece) {
        for (std::size_t i = piece * 8; i < piece * 8 + 8; ++i) {
            if (f.data[i] != i + 1) {
                return false;
            }
        }
        return true;
    };
    std::vector<Field> fields(std::begin(header), std::end(header));
    for (std::size_t piece = 0; piece < 8; ++piece) {
        fields.push_back({8, pieceStored});
    }

    for (std::size_t size = 0; size <= 80; ++size) {
        SCOPED_TRACE(size);
        const auto body = canFdBody(size);
        RecordReader reader(body.data(), body.data() + body.size());
        auto frame = untouchedFrame();
        if (size < 71) {
            EXPECT_THROW(readCanFdFrameRecord(reader, frame), RecordExceptionRead);
        } else {
            EXPECT_NO_THROW(readCanFdFrameRecord(reader, frame));
        }
        std::size_t end = 0;
        std::size_t piece = 0;
        for (const auto& field : fields) {
            const bool fits = end + field.size <= size;
            const bool isPiece = field.size == 8;
            EXPECT_EQ(field.stored(frame, piece), fits) << "field ending at " << end + field.size;
            if (fits) {
                end += field.size;
            }
            piece += isPiece ? 1 : 0;
        }
        if (size < 71) {
            // Nothing after the failing field was touched.
            EXPECT_EQ(reader.remaining(), size - end);
        } else {
            EXPECT_EQ(reader.remaining(), size - 71);  // the rest is the caller's
        }
    }
}

TEST(CanFdFrameRecord, SeventyBytesFailOnTheLastPieceOfData) {
    const auto body = canFdBody(70);
    RecordReader reader(body.data(), body.data() + body.size());
    auto frame = untouchedFrame();
    EXPECT_THROW(readCanFdFrameRecord(reader, frame), RecordExceptionRead);
    EXPECT_EQ(frame.data[55], 56);
    EXPECT_TRUE(std::all_of(frame.data.begin() + 56, frame.data.end(), [](std::uint8_t b) { return b == untouched; }));
    EXPECT_EQ(reader.remaining(), 7u);
}

TEST(CanFdFrameRecord, WriterAndReaderAgreeOnTheWireOrder) {
    CanFdFrameRecord sent;
    sent.bus = 1;
    sent.length = 12;
    sent.flags = 0x81;
    sent.id = -0x12345678;
    for (std::size_t i = 0; i < sent.data.size(); ++i) {
        sent.data[i] = static_cast<std::uint8_t>(0xFF - i);
    }
    RecordBuffer buffer;
    writeBody(buffer, sent);
    const auto bytes = buffer.finish(static_cast<std::uint16_t>(SimMessageId::CanFdFrame));
    ASSERT_EQ(bytes.size(), RecordHeader::size + 71);
    const std::uint8_t* body = bytes.data() + RecordHeader::size;
    EXPECT_EQ(body[1], 12);  // length before flags on the wire
    EXPECT_EQ(body[2], 0x81);

    RecordReader reader(body, body + 71);
    auto received = untouchedFrame();
    readCanFdFrameRecord(reader, received);
    EXPECT_EQ(received.bus, sent.bus);
    EXPECT_EQ(received.length, sent.length);
    EXPECT_EQ(received.flags, sent.flags);
    EXPECT_EQ(received.id, sent.id);
    EXPECT_EQ(received.data, sent.data);
    EXPECT_EQ(reader.remaining(), 0u);
}

}  // namespace simlink
