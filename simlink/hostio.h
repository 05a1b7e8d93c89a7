#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <boost/asio/local/stream_protocol.hpp>
#include <boost/system/error_code.hpp>

#include "simlink/message_bodies.h"
#include "simlink/message_record.h"
#include "simlink/message_recordbuffer.h"

namespace simlink {

// One open simulator pipe connection: reads what the peer sent into a
// buffer, hands the complete records in it to its handler one at a time,
// and writes queued records in batches. All calls and completions belong to
// the one thread that runs the I/O context.
class HostIo {
public:
    using Stream = boost::asio::local::stream_protocol::socket;
    using Callback = std::function<void()>;

    // The read buffer's size; it grows to hold a longer record whole.
    static constexpr std::size_t readBufferSize = 64 * 1024;
    // A written batch's storage is kept for the next batch up to this size.
    static constexpr std::size_t reusedBatchCapacity = 1024 * 1024;

    HostIo(Stream& stream, message::Handler& handler);
    HostIo(const HostIo&) = delete;
    HostIo& operator=(const HostIo&) = delete;

    // Starts reading, once; the reader re-arms itself after each read.
    void startReading();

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
        message::RecordBuffer records;
        Callback callback;
    };

    // The batch the next record joins.
    message::RecordBuffer& openBatch();
    void dropOpenRecord();
    // Gives the record just finished its callback and starts writing.
    void recordQueued(Callback callback);
    void write();
    void onWritten(const boost::system::error_code& error);

    void read();
    void onRead(const boost::system::error_code& error, std::size_t transferred);
    // Hands every complete record in the buffer to the handler; false once
    // the handler has closed the link.
    bool deliverRecords();
    // Moves the unread bytes to the front and makes room for the rest of the
    // record they begin.
    void makeRoom();

    void fail(const char* what, const boost::system::error_code& error);

    Stream& stream_;
    message::Handler& handler_;
    std::vector<std::uint8_t> input_;  // unread bytes are [begin_, end_)
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    Batch inFlight_;
    bool writing_ = false;
    std::deque<Batch> queue_;
    message::RecordBuffer spare_;  // a written batch's storage, for the next one
    bool closed_ = false;
};

template <class WriteBody>
void HostIo::queueRecord(SimMessageId id, WriteBody&& writeBody, Callback callback) {
    message::RecordBuffer& records = openBatch();
    try {
        writeBody(records);
        records.finish(static_cast<std::uint16_t>(id));
    } catch (...) {
        dropOpenRecord();
        throw;
    }
    recordQueued(std::move(callback));
}

}  // namespace simlink
