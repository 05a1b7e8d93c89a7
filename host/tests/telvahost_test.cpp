#include "host/telvahost.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "testpluginfixture.h"
#include "testsupport/capturelog.h"
#include "vorn/base/vorn_exception.h"

namespace quorrel {

namespace {

using Bytes = std::vector<std::uint8_t>;

class TelvaHostTest : public TestPluginFixture {
protected:
    TelvaHostTest() {
        HostOptions options;
        options.pluginName = TEST_PLUGIN_PATH;
        options.setupName = "unused";
        host = std::make_unique<TelvaHost>(options, [this] { return now; });
    }

    void dispatch(simlink::SimMessageId id, const Bytes& body) {
        host->dispatch(simlink::message::Record{
            simlink::message::RecordHeader{static_cast<std::uint16_t>(id), static_cast<std::uint32_t>(body.size())},
            body.empty() ? nullptr : body.data(), body.empty() ? nullptr : body.data() + body.size()});
    }

    testsupport::CaptureLog log;
    std::uint32_t now = 0xFFFFFF00u;
    std::unique_ptr<TelvaHost> host;
};

}  // namespace

TEST_F(TelvaHostTest, EachTimerEventGivesElapsedTicksUpToTwentyThenOneLoopPass) {
    host->startFirmware();
    EXPECT_EQ(plugin->boots, 1);
    EXPECT_EQ(plugin->ticks, 1);
    EXPECT_EQ(plugin->loops, 1);
    struct Step {
        std::uint32_t advance;
        std::int64_t ticks;
    };
    std::int64_t ticks = 1;
    std::int64_t loops = 1;
    // 0 ms: no tick; 5 ms; a 500 ms stall gives 20; 300 ms across the timer's wrap gives 20.
    for (const Step step : {Step{0, 0}, Step{5, 5}, Step{500, 20}, Step{19, 19}, Step{300, 20}}) {
        now += step.advance;
        host->onTick({});
        ticks += step.ticks;
        ++loops;
        EXPECT_EQ(plugin->ticks, ticks) << step.advance;
        EXPECT_EQ(plugin->loops, loops) << step.advance;
    }
}

TEST_F(TelvaHostTest, CancelledWaitDoesNothing) {
    host->startFirmware();
    now += 10;
    host->onTick(boost::asio::error::operation_aborted);
    EXPECT_EQ(plugin->ticks, 1);
    EXPECT_EQ(plugin->loops, 1);
}

TEST_F(TelvaHostTest, MalformedRecordsAreRefused) {
    struct Case {
        simlink::SimMessageId id;
        Bytes body;
    };
    const Case cases[] = {
        {simlink::SimMessageId::CanFrame, Bytes(13)},
        {simlink::SimMessageId::CanFrame, {}},
        {simlink::SimMessageId::FileData, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 1, 2, 3, 4}},
        {simlink::SimMessageId::SerialData, {0, 10, 0, 1, 2, 3, 4, 5}},
        {simlink::SimMessageId::Alert, {0xFF, 0xFF, 0xFF, 0xFF, 'x'}},
        {simlink::SimMessageId::SharedMemory, {'a', 'b'}},
        {simlink::SimMessageId::CanFdFrame, Bytes(7 + 8)},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(dispatch(c.id, c.body), simlink::message::RecordExceptionRead) << static_cast<int>(c.id);
    }
    EXPECT_EQ(host->host().queuedCanFrames(), 0u);
    try {
        dispatch(static_cast<simlink::SimMessageId>(13), {});
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unknown message ID");
    }
}

TEST_F(TelvaHostTest, ExtraBytesAfterTheLastFieldAreIgnored) {
    dispatch(simlink::SimMessageId::CanFrame, Bytes(15));
    EXPECT_EQ(host->host().queuedCanFrames(), 1u);
    dispatch(simlink::SimMessageId::HostInfo, {'{', '}', 0, 'z'});
}

TEST_F(TelvaHostTest, FileDataUsesTheLowWordOfItsOffset) {
    Bytes body{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0xDE, 0xAD, 0xBE, 0xEF};  // offset 0x100000000
    dispatch(simlink::SimMessageId::FileData, body);
    std::uint8_t back[4]{};
    host->host().setupMemory().read(testSetupAreaOffset, back, 4);
    EXPECT_EQ(Bytes(back, back + 4), (Bytes{0xDE, 0xAD, 0xBE, 0xEF}));
}

TEST_F(TelvaHostTest, FileDataOfAnotherKindWritesNothing) {
    dispatch(simlink::SimMessageId::FileData, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0x11});
    EXPECT_TRUE(host->host().memoryRegion(1).isEmpty());
}

TEST_F(TelvaHostTest, FileDataPastTheRegionIsAnOverrun) {
    const std::uint32_t offset = testSetupMemorySize - testSetupAreaOffset - 1;
    Bytes body{0, 0};
    for (int i = 0; i < 8; ++i) {
        body.push_back(static_cast<std::uint8_t>(std::uint64_t{offset} >> (8 * i)));
    }
    body.insert(body.end(), {2, 0, 1, 2});
    EXPECT_THROW(dispatch(simlink::SimMessageId::FileData, body), std::runtime_error);
}

TEST_F(TelvaHostTest, LegacyKeyBecomesAKeyEventRequest) {
    dispatch(simlink::SimMessageId::LegacyKey, {0x41, 0x00});
    EXPECT_EQ(plugin->lastKind, ParameterSet);
    EXPECT_EQ(plugin->lastId, 20001);
    EXPECT_EQ(plugin->lastValue, 65);
    EXPECT_EQ(plugin->lastExtra, 0);
}

TEST_F(TelvaHostTest, ParameterValueSetsAnInput) {
    dispatch(simlink::SimMessageId::ParameterValue,
             {0x28, 0x23, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(plugin->lastId, 9000);
    EXPECT_EQ(plugin->lastValue, 7);
    EXPECT_EQ(plugin->lastExtra, -2);
}

TEST_F(TelvaHostTest, AlertIsLoggedWithItsUnsignedCode) {
    dispatch(simlink::SimMessageId::Alert, {0xFF, 0xFF, 0xFF, 0xFF, 'x', 0});
    EXPECT_EQ(log.matching("Received Alert:4294967295x").size(), 1u);
}

TEST(TelvaHostStandalone, SetupOfFourteenBytesIsNotStoredAndTheRunEndsAtOnce) {
    const auto file = std::filesystem::temp_directory_path() / ("short-setup-" + std::to_string(::getpid()));
    std::ofstream(file, std::ios::binary).write("0123456789ABCD", 14);
    HostOptions options;
    options.pluginName = TEST_PLUGIN_PATH;
    options.setupName = file.string();
    TelvaHost host(options);
    host.run();
    EXPECT_TRUE(host.host().memoryRegion(1).isEmpty());
    std::filesystem::remove(file);
}

// A standalone run has no end of its own: the signal that closes the host
// ends it, and the host then winds down like after any run.
TEST(TelvaHostStandalone, TerminationSignalEndsTheRun) {
    const auto file = std::filesystem::temp_directory_path() / ("setup-" + std::to_string(::getpid()));
    std::ofstream(file, std::ios::binary).write("0123456789ABCDEFGHIJ", 20);
    HostOptions options;
    options.pluginName = TEST_PLUGIN_PATH;
    options.setupName = file.string();
    TelvaHost host(options);
    std::raise(SIGTERM);
    host.run();
    EXPECT_FALSE(host.host().memoryRegion(1).isEmpty());
    std::filesystem::remove(file);
}

TEST_F(TelvaHostTest, SetupFileNameThatLeavesTheFsRootIsRefused) {
    for (const char* name : {"../outside.bin", "/etc/passwd", "setup/../../x"}) {
        std::strncpy(plugin->setupName, name, sizeof plugin->setupName - 1);
        HostOptions options;
        options.pluginName = TEST_PLUGIN_PATH;
        options.setupName = "unused";
        options.fsroot = "/tmp/fsroot-test";
        host.reset();
        host = std::make_unique<TelvaHost>(options);
        EXPECT_THROW(host->run(), vorn::Exception) << name;
    }
}

}  // namespace quorrel
