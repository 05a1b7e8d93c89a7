#include "simlink/hostio.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <numeric>

#include "testsupport/capturelog.h"

namespace simlink {

using Bytes = std::vector<std::uint8_t>;

namespace {

struct Received {
    std::uint16_t id;
    Bytes body;
    bool nullBody;
};

class RecordingHandler : public message::Handler {
public:
    void onRecord(const message::Record& record) override {
        records.push_back({record.header.id, Bytes(record.begin, record.end), record.begin == nullptr});
        EXPECT_EQ(record.header.length, static_cast<std::uint32_t>(record.end - record.begin));
        if (onEach) {
            onEach(record);
        }
    }
    std::vector<Received> records;
    std::function<void(const message::Record&)> onEach;
};

class HostIoTest : public ::testing::Test {
protected:
    HostIoTest() { boost::asio::local::connect_pair(local, peer); }

    // Everything the peer has received so far.
    Bytes drainPeer() {
        context.restart();
        context.poll();
        Bytes result;
        peer.non_blocking(true);
        std::uint8_t buffer[65536];
        boost::system::error_code error;
        for (;;) {
            const std::size_t n = peer.read_some(boost::asio::buffer(buffer), error);
            if (error) {
                break;
            }
            result.insert(result.end(), buffer, buffer + n);
        }
        return result;
    }

    void peerWrite(const Bytes& bytes) { boost::asio::write(peer, boost::asio::buffer(bytes)); }

    void pollAll() {
        context.restart();
        context.poll();
    }

    boost::asio::io_context context;
    HostIo::Stream local{context};
    HostIo::Stream peer{context};
    RecordingHandler handler;
    HostIo link{local, handler};
    testsupport::CaptureLog log;
};

Bytes header(std::uint16_t id, std::uint32_t length) {
    Bytes bytes(6);
    message::RecordHeader{id, length}.encode(bytes.data());
    return bytes;
}

void appendLe(Bytes& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

TEST_F(HostIoTest, RecordsWithoutBodyAreSixBytes) {
    link.sendQuit();
    link.queueRecord(SimMessageId::Start);
    EXPECT_EQ(drainPeer(), (Bytes{0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
}

TEST_F(HostIoTest, PanelColourIsTenBytes) {
    link.sendPanelColour(0xFF8000);
    EXPECT_EQ(drainPeer(), (Bytes{0x04, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x00}));
}

TEST_F(HostIoTest, BodiesOfTheTypedSenders) {
    message::CanFrameBody can;
    can.bus = 1;
    can.length = 3;
    can.id = 0x20000123;
    can.data = message::canData(Bytes{0xA, 0xB, 0xC}.data(), 3);
    link.sendCanFrame(can);
    const Bytes serial{'$', 'G'};
    link.sendSerialData({0, serial});
    link.sendParameterValue({20001, -1, 0x0102030405060708});
    const Bytes expected{
        7, 0, 14, 0, 0, 0, 1,    3,    0x23, 0x01, 0,    0x20, 0xA,  0xB,  0xC,  0,    0,    0,    0, 0,  // CanFrame
        8, 0, 5,  0, 0, 0, 0,    2,    0,    '$',  'G',                                                   // SerialData
        9, 0, 20, 0, 0, 0, 0x21, 0x4E, 0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // ParameterValue
        8, 7, 6,  5, 4, 3, 2,    1};
    EXPECT_EQ(drainPeer(), expected);
}

TEST_F(HostIoTest, EmptyByteRunsStopAfterTheirCount) {
    link.sendSerialData({3, {}});
    link.sendFileData({0, 0, {}});
    EXPECT_EQ(drainPeer(), (Bytes{8, 0, 3,  0, 0, 0, 3, 0, 0,  //
                                  6, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The designer's upload: a 70,000-byte setup whose bytes 10-13 carry its
// length, sent in blocks of 0x8000, each block paced by its callback.
TEST_F(HostIoTest, SetupUploadInFileDataBlocks) {
    Bytes image(70000);
    std::iota(image.begin(), image.end(), std::uint8_t{0});
    for (int i = 0; i < 4; ++i) {
        image[10 + i] = static_cast<std::uint8_t>(image.size() >> (8 * i));
    }
    std::size_t offset = 0;
    int callbacks = 0;
    std::function<void()> sendNext = [&] {
        if (offset >= image.size()) {
            return;
        }
        const std::size_t count = std::min<std::size_t>(0x8000, image.size() - offset);
        const message::FileDataBody block{0, offset, std::span(image).subspan(offset, count)};
        offset += count;
        link.sendFileData(block, [&] {
            ++callbacks;
            sendNext();
        });
    };
    sendNext();
    Bytes wire;
    for (int round = 0; round < 10; ++round) {
        const Bytes part = drainPeer();
        wire.insert(wire.end(), part.begin(), part.end());
    }
    EXPECT_EQ(callbacks, 3);

    Bytes expected;
    for (std::size_t at = 0; at < image.size(); at += 0x8000) {
        const std::size_t count = std::min<std::size_t>(0x8000, image.size() - at);
        const Bytes head = header(6, static_cast<std::uint32_t>(12 + count));
        expected.insert(expected.end(), head.begin(), head.end());
        appendLe(expected, 0, 2);
        appendLe(expected, at, 8);
        appendLe(expected, count, 2);
        expected.insert(expected.end(), image.begin() + static_cast<std::ptrdiff_t>(at),
                        image.begin() + static_cast<std::ptrdiff_t>(at + count));
    }
    ASSERT_EQ(wire.size(), expected.size());
    EXPECT_EQ(wire, expected);
    EXPECT_EQ(Bytes(wire.begin() + 28, wire.begin() + 32), (Bytes{0x70, 0x11, 0x01, 0x00}));
}

TEST_F(HostIoTest, RecordsQueuedDuringAWriteFormOneBatchClosedByACallback) {
    link.sendQuit();  // in flight at once
    int calls = 0;
    link.sendPanelColour(1);
    link.sendPanelColour(2);
    link.sendPanelColour(3);
    link.sendPanelColour(4, [&] { ++calls; });
    EXPECT_EQ(link.pendingBatches(), 1u);
    link.sendPanelColour(5, [&] { ++calls; });  // the last batch has a callback: a new batch
    EXPECT_EQ(link.pendingBatches(), 2u);
    const Bytes wire = drainPeer();
    EXPECT_EQ(wire.size(), 6u + 5 * 10u);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(link.pendingBatches(), 0u);
}

TEST_F(HostIoTest, RecordQueuedByACallbackGoesOutAsTheNextBatch) {
    link.sendPanelColour(1, [&] {
        link.sendQuit();
        EXPECT_EQ(link.pendingBatches(), 1u);
    });
    EXPECT_EQ(drainPeer().size(), 16u);
}

TEST_F(HostIoTest, WriteErrorDropsTheQueueAndItsCallbacks) {
    peer.close();
    bool called = false;
    link.sendQuit();
    link.sendPanelColour(1, [&] { called = true; });
    pollAll();
    EXPECT_TRUE(link.isClosed());
    EXPECT_FALSE(called);
    EXPECT_EQ(log.matching("Host IO write error:").size(), 1u);
    EXPECT_FALSE(local.is_open());
}

TEST_F(HostIoTest, RecordsSplitAcrossReadsAreDeliveredWholeAndInOrder) {
    link.readHeader();
    Bytes wire = header(5, 0);
    const Bytes second = header(4, 4);
    wire.insert(wire.end(), second.begin(), second.end());
    for (std::uint8_t b : {0x00, 0x80, 0xFF, 0x00}) {
        wire.push_back(b);
    }
    for (std::uint8_t byte : wire) {
        peerWrite({byte});
        pollAll();
    }
    ASSERT_EQ(handler.records.size(), 2u);
    EXPECT_EQ(handler.records[0].id, 5);
    EXPECT_TRUE(handler.records[0].nullBody);
    EXPECT_EQ(handler.records[1].id, 4);
    EXPECT_EQ(handler.records[1].body, (Bytes{0x00, 0x80, 0xFF, 0x00}));
}

TEST_F(HostIoTest, BodyLongerThanOneReadPieceIsDeliveredOnce) {
    link.readHeader();
    Bytes body(65537);
    std::iota(body.begin(), body.end(), std::uint8_t{7});
    std::thread writer([&] {
        Bytes wire = header(3, static_cast<std::uint32_t>(body.size()));
        wire.insert(wire.end(), body.begin(), body.end());
        boost::asio::write(peer, boost::asio::buffer(wire));
    });
    while (handler.records.empty()) {
        context.restart();
        context.run_one();
    }
    writer.join();
    ASSERT_EQ(handler.records.size(), 1u);
    EXPECT_EQ(handler.records[0].body, body);
}

TEST_F(HostIoTest, PeerClosingMidBodyLogsOnceAndDeliversNothing) {
    link.readHeader();
    Bytes wire = header(8, 10);
    wire.insert(wire.end(), {1, 2, 3});
    peerWrite(wire);
    peer.close();
    pollAll();
    EXPECT_TRUE(handler.records.empty());
    EXPECT_TRUE(link.isClosed());
    EXPECT_EQ(log.matching("Host IO read error:").size(), 1u);
    EXPECT_FALSE(local.is_open());
}

TEST_F(HostIoTest, CancelledReadLogsNothing) {
    link.readHeader();
    peerWrite(header(8, 10));
    pollAll();  // the body read is now pending
    link.setClosed();
    local.cancel();
    pollAll();
    EXPECT_TRUE(handler.records.empty());
    EXPECT_EQ(log.matching("Host IO").size(), 0u);
    EXPECT_FALSE(local.is_open());
}

TEST_F(HostIoTest, HandlerClosingTheLinkEndsReading) {
    handler.onEach = [&](const message::Record&) { link.setClosed(); };
    link.readHeader();
    Bytes wire = header(0, 0);
    const Bytes second = header(5, 0);
    wire.insert(wire.end(), second.begin(), second.end());
    peerWrite(wire);
    pollAll();
    EXPECT_EQ(handler.records.size(), 1u);
    EXPECT_TRUE(context.stopped());  // nothing pending any more
}

TEST_F(HostIoTest, OversizedBodyIsRefusedBeforeAllocating) {
    link.readHeader();
    peerWrite(header(3, message::maxBodyLength + 1));
    context.restart();
    EXPECT_THROW(context.poll(), message::RecordException);
    EXPECT_TRUE(handler.records.empty());
}

TEST_F(HostIoTest, HandlerErrorLeavesTheLoopAndStopsReading) {
    handler.onEach = [](const message::Record&) { throw std::runtime_error("Unknown message ID"); };
    link.readHeader();
    Bytes wire = header(13, 0);
    const Bytes second = header(5, 0);
    wire.insert(wire.end(), second.begin(), second.end());
    peerWrite(wire);
    context.restart();
    EXPECT_THROW(context.poll(), std::runtime_error);
    pollAll();
    EXPECT_EQ(handler.records.size(), 1u);
}

}  // namespace simlink
