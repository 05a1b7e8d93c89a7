#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "vorn/base/vorn_criticalsection.h"
#include "vorn/base/vorn_string.h"

namespace vorn {

// One event of a port as a port monitor receives it.
struct MonitorRecordHeader {
    enum Kind : std::uint8_t {
        FrameSent = 1,
        FrameReceived = 2,
        InfoText = 3,
        ErrorText = 5,
        SendFailed = 7,
        ReceiveFailed = 8,
    };
    static constexpr std::uint16_t textFormat = 3;

    std::uint64_t timestamp = 0;  // microseconds of the port's clock
    std::uint8_t kind = 0;
    std::uint16_t format = 0;
    std::array<std::uint8_t, 17> frame{};  // the port's frame descriptor; zero for texts
};

struct MonitorByteRange {
    const void* data;
    std::size_t length;
};

// Watches a port's traffic. write runs on the transferring thread; the
// header and the payload are valid only during the call.
class PortMonitor {
public:
    virtual ~PortMonitor() = default;
    virtual void write(const MonitorRecordHeader& header, const MonitorByteRange* ranges, std::size_t count) = 0;
};

// The base of every port that a monitor can watch.
class MonitoredPort {
public:
    virtual ~MonitoredPort() = default;

    void attachMonitor(std::shared_ptr<PortMonitor> monitor);
    std::shared_ptr<PortMonitor> monitor();

    // Local-clock mode: timestamps are the milliseconds since local
    // midnight (times 1000) instead of a microsecond counter.
    void setLocalClockMode(bool local);

    // One frame sent (direction 0) or received (1); a non-zero error makes
    // it a failed transfer whose payload is "ERROR".
    void recordFrame(std::uint16_t recordFormat, const std::uint8_t (&frame)[17], int direction, const void* data,
                     std::size_t length, std::uint32_t error);
    // A status text: code 0 information, anything else an error.
    void recordText(const String& text, std::uint32_t code);

protected:
    CriticalSection monitorLock_;

private:
    std::uint64_t clockMicroseconds();
    void send(MonitorRecordHeader& header, const void* data, std::size_t length);

    std::shared_ptr<PortMonitor> monitor_;
    bool localClock_ = false;
};

}  // namespace vorn
