#include "host/hostimpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include "testpluginfixture.h"
#include "testsupport/capturelog.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_uuid.h"

namespace quorrel {

namespace {

class FakeOwner : public HostOwner {
public:
    void sendCanFrame(const simlink::message::CanFrameBody& frame) override { canFrames.push_back(frame); }
    void sendCanFdFrame(const simlink::message::CanFdFrameRecord& frame) override { canFdFrames.push_back(frame); }
    void sendSerialData(const simlink::message::SerialDataBody& data) override {
        serial.emplace_back(data.port, std::vector<std::uint8_t>(data.bytes.begin(), data.bytes.end()));
    }
    bool isStandalone() const override { return standalone; }
    bool noShell() const override { return noShellSwitch; }
    bool hideShell() const override { return false; }

    std::vector<simlink::message::CanFrameBody> canFrames;
    std::vector<simlink::message::CanFdFrameRecord> canFdFrames;
    std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> serial;
    bool noShellSwitch = false;
    bool standalone = false;
};

class HostImplTest : public TestPluginFixture {
protected:
    HostImplTest() : host(std::make_unique<HostImpl>(owner, TEST_PLUGIN_PATH)) {}

    simlink::message::CanFrameBody frame(std::uint8_t bus, std::uint32_t id) {
        simlink::message::CanFrameBody body;
        body.bus = bus;
        body.length = 8;
        body.id = id;
        body.data = {1, 2, 3, 4, 5, 6, 7, 8};
        return body;
    }

    testsupport::CaptureLog log;
    FakeOwner owner;
    std::unique_ptr<HostImpl> host;
};

}  // namespace

TEST(HostImplBinding, LibraryThatDoesNotLoadIsReportedByPathAndReason) {
    const auto notALibrary = std::filesystem::temp_directory_path() / "not-a-library.so";
    std::ofstream(notALibrary) << std::string(256, 'x');
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"/nonexistent/plugin.so", "/nonexistent/plugin.so: cannot open shared object file: No such file or directory"},
        {notALibrary.string(), notALibrary.string() + ": invalid ELF header"},
    };
    FakeOwner owner;
    for (const Case& c : cases) {
        try {
            HostImpl host(owner, c.path);
            ADD_FAILURE() << c.path;
        } catch (const vorn::Exception& error) {
            EXPECT_EQ(std::string(error.what()), "Failed to load library " + c.path + ": " + c.reason);
        }
    }
    std::filesystem::remove(notALibrary);
}

TEST_F(HostImplTest, BindingAttachesOnceAndClosingDetaches) {
    EXPECT_EQ(plugin->inits, 1);
    EXPECT_EQ(log.matching("Display Shell DLL not found").size(), 1u);
    EXPECT_EQ(log.matching("Initialized Host object.").size(), 1u);
    const std::vector<std::string>& entries = log.entries();
    const auto position = [&](const std::string& text) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const std::string& entry) { return entry.find(text) != std::string::npos; }) -
               entries.begin();
    };
    EXPECT_LT(position("Initializing shared memory: "), position("Initializing shared memory offset pointers."));
    EXPECT_LT(position("Initializing shared memory offset pointers."), position("Initial background compositing."));
    EXPECT_EQ(host->layoutText(),
              "{layout:{buttons:[],leds:[],panel_corner_size:0,panel_border:0,panel_rect:{x:0,y:0,w:64,h:48}}}");
    const std::string name = host->sharedMemoryName();
    EXPECT_EQ(name.size(), 32u);
    EXPECT_EQ(vorn::Uuid::fromPackedString(name).toPackedString(), name);  // a UUID's upper-case packed form
    host.reset();
    EXPECT_EQ(plugin->closes, 1);
    EXPECT_THROW(boost::interprocess::shared_memory_object(boost::interprocess::open_only, name.c_str(),
                                                           boost::interprocess::read_only),
                 boost::interprocess::interprocess_exception);
}

TEST_F(HostImplTest, InterfaceAnswersItsConstantSlots) {
    Quorrel* q = host->quorrel();
    EXPECT_EQ(q->interfaceVersion(q), 3);
    EXPECT_EQ(q->spareQuery1(q, 7), 0);
    EXPECT_FALSE(q->spareFlag5(q, 7));
    EXPECT_TRUE(q->canTxReady(q, 0));
}

TEST_F(HostImplTest, InterruptModeAnnouncesEachFrameOnceInOrder) {
    host->receiveCanFrame(frame(1, 0x100));
    host->receiveCanFrame(frame(0, 0x200));
    Quorrel* q = host->quorrel();
    EXPECT_EQ(q->canRxPending(q, 0), 16);
    std::uint8_t data[8]{};
    std::uint8_t length = 99;
    q->canReceive(q, 0, data, &length);  // the oldest frame is on bus 1
    EXPECT_EQ(length, 99);
    host->deliverPending();
    EXPECT_EQ(plugin->canInterrupts, 2);
    EXPECT_EQ(plugin->lastCanId, 0x200u);
    EXPECT_EQ(host->queuedCanFrames(), 0u);
    ASSERT_EQ(owner.canFrames.size(), 2u);  // the plug-in echoes id + 1
    EXPECT_EQ(owner.canFrames[0].id, 0x101u);
    EXPECT_EQ(owner.canFrames[1].bus, 0);
    CanRxRecord record{};
    EXPECT_THROW(q->canRxPopFrame(q, &record), std::runtime_error);
}

TEST_F(HostImplTest, QueueKeepsTheNewest2049Frames) {
    for (std::uint32_t id = 0; id < 2050; ++id) {
        host->receiveCanFrame(frame(0, id));
    }
    EXPECT_EQ(host->queuedCanFrames(), 2049u);
    host->deliverPending();
    EXPECT_EQ(owner.canFrames.front().id, 2u);  // frame 0 was dropped; echoes are id + 1
}

TEST_F(HostImplTest, TransmitKeepsTheCallersLengthAndCopiesAtMostEightBytes) {
    Quorrel* q = host->quorrel();
    const std::uint8_t data[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    q->canTransmit(q, 0x101, 0x7E8, data, 12);
    ASSERT_EQ(owner.canFrames.size(), 1u);
    EXPECT_EQ(owner.canFrames[0].bus, 1);
    EXPECT_EQ(owner.canFrames[0].length, 12);
    EXPECT_EQ(owner.canFrames[0].data, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    q->canTransmitEx(q, 0, 5, data, 20, 0x3);
    ASSERT_EQ(owner.canFdFrames.size(), 1u);
    EXPECT_EQ(owner.canFdFrames[0].length, 20);
    EXPECT_EQ(owner.canFdFrames[0].flags, 3);
    EXPECT_EQ(owner.canFdFrames[0].data[7], 8);
    EXPECT_EQ(owner.canFdFrames[0].data[8], 0);
}

TEST_F(HostImplTest, FdReceiveCopiesAtMostTheMaximum) {
    simlink::message::CanFdFrameRecord fd;
    fd.length = 64;
    fd.data.fill(0xAB);
    host->receiveCanFdFrame(fd);
    Quorrel* q = host->quorrel();
    std::uint8_t data[64]{};
    std::uint8_t length = 0;
    q->canReceiveFd(q, 0, data, &length, 10);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(data[9], 0xAB);
    EXPECT_EQ(data[10], 0);
}

TEST_F(HostImplTest, SerialBufferKeepsTheNewest1024Bytes) {
    std::vector<std::uint8_t> bytes(1500);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    host->receiveSerialData(3, bytes);
    Quorrel* q = host->quorrel();
    EXPECT_EQ(q->serialRxCount(q, 3), 1024);
    std::uint8_t first = 0;
    q->serialRead(q, 3, &first, 0);
    EXPECT_EQ(q->serialRxCount(q, 3), 1024);
    q->serialRead(q, 3, &first, 1);
    EXPECT_EQ(first, static_cast<std::uint8_t>(476));
    host->deliverPending();  // the plug-in echoes what waits
    EXPECT_EQ(plugin->notifies, 1);
    ASSERT_EQ(owner.serial.size(), 1u);
    EXPECT_EQ(owner.serial[0].first, 3);
    EXPECT_EQ(owner.serial[0].second.size(), 1023u);
}

TEST_F(HostImplTest, LedIndexUsesItsLowSixteenBits) {
    Quorrel* q = host->quorrel();
    q->setOutputValue(q, 70000, 0.5);
    q->setOutputValueInt(q, 70000, 0xFF0000);
    ASSERT_EQ(host->ledValues().size(), 4465u);
    EXPECT_EQ(host->ledValues()[4464].level, 0.5);
    EXPECT_EQ(host->ledValues()[4464].colour, 0xFF0000);
}

TEST_F(HostImplTest, RegionsHaveTheirFillValues) {
    Quorrel* q = host->quorrel();
    q->memoryControl(q, 2, 32768);
    q->memoryControl(q, 4, 16);
    EXPECT_EQ(q->memoryPointer(q, 2)[100], 0x00);
    EXPECT_EQ(q->memoryPointer(q, 4)[15], 0xFF);
    EXPECT_THROW(q->memoryControl(q, 100000, 16), std::runtime_error);
}

TEST_F(HostImplTest, SetupMemoryIsSizedByThePluginOnFirstUse) {
    SimMemory& memory = host->setupMemory();
    EXPECT_EQ(memory.size(), testSetupMemorySize);
    EXPECT_TRUE(memory.isFileBacked());
    EXPECT_EQ(host->setupAreaOffset(), testSetupAreaOffset);
}

TEST_F(HostImplTest, FramesAlternateBuffersUnderTheCounter) {
    Quorrel* q = host->quorrel();
    SimSharedMemory& shared = host->sharedMemory();
    std::uint32_t row = 0;
    std::uint32_t* pixels = q->beginFrame(q, &row);
    EXPECT_EQ(row, 64u);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(pixels), shared.frame(1).base() + sizeof(ImageHeader));
    pixels[0] = 0x00123456;
    q->endFrame(q, nullptr);
    EXPECT_EQ(shared.header().frontIndex, 1);
    EXPECT_EQ(shared.header().frameCounter, 1u);
    EXPECT_EQ(*shared.frame(1).pixel(0, 0), 0xFF123456u);  // made opaque
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(q->beginFrame(q, &row)), shared.frame(0).base() + sizeof(ImageHeader));
    q->endFrame(q, nullptr);
    EXPECT_EQ(shared.header().frontIndex, 0);
}

TEST_F(HostImplTest, PanelColourReachesEachBufferAtItsNextFrame) {
    Quorrel* q = host->quorrel();
    SimSharedMemory& shared = host->sharedMemory();
    host->setPanelColour(0x336699);
    EXPECT_EQ(shared.frame(0).header().flags & imageBackgroundDirty, imageBackgroundDirty);
    std::uint32_t row = 0;
    q->beginFrame(q, &row);
    q->endFrame(q, nullptr);
    EXPECT_EQ(*shared.frame(1).pixel(63, 47), 0xFF336699u);
    EXPECT_EQ(shared.frame(1).header().colour, 0x336699u);
    EXPECT_EQ(shared.frame(1).header().flags & imageBackgroundDirty, 0);
    EXPECT_EQ(shared.frame(0).header().flags & imageBackgroundDirty, imageBackgroundDirty);
}

TEST_F(HostImplTest, FrameLoggingStopsAfterSixteenFrames) {
    Quorrel* q = host->quorrel();
    std::uint32_t row = 0;
    for (int i = 0; i < 20; ++i) {
        q->beginFrame(q, &row);
        q->endFrame(q, nullptr);
    }
    EXPECT_EQ(log.matching(" bpp: 32").size(), 16u);
    EXPECT_EQ(log.matching("stopping frame logging for performance.").size(), 1u);
}

TEST_F(HostImplTest, StandaloneConsoleViewShowsTheFirstFrameAndThenAtMostOneAnInterval) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("hostimpl-view-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    owner.standalone = true;
    Quorrel* q = host->quorrel();
    SimSharedMemory& shared = host->sharedMemory();
    std::uint32_t row = 0;
    q->beginFrame(q, &row);
    q->endFrame(q, nullptr);
    // The picture is written off this thread, soon after.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(folder / "quorrel-frame.png") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool shown = fs::exists(folder / "quorrel-frame.png");
    fs::remove(folder / "quorrel-frame.png");
    q->beginFrame(q, &row);
    q->endFrame(q, nullptr);  // within the interval: no new picture
    EXPECT_EQ(shared.header().frameCounter, 2u);
    EXPECT_EQ(shared.header().lock, 0u);
    host.reset();  // the writer has finished
    const bool shownAgain = fs::exists(folder / "quorrel-frame.png");
    fs::current_path(previous);
    fs::remove_all(folder);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(shownAgain);
}

TEST_F(HostImplTest, PollingModeHandsFramesOutThroughTheQueue) {
    ParameterRequest polling{ParameterSet, 8006, 1, 0};  // the test plug-in answers what was set
    host->handleInputEvent(polling);
    host->receiveCanFrame(frame(0, 0x10));
    host->receiveCanFrame(frame(1, 0x11));
    host->receiveCanFrame(frame(0, 0x12));
    host->deliverPending();
    EXPECT_EQ(plugin->canInterrupts, 0);
    Quorrel* q = host->quorrel();
    std::uint8_t data[8]{};
    std::uint8_t length = 0;
    q->canReceive(q, 0, data, &length);
    EXPECT_EQ(length, 8);
    CanRxRecord record{};
    ASSERT_TRUE(q->canRxPopFrame(q, &record));
    EXPECT_EQ(record.id, 0x11u);
    EXPECT_EQ(record.bus, 1);
    EXPECT_EQ(record.data[7], 8);
    EXPECT_TRUE(q->canRxPopFrame(q, &record));
    EXPECT_FALSE(q->canRxPopFrame(q, &record));
    EXPECT_EQ(record.id, 0x12u);  // untouched when nothing waits
}

}  // namespace quorrel
