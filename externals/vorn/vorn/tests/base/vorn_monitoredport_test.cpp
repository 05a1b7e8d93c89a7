#include "vorn/base/vorn_monitoredport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vorn;

namespace {

struct Record {
    MonitorRecordHeader header;
    std::string payload;
};

class RecordingMonitor : public PortMonitor {
public:
    void write(const MonitorRecordHeader& header, const MonitorByteRange* ranges, std::size_t count) override {
        ASSERT_EQ(count, 1u);
        records.push_back({header, std::string(static_cast<const char*>(ranges[0].data), ranges[0].length)});
    }
    std::vector<Record> records;
};

}  // namespace

TEST(MonitoredPortTest, RecordKindsTable) {
    MonitoredPort port;
    auto monitor = std::make_shared<RecordingMonitor>();
    port.attachMonitor(monitor);
    std::uint8_t frame[17] = {0x23, 0x01, 0x00, 0x80};
    port.recordFrame(12, frame, 0, "\x01\x02", 2, 0);
    port.recordFrame(12, frame, 1, "\x01\x02", 2, 0);
    port.recordFrame(12, frame, 0, "\x01\x02", 2, 5);
    port.recordFrame(12, frame, 1, "\x01\x02", 2, 5);
    port.recordText(String("Resolving remote host: %0").arg("x"), 0);
    port.recordText("", 0x40000000);
    struct Expected {
        std::uint8_t kind;
        std::uint16_t format;
        const char* payload;
        bool hasFrame;
    };
    const Expected expected[] = {{1, 12, "\x01\x02", true},
                                 {2, 12, "\x01\x02", true},
                                 {7, 3, "ERROR", true},
                                 {8, 3, "ERROR", true},
                                 {3, 3, "Resolving remote host: x", false},
                                 {5, 3, "", false}};
    ASSERT_EQ(monitor->records.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Record& record = monitor->records[i];
        EXPECT_EQ(record.header.kind, expected[i].kind) << i;
        EXPECT_EQ(record.header.format, expected[i].format) << i;
        EXPECT_EQ(record.payload, expected[i].payload) << i;
        EXPECT_EQ(record.header.frame[3], expected[i].hasFrame ? 0x80 : 0) << i;
        EXPECT_GT(record.header.timestamp, 0u) << i;
    }
}

TEST(MonitoredPortTest, NothingWithoutAMonitorAndLocalClock) {
    MonitoredPort port;
    std::uint8_t frame[17] = {};
    port.recordFrame(1, frame, 0, "x", 1, 0);  // no monitor: nothing happens
    auto monitor = std::make_shared<RecordingMonitor>();
    port.attachMonitor(monitor);
    port.setLocalClockMode(true);
    port.recordText("t", 0);
    ASSERT_EQ(monitor->records.size(), 1u);
    EXPECT_LT(monitor->records[0].header.timestamp, 86400ULL * 1000 * 1000);
    EXPECT_EQ(monitor->records[0].header.timestamp % 1000, 0u);
}
