#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <boost/asio/buffer.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/system/error_code.hpp>

#include "simlink/message_bodies.h"
#include "simlink/message_record.h"
#include "simlink/message_recordbuffer.h"

namespace simlink {

// One open simulator pipe connection: reads records one at a time and hands
// them to its handler, and writes queued records in batches. All calls and
// completions belong to the one thread that runs the I/O context.
class HostIo {
public:
    using Stream = boost::asio::local::stream_protocol::socket;
    using Callback = std::function<void()>;

    HostIo(Stream& stream, message::Handler& handler);
    HostIo(const HostIo&) = delete;
    HostIo& operator=(const HostIo&) = delete;

    // Starts reading; the reader re-arms itself after each record.
    void readHeader();

    // Queues one record whose body writeBody(RecordBuffer&) appends. The
    // callback runs once it and everything queued before it is written.
    template <class WriteBody>
    void queueRecord(SimMessageId id, WriteBody&& writeBody, Callback callback = {});
    void queueRecord(SimMessageId id, Callback callback = {});

    void sendQuit();
    void sendPanelColour(std::int32_t colour, Callback callback = {});
    void sendFileData(const message::FileDataBody& body, Callback callback = {});
    void sendCanFrame(const message::CanFrameBody& body, Callback callback = {});
    void sendSerialData(const message::SerialDataBody& body, Callback callback = {});
    void sendParameterValue(const message::ParameterValueBody& body, Callback callback = {});

    bool isClosed() const { return closed_; }
    void setClosed() { closed_ = true; }
    std::size_t pendingBatches() const { return queue_.size(); }

private:
    struct Batch {
        std::vector<message::RecordBuffer::Chunk> chunks;
        Callback callback;
    };

    void appendRecord(message::RecordBuffer& record, SimMessageId id, Callback callback);
    void write();
    void readBody();
    void onHeader(const boost::system::error_code& error, std::size_t transferred);
    void onBody(const boost::system::error_code& error, std::size_t transferred);
    void onWritten(const boost::system::error_code& error);
    void fail(const char* what, const boost::system::error_code& error);

    Stream& stream_;
    message::Handler& handler_;
    std::array<std::uint8_t, message::RecordHeader::size> header_{};
    std::vector<std::uint8_t> body_;
    message::RecordHeader current_;
    Batch inFlight_;
    bool writing_ = false;
    std::vector<boost::asio::const_buffer> inFlightBuffers_;
    std::deque<Batch> queue_;
    bool closed_ = false;
};

template <class WriteBody>
void HostIo::queueRecord(SimMessageId id, WriteBody&& writeBody, Callback callback) {
    message::RecordBuffer record;
    writeBody(record);
    appendRecord(record, id, std::move(callback));
}

}  // namespace simlink
