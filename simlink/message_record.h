#pragma once

// The simulator pipe's records: a six-byte header (uint16 id, uint32 body
// length, little-endian, packed) followed by the body. Shared by the designer
// and the simulator host.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace simlink {

enum class SimMessageId : std::uint16_t {
    Quit = 0,
    Alert = 1,
    SharedMemory = 2,
    HostInfo = 3,
    PanelColour = 4,
    Start = 5,
    FileData = 6,
    CanFrame = 7,
    SerialData = 8,
    ParameterValue = 9,
    ParameterQuery = 10,
    LegacyKey = 11,
    CanFdFrame = 12,
};

namespace message {

// The largest body a reader accepts; the peer's length field is never trusted
// beyond it. Setup blocks, serial runs and host descriptions stay far below.
inline constexpr std::uint32_t maxBodyLength = 16u * 1024u * 1024u;

// Little-endian stores and loads of fixed-width integers.
template <class T>
requires std::is_integral_v<T>
void storeLittleEndian(std::uint8_t* out, T value) {
    using U = std::make_unsigned_t<T>;
    auto bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out[i] = static_cast<std::uint8_t>(bits & 0xFFu);
        if constexpr (sizeof(T) > 1) {
            bits = static_cast<U>(bits >> 8);
        }
    }
}

template <class T>
requires std::is_integral_v<T> T loadLittleEndian(const std::uint8_t* in) {
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) {
        if constexpr (sizeof(T) > 1) {
            bits = static_cast<U>(bits << 8);
        }
        bits = static_cast<U>(bits | in[i]);
    }
    return static_cast<T>(bits);
}

struct RecordHeader {
    static constexpr std::size_t size = 6;

    std::uint16_t id = 0;
    std::uint32_t length = 0;

    void encode(std::uint8_t* out) const;
    // Reads a header from exactly size bytes.
    static RecordHeader decode(std::span<const std::uint8_t> bytes);
};

// A decoded record as handed to a Handler; the body view is valid only during
// the call and both pointers are null for an empty body.
struct Record {
    RecordHeader header;
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;

    SimMessageId id() const { return static_cast<SimMessageId>(header.id); }
};

class Handler {
public:
    virtual ~Handler() = default;
    virtual void onRecord(const Record& record) = 0;
};

class RecordException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A body is shorter than the fields its receiver reads.
class RecordExceptionRead : public RecordException {
public:
    RecordExceptionRead() : RecordException("Message Read Error") {}
};

// A cursor over one body; every read checks the bytes left first.
class RecordReader {
public:
    explicit RecordReader(const Record& record) : RecordReader(record.begin, record.end) {}
    RecordReader(const std::uint8_t* begin, const std::uint8_t* end) : position_(begin), end_(end) {}

    template <class T>
    requires std::is_integral_v<T> T read() { return loadLittleEndian<T>(take(sizeof(T)).data()); }

    // n bytes in place.
    std::span<const std::uint8_t> bytes(std::size_t n) { return take(n); }
    // A byte run: a count field of type Count, then that many bytes.
    template <class Count>
    std::span<const std::uint8_t> run() {
        return take(read<Count>());
    }
    // The narrow text up to a NUL, which is consumed.
    std::string_view text();

    std::size_t remaining() const { return static_cast<std::size_t>(end_ - position_); }

private:
    std::span<const std::uint8_t> take(std::size_t n);

    const std::uint8_t* position_;
    const std::uint8_t* end_;
};

}  // namespace message

}  // namespace simlink
