#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/displayshell.h"
#include "host/framepng.h"
#include "host/hostimage.h"
#include "host/interface/simplugin.h"
#include "host/sharedlibrary.h"
#include "host/simmemory.h"
#include "host/simsharedmemory.h"
#include "simlink/message_bodies.h"

namespace quorrel {

// What HostImpl needs of the host's link object.
class HostOwner {
public:
    virtual ~HostOwner() = default;
    virtual void sendCanFrame(const simlink::message::CanFrameBody& frame) = 0;
    virtual void sendCanFdFrame(const simlink::message::CanFdFrameRecord& frame) = 0;
    virtual void sendSerialData(const simlink::message::SerialDataBody& data) = 0;
    virtual bool isStandalone() const = 0;
    virtual bool noShell() const = 0;
    virtual bool hideShell() const = 0;
};

// Parameter ids the host asks the plug-in for.
namespace hostparameter {
inline constexpr std::int32_t pageSize = 8000;
inline constexpr std::int32_t eccSize = 8001;
inline constexpr std::int32_t loggingVersion = 8002;
inline constexpr std::int32_t extraHostInfo = 8003;
inline constexpr std::int32_t fsRoot = 8004;
inline constexpr std::int32_t setupFileName = 8005;
inline constexpr std::int32_t canPolling = 8006;
inline constexpr std::int32_t firstInput = 9000;
inline constexpr std::int32_t lastInput = 9499;
inline constexpr std::int32_t setupMemorySize = 10000;
inline constexpr std::int32_t setupAreaOffset = 10003;
inline constexpr std::int32_t keyEvent = 20001;
inline constexpr std::int32_t displaySize = 20002;
}  // namespace hostparameter

struct CanRxFrame {
    std::uint8_t bus = 0;
    std::uint8_t length = 0;
    std::uint8_t flags = 0;
    std::uint32_t id = 0;
    std::array<std::uint8_t, 64> data{};
};

// Serves the host interface to one loaded plug-in: binding and unbinding,
// CAN and serial relays, LEDs, memories, input events, and the frames in
// shared memory. Runs on the host's event-loop thread only.
class HostImpl {
public:
    static constexpr std::size_t maxQueuedCanFrames = 2048;  // one more is kept before the oldest goes
    static constexpr std::size_t serialCapacity = 1024;
    static constexpr std::uint32_t maxRegion = 255;
    static constexpr std::chrono::milliseconds consoleViewInterval{500};

    HostImpl(HostOwner& owner, const std::filesystem::path& pluginPath);
    ~HostImpl();
    HostImpl(const HostImpl&) = delete;
    HostImpl& operator=(const HostImpl&) = delete;

    Quorrel* quorrel() { return &binding_.table; }
    void close();

    void boot();
    void tick();
    void runLoop();
    std::string modelName() const;
    std::string firmwareVersion() const;

    void deliverPending();
    void receiveCanFrame(const simlink::message::CanFrameBody& frame);
    void receiveCanFdFrame(const simlink::message::CanFdFrameRecord& frame);
    void receiveSerialData(std::uint8_t port, std::span<const std::uint8_t> bytes);
    bool handleInputEvent(ParameterRequest& request);

    std::uint32_t pageSize();
    std::uint32_t eccSize();
    std::uint32_t loggingVersion();
    const char* extraHostInfo();
    void setFsRoot(const char* fsroot);
    const char* setupFileName();
    bool usesCanInterrupt();

    SimMemory& memoryRegion(std::uint32_t region);
    SimMemory& setupMemory();
    std::uint32_t setupAreaOffset();

    void setPanelColour(std::uint32_t colour);
    void markBackgroundDirty();
    const std::string& sharedMemoryName() const { return sharedMemory_->name(); }
    SimSharedMemory& sharedMemory() { return *sharedMemory_; }
    std::string layoutText() const { return shell_.layoutText(); }
    const DisplayShell& shell() const { return shell_; }
    std::size_t queuedCanFrames() const { return canQueue_.size(); }
    const std::vector<LedValue>& ledValues() const { return leds_; }

    // The host interface's operations, reached through the Quorrel table.
    std::uint16_t serialRxCount(std::int32_t port);
    void serialRead(std::int32_t port, std::uint8_t* destination, std::uint16_t maximum);
    void serialWrite(std::uint32_t port, const std::uint8_t* data, std::uint16_t length);
    void canTransmit(std::uint32_t bus, std::uint32_t id, const std::uint8_t* data, std::uint32_t length);
    void canTransmitEx(std::uint32_t bus, std::uint32_t id, const std::uint8_t* data, std::uint32_t length,
                       std::uint32_t flags);
    void canReceive(std::uint16_t bus, std::uint8_t* data8, std::uint8_t* length);
    void canReceiveFd(std::uint16_t bus, std::uint8_t* destination, std::uint8_t* length, std::uint8_t maximum);
    std::uint8_t canRxPending(std::uint16_t bus) const;
    bool canRxPopFrame(CanRxRecord* record);
    void setOutputValue(std::uint32_t index, double level);
    void setOutputValueInt(std::uint32_t index, std::int32_t colour);
    std::uint32_t* beginFrame(std::uint32_t* rowPixels);
    void endFrame();
    void memoryControl(std::uint32_t region, std::uint32_t size);
    std::uint8_t* memoryPointer(std::uint32_t region);

private:
    struct Binding {
        Quorrel table;
        HostImpl* self;
    };
    static const Quorrel table;
    friend HostImpl& implOf(Quorrel* quorrel);

    void bind();
    void initSharedMemory();
    void loadShell();
    bool useFirmwareDisplaySize();
    void showFrameInConsole(ImageRef frame);
    void setButtonState(std::uint32_t index, std::uint32_t value);
    ParameterRequest query(std::int32_t id, bool viaInputEvents = false);
    std::optional<ParameterRequest> ask(std::int32_t id, bool viaInputEvents = false);
    void enqueue(const CanRxFrame& frame);
    LedValue& ledValue(std::uint32_t index);
    std::deque<std::uint8_t>& serialBuffer(std::int32_t port);
    int backIndex() const;
    const CanRxFrame* oldestOn(std::uint16_t bus) const;
    void received();

    HostOwner& owner_;
    Binding binding_;
    std::filesystem::path pluginPath_;
    SharedLibrary library_;
    SimPlugin* plugin_ = nullptr;
    std::vector<std::unique_ptr<SimMemory>> regions_;
    std::deque<CanRxFrame> canQueue_;
    std::map<std::int32_t, std::deque<std::uint8_t>> serial_;
    std::vector<LedValue> leds_;
    DisplayShell shell_;
    std::unique_ptr<SimSharedMemory> sharedMemory_;
    std::uint32_t frameCount_ = 0;
    bool consoleViewShown_ = false;
    std::chrono::steady_clock::time_point lastConsoleView_;
    std::unique_ptr<FramePngWriter> frameWriter_;  // made by the first standalone frame
    std::optional<bool> canInterruptMode_;
};

}  // namespace quorrel
