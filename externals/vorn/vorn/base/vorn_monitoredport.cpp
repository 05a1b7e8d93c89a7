#include "vorn/base/vorn_monitoredport.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

namespace vorn {

void MonitoredPort::attachMonitor(std::shared_ptr<PortMonitor> monitor) {
    CriticalSectionLock lock(monitorLock_);
    monitor_ = std::move(monitor);
}

std::shared_ptr<PortMonitor> MonitoredPort::monitor() {
    CriticalSectionLock lock(monitorLock_);
    return monitor_;
}

void MonitoredPort::setLocalClockMode(bool local) {
    CriticalSectionLock lock(monitorLock_);
    localClock_ = local;
}

std::uint64_t MonitoredPort::clockMicroseconds() {
    CriticalSectionLock lock(monitorLock_);
    if (!localClock_) {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    const std::uint64_t milliseconds =
        static_cast<std::uint64_t>((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
        static_cast<std::uint64_t>(now.tv_nsec / 1000000);
    return milliseconds * 1000;
}

// The monitor is held by reference for the call, so another thread may detach it meanwhile.
void MonitoredPort::send(MonitorRecordHeader& header, const void* data, std::size_t length) {
    const std::shared_ptr<PortMonitor> target = monitor();
    if (!target) {
        return;
    }
    header.timestamp = clockMicroseconds();
    const MonitorByteRange payload{data, length};
    target->write(header, &payload, 1);
}

void MonitoredPort::recordFrame(std::uint16_t recordFormat, const std::uint8_t (&frame)[17], int direction,
                                const void* data, std::size_t length, std::uint32_t error) {
    MonitorRecordHeader header;
    std::memcpy(header.frame.data(), frame, sizeof frame);
    if (error == 0) {
        header.kind = direction == 0 ? MonitorRecordHeader::FrameSent : MonitorRecordHeader::FrameReceived;
        header.format = recordFormat;
        send(header, data, length);
        return;
    }
    static constexpr char errorText[] = "ERROR";
    header.kind = direction == 0 ? MonitorRecordHeader::SendFailed : MonitorRecordHeader::ReceiveFailed;
    header.format = MonitorRecordHeader::textFormat;
    send(header, errorText, 5);
}

void MonitoredPort::recordText(const String& text, std::uint32_t code) {
    if (!monitor()) {
        return;  // nothing is formatted without a monitor
    }
    MonitorRecordHeader header;
    header.kind = code == 0 ? MonitorRecordHeader::InfoText : MonitorRecordHeader::ErrorText;
    header.format = MonitorRecordHeader::textFormat;
    const std::string bytes = toUtf8(text);
    send(header, bytes.data(), bytes.size());
}

}  // namespace vorn
