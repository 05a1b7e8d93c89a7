#include "simlink/hostio.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include <boost/asio/error.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "vorn/base/vorn_logging_logger.h"

namespace simlink {

using message::RecordBuffer;

HostIo::HostIo(Stream& stream, message::Handler& handler) : stream_(stream), handler_(handler) {}

void HostIo::readHeader() {
    if (closed_) {
        return;
    }
    boost::asio::async_read(
        stream_, boost::asio::buffer(header_),
        [this](const boost::system::error_code& error, std::size_t transferred) { onHeader(error, transferred); });
}

void HostIo::onHeader(const boost::system::error_code& error, std::size_t transferred) {
    if (error) {
        fail("Host IO read error:", error);
        return;
    }
    if (transferred != header_.size()) {
        throw std::logic_error("Header read incorrect length");
    }
    current_ = message::RecordHeader::decode(header_);
    if (current_.length == 0) {
        handler_.onRecord(message::Record{current_, nullptr, nullptr});
        readHeader();
        return;
    }
    if (current_.length > message::maxBodyLength) {
        throw message::RecordException("Record body too long: " + std::to_string(current_.length) + " bytes");
    }
    body_.resize(current_.length);
    readBody();
}

void HostIo::readBody() {
    if (closed_) {
        return;
    }
    // transfer_all reads in pieces of at most 64 KiB until the body is complete.
    boost::asio::async_read(
        stream_, boost::asio::buffer(body_),
        [this](const boost::system::error_code& error, std::size_t transferred) { onBody(error, transferred); });
}

void HostIo::onBody(const boost::system::error_code& error, std::size_t transferred) {
    if (error) {
        fail("Host IO read error:", error);
        return;
    }
    if (transferred != body_.size()) {
        throw std::logic_error("Body read incorrect length");
    }
    handler_.onRecord(message::Record{current_, body_.data(), body_.data() + body_.size()});
    readHeader();
}

void HostIo::appendRecord(RecordBuffer& record, SimMessageId id, Callback callback) {
    if (queue_.empty() || queue_.back().callback) {
        queue_.emplace_back();
    }
    Batch& batch = queue_.back();
    batch.callback = std::move(callback);
    std::vector<RecordBuffer::Chunk> chunks = record.finish(static_cast<std::uint16_t>(id));
    if (batch.chunks.empty()) {
        batch.chunks = std::move(chunks);  // the record's own list becomes the batch's
    } else {
        std::move(chunks.begin(), chunks.end(), std::back_inserter(batch.chunks));
    }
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
    inFlightBuffers_.clear();
    for (const auto& chunk : inFlight_.chunks) {
        inFlightBuffers_.emplace_back(chunk.data(), chunk.size());
    }
    boost::asio::async_write(stream_, inFlightBuffers_,
                             [this](const boost::system::error_code& error, std::size_t) { onWritten(error); });
}

void HostIo::onWritten(const boost::system::error_code& error) {
    if (error) {
        fail("Host IO write error:", error);
        return;
    }
    Batch done = std::move(inFlight_);
    inFlight_ = Batch{};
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
