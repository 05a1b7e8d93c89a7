#include "simlink/hostio.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <numeric>
#include <random>
#include <string>

#include "testsupport/capturelog.h"

namespace simlink {

using Bytes = std::vector<std::uint8_t>;

namespace {

struct Received {
    std::uint16_t id;
    Bytes body;
    bool nullBody;

    friend bool operator==(const Received&, const Received&) = default;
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
    link.startReading();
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
    link.startReading();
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
    link.startReading();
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
    link.startReading();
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
    link.startReading();
    Bytes wire = header(0, 0);
    const Bytes second = header(5, 0);
    wire.insert(wire.end(), second.begin(), second.end());
    peerWrite(wire);
    pollAll();
    EXPECT_EQ(handler.records.size(), 1u);
    EXPECT_TRUE(context.stopped());  // nothing pending any more
}

TEST_F(HostIoTest, OversizedBodyIsRefusedBeforeAllocating) {
    link.startReading();
    peerWrite(header(3, message::maxBodyLength + 1));
    context.restart();
    EXPECT_THROW(context.poll(), message::RecordException);
    EXPECT_TRUE(handler.records.empty());
}

TEST_F(HostIoTest, HandlerErrorLeavesTheLoopAndStopsReading) {
    handler.onEach = [](const message::Record&) { throw std::runtime_error("Unknown message ID"); };
    link.startReading();
    Bytes wire = header(13, 0);
    const Bytes second = header(5, 0);
    wire.insert(wire.end(), second.begin(), second.end());
    peerWrite(wire);
    context.restart();
    EXPECT_THROW(context.poll(), std::runtime_error);
    pollAll();
    EXPECT_EQ(handler.records.size(), 1u);
}

// --- the buffered reader against the reader it replaced

namespace {

// The reader as it was, kept to compare with: one exact read for each
// header and one for each body.
class ExactReads {
public:
    ExactReads(HostIo::Stream& stream, message::Handler& handler) : stream_(stream), handler_(handler) {}

    void startReading() {
        if (closed_) {
            return;
        }
        boost::asio::async_read(stream_, boost::asio::buffer(header_),
                                [this](const boost::system::error_code& error, std::size_t) { onHeader(error); });
    }
    void setClosed() { closed_ = true; }

private:
    void onHeader(const boost::system::error_code& error) {
        if (error) {
            fail(error);
            return;
        }
        current_ = message::RecordHeader::decode(header_);
        if (current_.length == 0) {
            handler_.onRecord(message::Record{current_, nullptr, nullptr});
            startReading();
            return;
        }
        if (current_.length > message::maxBodyLength) {
            throw message::RecordException("Record body too long: " + std::to_string(current_.length) + " bytes");
        }
        body_.resize(current_.length);
        boost::asio::async_read(stream_, boost::asio::buffer(body_),
                                [this](const boost::system::error_code& error, std::size_t) { onBody(error); });
    }
    void onBody(const boost::system::error_code& error) {
        if (error) {
            fail(error);
            return;
        }
        handler_.onRecord(message::Record{current_, body_.data(), body_.data() + body_.size()});
        startReading();
    }
    void fail(const boost::system::error_code& error) {
        vorn::logging::log(vorn::logging::Error, "Host IO read error:", error.message());
        closed_ = true;
        stream_.close();
    }

    HostIo::Stream& stream_;
    message::Handler& handler_;
    std::array<std::uint8_t, message::RecordHeader::size> header_{};
    Bytes body_;
    message::RecordHeader current_;
    bool closed_ = false;
};

// Refuses id 13 as the host's dispatcher does and closes the link on Quit.
class ScriptedHandler : public message::Handler {
public:
    void onRecord(const message::Record& record) override {
        received.push_back({record.header.id, Bytes(record.begin, record.end), record.begin == nullptr});
        if (record.id() == static_cast<SimMessageId>(13)) {
            throw std::runtime_error("Unknown message ID");
        }
        if (record.id() == SimMessageId::Quit) {
            close();
        }
    }
    std::function<void()> close;
    std::vector<Received> received;
};

struct Outcome {
    std::vector<Received> records;
    std::string error;                // what left the I/O loop
    std::vector<std::string> logged;  // the layer's log lines
    bool streamOpen = false;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Writes the pieces one by one, letting the reader take everything that
// arrived before the next, until it stops; then ends the stream.
template <class Reader>
Outcome feed(const std::vector<Bytes>& pieces) {
    testsupport::CaptureLog log;
    boost::asio::io_context context;
    HostIo::Stream local(context);
    HostIo::Stream peer(context);
    boost::asio::local::connect_pair(local, peer);
    ScriptedHandler handler;
    Reader reader(local, handler);
    handler.close = [&reader] { reader.setClosed(); };
    Outcome outcome;
    // Runs what is ready; false once the reader has stopped.
    const auto pump = [&] {
        try {
            context.restart();
            context.poll();
        } catch (const std::exception& error) {
            outcome.error = error.what();
            return false;
        }
        return !context.stopped();
    };
    const auto unread = [&] {
        boost::system::error_code ignored;
        return local.is_open() ? local.available(ignored) : 0;
    };
    reader.startReading();
    bool running = true;
    for (const Bytes& piece : pieces) {
        if (!running) {
            break;
        }
        boost::asio::write(peer, boost::asio::buffer(piece));
        do {
            running = pump();
        } while (running && unread() > 0);
    }
    peer.close();
    while (running) {
        running = pump();
    }
    outcome.records = handler.received;
    for (const std::string& entry : log.entries()) {
        outcome.logged.push_back(entry.substr(entry.find("Host IO")));
    }
    outcome.streamOpen = local.is_open();
    return outcome;
}

class RandomStream {
public:
    explicit RandomStream(unsigned seed) : random_(seed) {}

    // Records of every size, ended now and then by Quit, a refused id or a
    // length past the limit, and sometimes cut short.
    Bytes records() {
        Bytes wire;
        const int count = number(0, 40);
        for (int i = 0; i < count; ++i) {
            const int kind = number(0, 99);
            const auto id = static_cast<std::uint16_t>(kind < 2 ? 0 : kind < 4 ? 13 : number(1, 12));
            const int size = number(0, 99);
            if (size < 2) {
                append(wire, header(id, static_cast<std::uint32_t>(number(message::maxBodyLength + 1, INT32_MAX))));
                append(wire, bytes(number(0, 100)));
                break;
            }
            const Bytes body = bytes(size < 60 ? number(0, 40) : size < 95 ? number(0, 2000) : number(60000, 150000));
            append(wire, header(id, static_cast<std::uint32_t>(body.size())));
            append(wire, body);
        }
        if (number(0, 1) == 0 && !wire.empty()) {
            wire.resize(static_cast<std::size_t>(number(0, static_cast<int>(wire.size()) - 1)));
        }
        return wire;
    }

    // The wire split at random points, from single bytes to whole buffers.
    std::vector<Bytes> pieces(const Bytes& wire) {
        std::vector<Bytes> result;
        for (std::size_t at = 0; at < wire.size();) {
            const int kind = number(0, 9);
            const auto size = static_cast<std::size_t>(kind < 4   ? number(1, 16)
                                                       : kind < 8 ? number(1, 4096)
                                                                  : number(1, 65536));
            const std::size_t end = std::min(wire.size(), at + size);
            result.emplace_back(wire.begin() + static_cast<std::ptrdiff_t>(at),
                                wire.begin() + static_cast<std::ptrdiff_t>(end));
            at = end;
        }
        return result;
    }

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    Bytes bytes(int count) {
        Bytes result(static_cast<std::size_t>(count));
        for (auto& byte : result) {
            byte = static_cast<std::uint8_t>(random_());
        }
        return result;
    }

private:
    static void append(Bytes& to, const Bytes& from) { to.insert(to.end(), from.begin(), from.end()); }

    std::mt19937 random_;
};

}  // namespace

TEST(HostIoReading, BufferedReaderCutsTheRecordsTheExactReaderRead) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        RandomStream random(seed);
        const Bytes wire = random.records();
        const std::vector<Bytes> pieces = random.pieces(wire);
        const Outcome expected = feed<ExactReads>(pieces);
        const Outcome buffered = feed<HostIo>(pieces);
        EXPECT_EQ(buffered.records.size(), expected.records.size());
        EXPECT_EQ(buffered.error, expected.error);
        EXPECT_EQ(buffered.logged, expected.logged);
        EXPECT_TRUE(buffered == expected);
    }
}

// Random records, some with callbacks and some whose body writer fails
// half-way, queued while earlier batches are in flight: the wire holds each
// record whole as header and body, in order, and each callback runs once.
TEST(HostIoWriting, RandomRecordsReachTheWireWholeInOrder) {
    for (unsigned seed = 0; seed < 50; ++seed) {
        SCOPED_TRACE(seed);
        RandomStream random(seed);
        boost::asio::io_context context;
        HostIo::Stream local(context);
        HostIo::Stream peer(context);
        boost::asio::local::connect_pair(local, peer);
        peer.non_blocking(true);
        ScriptedHandler handler;
        HostIo link(local, handler);
        Bytes expected;
        Bytes wire;
        const auto drain = [&] {
            context.restart();
            context.poll();
            std::uint8_t buffer[65536];
            boost::system::error_code error;
            for (std::size_t n; (n = peer.read_some(boost::asio::buffer(buffer), error)) > 0 && !error;) {
                wire.insert(wire.end(), buffer, buffer + n);
            }
        };
        std::vector<int> called;
        int callbacks = 0;
        const int records = random.number(1, 60);
        for (int i = 0; i < records; ++i) {
            const auto id = static_cast<SimMessageId>(random.number(0, 12));
            const Bytes body = random.bytes(random.number(0, 9) < 8 ? random.number(0, 300) : random.number(0, 100000));
            const bool fails = random.number(0, 19) == 0;
            const auto writeBody = [&](message::RecordBuffer& out) {
                for (std::size_t at = 0; at < body.size();) {
                    const std::size_t piece =
                        std::min<std::size_t>(body.size() - at, random.number(1, 9) < 5 ? 1 : 999);
                    if (piece == 1) {
                        out.appendValue(body[at]);
                    } else {
                        out.append(body.data() + at, piece);
                    }
                    at += piece;
                    if (fails && at >= body.size() / 2) {
                        throw std::runtime_error("body writer failed");
                    }
                }
                if (fails) {
                    throw std::runtime_error("body writer failed");
                }
            };
            HostIo::Callback callback;
            if (fails) {
                // The failed record's callback never runs.
                EXPECT_THROW(link.queueRecord(id, writeBody, [&called] { called.push_back(-1); }), std::runtime_error);
                continue;
            }
            if (random.number(0, 3) == 0) {
                callback = [&called, index = callbacks++] { called.push_back(index); };
            }
            link.queueRecord(id, writeBody, callback);
            const Bytes head = header(static_cast<std::uint16_t>(id), static_cast<std::uint32_t>(body.size()));
            expected.insert(expected.end(), head.begin(), head.end());
            expected.insert(expected.end(), body.begin(), body.end());
            if (random.number(0, 2) == 0) {
                drain();
            }
        }
        for (int round = 0; round < 10000 && wire.size() < expected.size(); ++round) {
            drain();
        }
        EXPECT_TRUE(wire == expected);
        std::vector<int> order(static_cast<std::size_t>(callbacks));
        std::iota(order.begin(), order.end(), 0);
        EXPECT_EQ(called, order);
        EXPECT_EQ(link.pendingBatches(), 0u);
    }
}

}  // namespace simlink
