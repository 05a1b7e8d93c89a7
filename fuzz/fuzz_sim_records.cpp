// Feeds arbitrary bytes from the peer's end of a simulator pipe through the
// record reader and decodes every delivered body the way the dispatchers do.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/write.hpp>

#include "simlink/hostio.h"
#include "simlink/message_bodies.h"

namespace {

using namespace simlink;

class DecodingHandler : public simlink::message::Handler {
public:
    void onRecord(const simlink::message::Record& record) override {
        simlink::message::RecordReader reader(record);
        try {
            switch (record.id()) {
                case SimMessageId::Alert:
                    (void)simlink::message::readAlert(reader);
                    break;
                case SimMessageId::SharedMemory:
                case SimMessageId::HostInfo:
                    (void)reader.text();
                    break;
                case SimMessageId::PanelColour:
                    (void)reader.read<std::int32_t>();
                    break;
                case SimMessageId::FileData:
                    (void)simlink::message::readFileData(reader);
                    break;
                case SimMessageId::CanFrame:
                    (void)simlink::message::readCanFrame(reader);
                    break;
                case SimMessageId::SerialData:
                    (void)simlink::message::readSerialData(reader);
                    break;
                case SimMessageId::ParameterValue:
                    (void)simlink::message::readParameterValue(reader);
                    break;
                case SimMessageId::ParameterQuery:
                    (void)reader.read<std::int32_t>();
                    break;
                case SimMessageId::LegacyKey:
                    (void)reader.read<std::uint16_t>();
                    break;
                case SimMessageId::CanFdFrame: {
                    simlink::message::CanFdFrameRecord frame;
                    simlink::message::readCanFdFrameRecord(reader, frame);
                    break;
                }
                default:
                    break;
            }
        } catch (const simlink::message::RecordExceptionRead&) {
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Everything the peer writes must fit the socket buffer: nothing reads while it writes.
    if (size == 0 || size > 65536) {
        return 0;
    }
    // The first byte sets the size of the pieces the peer writes, so records
    // arrive cut at every point of the reader's buffer.
    const std::size_t piece = 1 + std::size_t{data[0]} * 64;
    ++data;
    --size;
    boost::asio::io_context context;
    HostIo::Stream local(context);
    HostIo::Stream peer(context);
    boost::asio::local::connect_pair(local, peer);
    DecodingHandler handler;
    HostIo link(local, handler);
    link.startReading();
    try {
        for (std::size_t at = 0; at < size; at += piece) {
            boost::asio::write(peer, boost::asio::buffer(data + at, std::min(piece, size - at)));
            context.restart();
            context.poll();
        }
        peer.close();
        context.restart();
        context.run();
    } catch (const simlink::message::RecordException&) {
        // an oversized body length
    }
    return 0;
}
