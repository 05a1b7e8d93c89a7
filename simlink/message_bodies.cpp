#include "simlink/message_bodies.h"

#include <algorithm>

#include "vorn/base/vorn_exception.h"

namespace simlink::message {

namespace {

template <std::size_t N>
void copyData(std::span<const std::uint8_t> from, std::array<std::uint8_t, N>& to) {
    std::copy(from.begin(), from.end(), to.begin());
}

}  // namespace

void writeBody(RecordBuffer& out, std::string_view text) {
    out.append(text.data(), text.size());
    out.appendValue(std::uint8_t{0});
}

void writeBody(RecordBuffer& out, const AlertBody& body) {
    out.appendValue(body.code);
    writeBody(out, body.text);
}

void writeBody(RecordBuffer& out, const FileDataBody& body) {
    out.appendValue(body.kind);
    out.appendValue(body.offset);
    out.appendValue(vorn::narrow_cast<std::uint16_t>(body.bytes.size()));
    out.append(body.bytes);
}

void writeBody(RecordBuffer& out, const CanFrameBody& body) {
    out.appendValue(body.bus);
    out.appendValue(body.length);
    out.appendValue(body.id);
    out.append(body.data);
}

void writeBody(RecordBuffer& out, const CanFdFrameRecord& body) {
    out.appendValue(body.bus);
    out.appendValue(body.length);
    out.appendValue(body.flags);
    out.appendValue(body.id);
    out.append(body.data);
}

void writeBody(RecordBuffer& out, const SerialDataBody& body) {
    out.appendValue(body.port);
    out.appendValue(vorn::narrow_cast<std::uint16_t>(body.bytes.size()));
    out.append(body.bytes);
}

void writeBody(RecordBuffer& out, const ParameterValueBody& body) {
    out.appendValue(body.id);
    out.appendValue(body.value);
    out.appendValue(body.extra);
}

AlertBody readAlert(RecordReader& in) {
    AlertBody body;
    body.code = in.read<std::int32_t>();
    body.text = in.text();
    return body;
}

FileDataBody readFileData(RecordReader& in) {
    FileDataBody body;
    body.kind = in.read<std::uint16_t>();
    body.offset = in.read<std::uint64_t>();
    body.bytes = in.run<std::uint16_t>();
    return body;
}

CanFrameBody readCanFrame(RecordReader& in) {
    CanFrameBody body;
    body.bus = in.read<std::uint8_t>();
    body.length = in.read<std::uint8_t>();
    body.id = in.read<std::uint32_t>();
    copyData(in.bytes(body.data.size()), body.data);
    return body;
}

void readCanFdFrameRecord(RecordReader& in, CanFdFrameRecord& frame) {
    constexpr std::size_t piece = 8;
    frame.bus = in.read<std::uint8_t>();
    frame.length = in.read<std::uint8_t>();
    frame.flags = in.read<std::uint8_t>();
    frame.id = in.read<std::int32_t>();
    for (std::size_t at = 0; at < frame.data.size(); at += piece) {
        const auto bytes = in.bytes(piece);
        std::copy(bytes.begin(), bytes.end(), frame.data.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

SerialDataBody readSerialData(RecordReader& in) {
    SerialDataBody body;
    body.port = in.read<std::uint8_t>();
    body.bytes = in.run<std::uint16_t>();
    return body;
}

ParameterValueBody readParameterValue(RecordReader& in) {
    ParameterValueBody body;
    body.id = in.read<std::int32_t>();
    body.value = in.read<std::int64_t>();
    body.extra = in.read<std::int64_t>();
    return body;
}

std::array<std::uint8_t, 8> canData(const std::uint8_t* data, std::size_t length) {
    std::array<std::uint8_t, 8> result{};
    if (data != nullptr) {
        std::copy_n(data, std::min(length, result.size()), result.begin());
    }
    return result;
}

}  // namespace simlink::message
