#pragma once

// The bodies of the simulator records, each with its writer and its reader.
// Readers check every field against the bytes left (RecordExceptionRead).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "simlink/message_record.h"
#include "simlink/message_recordbuffer.h"

namespace simlink::message {

struct AlertBody {
    std::int32_t code = 0;
    std::string_view text;
};

struct FileDataBody {
    std::uint16_t kind = 0;
    std::uint64_t offset = 0;
    std::span<const std::uint8_t> bytes;  // at most 0xFFFF
};

struct CanFrameBody {
    std::uint8_t bus = 0;
    std::uint8_t length = 0;
    std::uint32_t id = 0;
    std::array<std::uint8_t, 8> data{};
};

// The body of a CAN FD frame record, in wire order (71 bytes).
struct CanFdFrameRecord {
    std::uint8_t bus = 0;
    std::uint8_t length = 0;
    std::uint8_t flags = 0;
    std::int32_t id = 0;
    std::array<std::uint8_t, 64> data{};
};

struct SerialDataBody {
    std::uint8_t port = 0;
    std::span<const std::uint8_t> bytes;  // at most 0xFFFF
};

struct ParameterValueBody {
    std::int32_t id = 0;
    std::int64_t value = 0;
    std::int64_t extra = 0;
};

// Writers append the fields in wire order.
void writeBody(RecordBuffer& out, std::string_view text);  // text and its NUL
void writeBody(RecordBuffer& out, const AlertBody& body);
void writeBody(RecordBuffer& out, const FileDataBody& body);
void writeBody(RecordBuffer& out, const CanFrameBody& body);
void writeBody(RecordBuffer& out, const CanFdFrameRecord& body);
void writeBody(RecordBuffer& out, const SerialDataBody& body);
void writeBody(RecordBuffer& out, const ParameterValueBody& body);

// Readers take the fields in wire order; byte runs and texts point into the body.
AlertBody readAlert(RecordReader& in);
FileDataBody readFileData(RecordReader& in);
CanFrameBody readCanFrame(RecordReader& in);
// Fills the frame field by field, the data in eight 8-byte pieces; a short
// body throws after the fields that were there, the cursor standing past them.
void readCanFdFrameRecord(RecordReader& in, CanFdFrameRecord& frame);
SerialDataBody readSerialData(RecordReader& in);
ParameterValueBody readParameterValue(RecordReader& in);

// Copies at most 8 bytes of a frame's data, zeroing the rest.
std::array<std::uint8_t, 8> canData(const std::uint8_t* data, std::size_t length);

}  // namespace simlink::message
