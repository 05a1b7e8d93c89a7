#include "simlink/hostio.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/write.hpp>

#include "vorn/base/vorn_logging_logger.h"

namespace simlink {

using message::RecordBuffer;
using message::RecordHeader;

HostIo::HostIo(Stream& stream, message::Handler& handler) : stream_(stream), handler_(handler) {}

// --- reading

void HostIo::startReading() {
    read();
}

void HostIo::read() {
    if (closed_) {
        return;
    }
    makeRoom();
    stream_.async_read_some(
        boost::asio::buffer(input_.data() + end_, input_.size() - end_),
        [this](const boost::system::error_code& error, std::size_t transferred) { onRead(error, transferred); });
}

void HostIo::makeRoom() {
    if (begin_ > 0) {
        std::memmove(input_.data(), input_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    std::size_t needed = readBufferSize;
    if (end_ >= RecordHeader::size) {
        // The length was checked against maxBodyLength when the header came.
        const RecordHeader header = RecordHeader::decode(std::span(input_).first(RecordHeader::size));
        needed = std::max(needed, RecordHeader::size + header.length);
    }
    if (input_.size() < needed) {
        input_.resize(needed);
    }
}

void HostIo::onRead(const boost::system::error_code& error, std::size_t transferred) {
    if (error) {
        fail("Host IO read error:", error);
        return;
    }
    end_ += transferred;
    if (deliverRecords()) {
        read();
    }
}

bool HostIo::deliverRecords() {
    while (!closed_ && end_ - begin_ >= RecordHeader::size) {
        const RecordHeader header = RecordHeader::decode(std::span(input_).subspan(begin_, RecordHeader::size));
        if (header.length > message::maxBodyLength) {
            throw message::RecordException("Record body too long: " + std::to_string(header.length) + " bytes");
        }
        if (end_ - begin_ - RecordHeader::size < header.length) {
            break;
        }
        const std::uint8_t* body = header.length == 0 ? nullptr : input_.data() + begin_ + RecordHeader::size;
        begin_ += RecordHeader::size + header.length;
        handler_.onRecord(message::Record{header, body, body == nullptr ? nullptr : body + header.length});
    }
    return !closed_;
}

// --- writing

RecordBuffer& HostIo::openBatch() {
    if (queue_.empty() || queue_.back().callback) {
        queue_.push_back(Batch{std::move(spare_), {}});
        spare_ = RecordBuffer();
    }
    return queue_.back().records;
}

void HostIo::dropOpenRecord() {
    Batch& batch = queue_.back();
    batch.records.discardOpen();
    if (batch.records.empty() && !batch.callback) {
        queue_.pop_back();
    }
}

void HostIo::recordQueued(Callback callback) {
    queue_.back().callback = std::move(callback);
    if (!writing_) {
        write();
    }
}

void HostIo::queueRecord(SimMessageId id, Callback callback) {
    queueRecord(
        id, [](RecordBuffer&) {}, std::move(callback));
}

void HostIo::sendQuit() {
    queueRecord(SimMessageId::Quit);
}

void HostIo::sendPanelColour(std::int32_t colour, Callback callback) {
    queueRecord(
        SimMessageId::PanelColour, [colour](RecordBuffer& out) { out.appendValue(colour); }, std::move(callback));
}

void HostIo::sendFileData(const message::FileDataBody& body, Callback callback) {
    queueRecord(
        SimMessageId::FileData, [&body](RecordBuffer& out) { message::writeBody(out, body); }, std::move(callback));
}

void HostIo::sendCanFrame(const message::CanFrameBody& body, Callback callback) {
    queueRecord(
        SimMessageId::CanFrame, [&body](RecordBuffer& out) { message::writeBody(out, body); }, std::move(callback));
}

void HostIo::sendSerialData(const message::SerialDataBody& body, Callback callback) {
    queueRecord(
        SimMessageId::SerialData, [&body](RecordBuffer& out) { message::writeBody(out, body); }, std::move(callback));
}

void HostIo::sendParameterValue(const message::ParameterValueBody& body, Callback callback) {
    queueRecord(
        SimMessageId::ParameterValue, [&body](RecordBuffer& out) { message::writeBody(out, body); },
        std::move(callback));
}

void HostIo::write() {
    if (closed_ || queue_.empty()) {
        return;
    }
    inFlight_ = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    const std::span<const std::uint8_t> bytes = inFlight_.records.bytes();
    boost::asio::async_write(stream_, boost::asio::buffer(bytes.data(), bytes.size()),
                             [this](const boost::system::error_code& error, std::size_t) { onWritten(error); });
}

void HostIo::onWritten(const boost::system::error_code& error) {
    if (error) {
        fail("Host IO write error:", error);
        return;
    }
    Batch done = std::move(inFlight_);
    inFlight_ = Batch{};
    if (done.records.capacity() <= reusedBatchCapacity) {
        done.records.clear();
        spare_ = std::move(done.records);  // before the callback, which may queue the next record
    }
    // Records the callback queues wait for the next batch: this one is still in flight.
    if (done.callback) {
        done.callback();
    }
    writing_ = false;
    write();
}

void HostIo::fail(const char* what, const boost::system::error_code& error) {
    if (error != boost::asio::error::operation_aborted) {
        vorn::logging::log(vorn::logging::Error, what, error.message());
    }
    closed_ = true;
    if (stream_.is_open()) {
        stream_.close();
    }
}

}  // namespace simlink
