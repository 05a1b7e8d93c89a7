#include "host/hostimpl.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "host/framepng.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/base/vorn_uuid.h"

namespace quorrel {

using vorn::logging::Error;
using vorn::logging::Info;

HostImpl& implOf(Quorrel* quorrel) {
    return *reinterpret_cast<HostImpl::Binding*>(quorrel)->self;
}

namespace {

constexpr std::uint32_t frameLogLimit = 16;

// A new name: a fresh UUID's packed form (32 upper-case hexadecimal digits).
std::string newSharedMemoryName() {
    vorn::Uuid id;
    if (!id.create()) {
        throw std::runtime_error("Could not make a shared memory name");
    }
    return id.toPackedString();
}

std::uint32_t low32(std::int64_t value) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
}

const char* textAt(std::int64_t address) {
    return reinterpret_cast<const char*>(static_cast<std::intptr_t>(address));
}

}  // namespace

// Slot thunks: each recovers the HostImpl from the table it was called through.
const Quorrel HostImpl::table = {
    [](Quorrel*) -> std::int32_t { return QUORREL_INTERFACE_VERSION; },
    [](Quorrel*, std::uint32_t) -> std::int32_t { return 0; },
    [](Quorrel*, std::uint32_t) -> bool { return false; },
    [](Quorrel*) {},
    [](Quorrel*, std::uint32_t) -> std::int32_t { return 0; },
    [](Quorrel*, std::uint32_t) -> bool { return false; },
    [](Quorrel*, std::uint32_t, std::uint32_t) {},
    [](Quorrel* q, std::int32_t port) { return implOf(q).serialRxCount(port); },
    [](Quorrel* q, std::int32_t port, std::uint8_t* destination, std::uint16_t maximum) {
        implOf(q).serialRead(port, destination, maximum);
    },
    [](Quorrel* q, std::uint32_t port, const std::uint8_t* data, std::uint16_t length) {
        implOf(q).serialWrite(port, data, length);
    },
    [](Quorrel*, std::uint32_t, const CanBitRate*) {},
    [](Quorrel* q, std::uint32_t bus, std::uint32_t id, const std::uint8_t* data, std::uint32_t length) {
        implOf(q).canTransmit(bus, id, data, length);
    },
    [](Quorrel* q, std::uint16_t bus, std::uint8_t* data8, std::uint8_t* length) {
        implOf(q).canReceive(bus, data8, length);
    },
    [](Quorrel*, std::uint32_t) -> bool { return true; },
    [](Quorrel* q, std::uint16_t bus) { return implOf(q).canRxPending(bus); },
    [](Quorrel* q, std::uint32_t index, double level) { implOf(q).setOutputValue(index, level); },
    [](Quorrel*, std::int32_t) {},
    [](Quorrel*) {},
    [](Quorrel*) {},
    [](Quorrel* q, std::uint32_t index, std::int32_t colour) { implOf(q).setOutputValueInt(index, colour); },
    [](Quorrel* q, std::uint32_t* rowPixels) { return implOf(q).beginFrame(rowPixels); },
    [](Quorrel* q, const void*) { implOf(q).endFrame(); },
    [](Quorrel*, double) {},
    [](Quorrel*) {},
    [](Quorrel*) {},
    [](Quorrel* q, std::uint32_t region, std::uint32_t size) { implOf(q).memoryControl(region, size); },
    [](Quorrel* q, std::uint32_t region, std::uint32_t offset, const void* source, std::uint32_t length) {
        implOf(q).memoryRegion(region).write(offset, source, length);
    },
    [](Quorrel* q, std::uint32_t region, std::uint32_t offset, void* destination, std::uint32_t length) {
        implOf(q).memoryRegion(region).read(offset, destination, length);
    },
    [](Quorrel* q, std::uint32_t region, std::uint32_t offset, std::uint8_t value, std::uint32_t length) {
        implOf(q).memoryRegion(region).set(offset, value, length);
    },
    [](Quorrel* q, std::uint32_t region) { return implOf(q).memoryPointer(region); },
    [](Quorrel*, std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*) {},
    [](Quorrel* q, CanRxRecord* record) { return implOf(q).canRxPopFrame(record); },
    [](Quorrel* q, std::uint16_t bus, std::uint8_t* destination, std::uint8_t* length, std::uint8_t maximum) {
        implOf(q).canReceiveFd(bus, destination, length, maximum);
    },
    [](Quorrel* q, std::uint32_t bus, std::uint32_t id, const std::uint8_t* data, std::uint32_t length,
       std::uint32_t flags) { implOf(q).canTransmitEx(bus, id, data, length, flags); },
};

HostImpl::HostImpl(HostOwner& owner, const std::filesystem::path& pluginPath)
    : owner_(owner), binding_{table, this}, pluginPath_(pluginPath) {
    try {
        bind();
    } catch (...) {
        plugin_ = nullptr;
        library_.unload();
        throw;
    }
    vorn::logging::log(Info, "Initialized Host object.");
}

HostImpl::~HostImpl() {
    try {
        close();
    } catch (const std::exception& error) {
        // Teardown goes on: the shared memory and the regions are still released.
        vorn::logging::log(Error, "Closing the plug-in failed: ", error.what());
    }
}

void HostImpl::bind() {
    if (!library_.load(pluginPath_)) {
        throw vorn::Exception(vorn::tr("Failed to load library %0: %1")
                                  .arg(vorn::String::fromUtf8(pluginPath_.string()))
                                  .arg(vorn::String::fromUtf8(library_.error())));
    }
    auto init = reinterpret_cast<SIM_simulator_init_t>(library_.symbol("SIM_simulator_init"));
    if (init == nullptr) {
        throw vorn::Exception(vorn::String("SIM_simulator_init not found."));
    }
    plugin_ = init(quorrel());
    if (plugin_ == nullptr) {
        throw vorn::Exception(vorn::String("Simulator plugin initialization failed."));
    }
    initSharedMemory();
}

void HostImpl::close() {
    if (plugin_ != nullptr) {
        shell_ = DisplayShell();
        plugin_ = nullptr;
        auto shutdown = reinterpret_cast<SIM_simulator_close_t>(library_.symbol("SIM_simulator_close"));
        if (shutdown == nullptr) {
            throw vorn::Exception(vorn::String("SIM_simulator_close not found."));
        }
        shutdown();
    }
    library_.unload();
}

void HostImpl::boot() {
    plugin_->boot(plugin_);
}

void HostImpl::tick() {
    plugin_->tick(plugin_);
}

void HostImpl::runLoop() {
    plugin_->runLoop(plugin_);
}

std::string HostImpl::modelName() const {
    const char* name = plugin_->modelName(plugin_);
    return name != nullptr ? name : "";
}

std::string HostImpl::firmwareVersion() const {
    const char* version = plugin_->firmwareVersion(plugin_);
    return version != nullptr ? version : "";
}

// --- parameter requests

std::optional<ParameterRequest> HostImpl::ask(std::int32_t id, bool viaInputEvents) {
    ParameterRequest request{ParameterGet, id, 0, 0};
    const bool served = viaInputEvents ? handleInputEvent(request) : plugin_->parameterRequest(plugin_, &request);
    return served ? std::optional(request) : std::nullopt;
}

ParameterRequest HostImpl::query(std::int32_t id, bool viaInputEvents) {
    // A refused request counts as zeros.
    return ask(id, viaInputEvents).value_or(ParameterRequest{ParameterGet, id, 0, 0});
}

std::uint32_t HostImpl::pageSize() {
    return low32(query(hostparameter::pageSize).value);
}

std::uint32_t HostImpl::eccSize() {
    return low32(query(hostparameter::eccSize).value);
}

std::uint32_t HostImpl::loggingVersion() {
    return low32(query(hostparameter::loggingVersion).value);
}

const char* HostImpl::extraHostInfo() {
    return textAt(query(hostparameter::extraHostInfo, true).value);
}

void HostImpl::setFsRoot(const char* fsroot) {
    ParameterRequest request{ParameterSet, hostparameter::fsRoot,
                             static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(fsroot)), 0};
    handleInputEvent(request);
}

const char* HostImpl::setupFileName() {
    return textAt(query(hostparameter::setupFileName, true).value);
}

bool HostImpl::usesCanInterrupt() {
    if (!canInterruptMode_) {
        const auto answer = ask(hostparameter::canPolling, true);
        canInterruptMode_ = !answer || answer->value == 0;
    }
    return *canInterruptMode_;
}

std::uint32_t HostImpl::setupAreaOffset() {
    return low32(query(hostparameter::setupAreaOffset).value);
}

bool HostImpl::handleInputEvent(ParameterRequest& request) {
    if (request.id >= hostparameter::firstInput && request.id <= hostparameter::lastInput) {
        if (const auto button =
                shell_.buttonForInput(static_cast<std::uint32_t>(request.id - hostparameter::firstInput))) {
            setButtonState(*button, low32(request.value));
        }
    } else if (request.id == hostparameter::keyEvent) {
        setButtonState(low32(request.value), low32(request.extra));
    }
    return plugin_->parameterRequest(plugin_, &request);
}

// --- buttons

void HostImpl::setButtonState(std::uint32_t index, std::uint32_t value) {
    if (shell_.setButtonState(index, value)) {
        markBackgroundDirty();
    }
}

// --- CAN

void HostImpl::receiveCanFrame(const simlink::message::CanFrameBody& frame) {
    CanRxFrame queued;
    queued.bus = frame.bus;
    queued.length = frame.length;
    queued.id = frame.id;
    std::copy(frame.data.begin(), frame.data.end(), queued.data.begin());
    enqueue(queued);
}

void HostImpl::receiveCanFdFrame(const simlink::message::CanFdFrameRecord& frame) {
    CanRxFrame queued;
    queued.bus = frame.bus;
    queued.length = frame.length;
    queued.flags = frame.flags;
    queued.id = static_cast<std::uint32_t>(frame.id);
    queued.data = frame.data;
    enqueue(queued);
}

void HostImpl::enqueue(const CanRxFrame& frame) {
    if (canQueue_.size() > maxQueuedCanFrames) {
        canQueue_.pop_front();
    }
    canQueue_.push_back(frame);
}

void HostImpl::deliverPending() {
    if (usesCanInterrupt()) {
        while (!canQueue_.empty()) {
            const CanRxFrame& oldest = canQueue_.front();
            plugin_->canInterrupt(plugin_, oldest.bus, static_cast<std::int32_t>(oldest.id));
            canQueue_.pop_front();
        }
    }
    for (const auto& [port, bytes] : serial_) {
        if (!bytes.empty()) {
            plugin_->notify(plugin_, static_cast<std::uint16_t>(port));
        }
    }
}

const CanRxFrame* HostImpl::oldestOn(std::uint16_t bus) const {
    return !canQueue_.empty() && canQueue_.front().bus == bus ? &canQueue_.front() : nullptr;
}

void HostImpl::received() {
    // In interrupt mode the frame stays until its interrupt call has returned.
    if (!usesCanInterrupt()) {
        canQueue_.pop_front();
    }
}

void HostImpl::canReceive(std::uint16_t bus, std::uint8_t* data8, std::uint8_t* length) {
    if (const CanRxFrame* oldest = oldestOn(bus)) {
        std::copy_n(oldest->data.begin(), 8, data8);
        *length = oldest->length;
        received();
    }
}

void HostImpl::canReceiveFd(std::uint16_t bus, std::uint8_t* destination, std::uint8_t* length, std::uint8_t maximum) {
    if (const CanRxFrame* oldest = oldestOn(bus)) {
        const std::size_t count = std::min<std::size_t>({oldest->length, maximum, oldest->data.size()});
        std::copy_n(oldest->data.begin(), count, destination);
        *length = static_cast<std::uint8_t>(count);
        received();
    }
}

std::uint8_t HostImpl::canRxPending(std::uint16_t bus) const {
    const bool any =
        std::any_of(canQueue_.begin(), canQueue_.end(), [bus](const CanRxFrame& frame) { return frame.bus == bus; });
    return any ? 16 : 0;
}

bool HostImpl::canRxPopFrame(CanRxRecord* record) {
    if (usesCanInterrupt()) {
        throw std::runtime_error("Do not use can_rx_pop_frame for plugins that use CAN ISR");
    }
    if (canQueue_.empty()) {
        return false;
    }
    const CanRxFrame& oldest = canQueue_.front();
    record->id = oldest.id;
    record->bus = oldest.bus;
    record->length = oldest.length;
    record->reserved = 0;
    std::copy_n(oldest.data.begin(), 8, record->data);
    canQueue_.pop_front();
    return true;
}

void HostImpl::canTransmit(std::uint32_t bus, std::uint32_t id, const std::uint8_t* data, std::uint32_t length) {
    simlink::message::CanFrameBody frame;
    frame.bus = static_cast<std::uint8_t>(bus);
    frame.length = static_cast<std::uint8_t>(length);
    frame.id = id;
    frame.data = simlink::message::canData(data, frame.length);
    owner_.sendCanFrame(frame);
}

void HostImpl::canTransmitEx(std::uint32_t bus, std::uint32_t id, const std::uint8_t* data, std::uint32_t length,
                             std::uint32_t flags) {
    simlink::message::CanFdFrameRecord frame;
    frame.bus = static_cast<std::uint8_t>(bus);
    frame.length = static_cast<std::uint8_t>(length);
    frame.flags = static_cast<std::uint8_t>(flags);
    frame.id = static_cast<std::int32_t>(id);
    const auto eight = simlink::message::canData(data, frame.length);
    std::copy(eight.begin(), eight.end(), frame.data.begin());
    owner_.sendCanFdFrame(frame);
}

// --- serial

std::deque<std::uint8_t>& HostImpl::serialBuffer(std::int32_t port) {
    return serial_[port];
}

void HostImpl::receiveSerialData(std::uint8_t port, std::span<const std::uint8_t> bytes) {
    auto& buffer = serialBuffer(port);
    if (bytes.size() > serialCapacity) {
        bytes = bytes.last(serialCapacity);
    }
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    while (buffer.size() > serialCapacity) {
        buffer.pop_front();
    }
}

std::uint16_t HostImpl::serialRxCount(std::int32_t port) {
    return static_cast<std::uint16_t>(serialBuffer(port).size());
}

void HostImpl::serialRead(std::int32_t port, std::uint8_t* destination, std::uint16_t maximum) {
    auto& buffer = serialBuffer(port);
    const std::size_t count = std::min<std::size_t>(maximum, buffer.size());
    std::copy_n(buffer.begin(), count, destination);
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
}

void HostImpl::serialWrite(std::uint32_t port, const std::uint8_t* data, std::uint16_t length) {
    owner_.sendSerialData({static_cast<std::uint8_t>(port), std::span(data, data != nullptr ? length : 0u)});
}

// --- LEDs

LedValue& HostImpl::ledValue(std::uint32_t index) {
    const std::uint32_t slot = index & 0xFFFFu;
    if (leds_.size() <= slot) {
        leds_.resize(slot + 1u);
    }
    return leds_[slot];
}

void HostImpl::setOutputValue(std::uint32_t index, double level) {
    ledValue(index).level = level;
}

void HostImpl::setOutputValueInt(std::uint32_t index, std::int32_t colour) {
    ledValue(index).colour = colour;
}

// --- memories

SimMemory& HostImpl::memoryRegion(std::uint32_t region) {
    if (region > maxRegion) {
        throw std::runtime_error("SimMemory region " + std::to_string(region) + " out of range");
    }
    if (regions_.size() <= region) {
        regions_.resize(region + 1u);
    }
    auto& entry = regions_[region];
    if (!entry) {
        entry = std::make_unique<SimMemory>();
    }
    return *entry;
}

void HostImpl::memoryControl(std::uint32_t region, std::uint32_t size) {
    const std::uint8_t fill = (region == 2 || region == 3) ? 0x00 : 0xFF;
    memoryRegion(region).resize(size, fill);
}

std::uint8_t* HostImpl::memoryPointer(std::uint32_t region) {
    return memoryRegion(region).pointer();
}

SimMemory& HostImpl::setupMemory() {
    SimMemory& memory = memoryRegion(1);
    if (memory.isEmpty()) {
        memory.resize(low32(query(hostparameter::setupMemorySize).extra), 0xFF);
    }
    return memory;
}

// --- shell, shared memory and frames

void HostImpl::loadShell() {
    shell_ = DisplayShell();
    vorn::logging::log(Info, "Loading simulator plugin resources");
    if (owner_.noShell()) {
        vorn::logging::log(Info, "Shell loading disabled");
    } else if (const char* name = plugin_->shellLibraryName(plugin_); name == nullptr) {
        vorn::logging::log(Info, "Plugin does not use shell library");
    } else {
        const auto file = pluginPath_.parent_path() / (vorn::toUtf8(vorn::String(name)) + ".so");
        if (std::filesystem::exists(file)) {
            shell_.loadLibrary(file, owner_.hideShell());
            return;
        }
        vorn::logging::log(Error, "Display Shell DLL not found");
    }
    if (!useFirmwareDisplaySize()) {
        throw std::runtime_error("Could not get display size from firmware");
    }
}

bool HostImpl::useFirmwareDisplaySize() {
    const auto answer = ask(hostparameter::displaySize);
    if (!answer) {
        return false;
    }
    const std::uint32_t size = low32(answer->value);
    shell_.useDisplaySize(static_cast<std::uint16_t>(size & 0xFFFFu), static_cast<std::uint16_t>(size >> 16));
    return true;
}

void HostImpl::initSharedMemory() {
    if (sharedMemory_) {
        throw std::logic_error("Shared memory already initialized");
    }
    loadShell();
    const std::uint16_t width = shell_.width();
    const std::uint16_t height = shell_.height();
    // The firmware writes its whole display from the panel's corner: it must lie inside the frame.
    Rect drawn = shell_.panel();
    if (const auto size = ask(hostparameter::displaySize)) {
        drawn.width = static_cast<std::int32_t>(low32(size->value) & 0xFFFFu);
        drawn.height = static_cast<std::int32_t>(low32(size->value) >> 16);
    }
    if (drawn.x + drawn.width > width || drawn.y + drawn.height > height || 4u * width > 0xFFFFu) {
        throw std::runtime_error("Display panel does not fit the panel picture");
    }
    std::vector<SimButtonRect> rects;
    for (const auto& button : shell_.buttons()) {
        const Rect r = button.rect;
        rects.push_back({static_cast<std::uint16_t>(r.x), static_cast<std::uint16_t>(r.y),
                         static_cast<std::uint16_t>(r.width), static_cast<std::uint16_t>(r.height), 0});
    }
    const std::string name = newSharedMemoryName();
    const SimSharedMemoryGeometry geometry(width, height, rects.size());
    vorn::logging::log(Info, "Initializing shared memory: ", name, " with ", geometry.total, " bytes for ", 2,
                       " framebuffers, ", rects.size(), " buttons.");
    sharedMemory_ = SimSharedMemory::create(name, width, height, rects);
    vorn::logging::log(Info, "Initial background compositing.");
    SimSharedMemoryLock lock(*sharedMemory_);
    shell_.composeBackground();
    shell_.paintBackground(sharedMemory_->frame(0));
    shell_.paintBackground(sharedMemory_->frame(1));
}

void HostImpl::markBackgroundDirty() {
    shell_.markDirty();
    if (!sharedMemory_) {
        return;
    }
    for (int index : {0, 1}) {
        ImageRef frame = sharedMemory_->frame(index);
        frame.setFlags(static_cast<std::uint8_t>(frame.header().flags | imageBackgroundDirty));
    }
}

void HostImpl::setPanelColour(std::uint32_t colour) {
    shell_.setPanelColour(colour);
    markBackgroundDirty();
}

int HostImpl::backIndex() const {
    return sharedMemory_->header().frontIndex == 1 ? 0 : 1;
}

std::uint32_t* HostImpl::beginFrame(std::uint32_t* rowPixels) {
    ImageRef back = sharedMemory_->frame(backIndex());
    const ImageHeader header = back.header();
    if (frameCount_ < frameLogLimit) {
        vorn::logging::log(Info, "frame ", frameCount_, " bpp: ", unsigned{header.bitsPerPixel});
    } else if (frameCount_ == frameLogLimit) {
        vorn::logging::log(Info, "stopping frame logging for performance.");
    }
    if (frameCount_ <= frameLogLimit) {
        ++frameCount_;
    }
    if (header.bitsPerPixel / 8 != 4) {
        throw std::logic_error("Expected RGBA output");
    }
    if ((header.flags & imageBackgroundDirty) != 0) {
        shell_.paintBackground(back);
    }
    *rowPixels = header.stride / 4u;
    return back.pixel(shell_.panel().x, shell_.panel().y);
}

void HostImpl::endFrame() {
    const int back = backIndex();
    ImageRef frame = sharedMemory_->frame(back);
    if (!owner_.hideShell()) {
        shell_.drawLeds(frame, leds_);
        shell_.drawCorners(frame);
    }
    makeOpaque(frame, shell_.panel());
    {
        SimSharedMemoryLock lock(*sharedMemory_);
        SimSharedMemoryHeader& header = sharedMemory_->header();
        header.frontIndex = static_cast<std::uint8_t>(back);
        ++header.frameCounter;
    }
    // Only this thread draws, and never into the front buffer: the console
    // view copies it without the lock.
    if (owner_.isStandalone()) {
        showFrameInConsole(frame);
    }
}

void HostImpl::showFrameInConsole(ImageRef frame) {
    // The newest frame is shown at most every consoleViewInterval: the
    // writer's thread encodes one picture in a fraction of it, and the view
    // is never older than that while the firmware draws.
    const auto now = std::chrono::steady_clock::now();
    if (consoleViewShown_ && now - lastConsoleView_ < consoleViewInterval) {
        return;
    }
    if (!frameWriter_) {
        frameWriter_ = std::make_unique<FramePngWriter>("quorrel-frame.png");
    }
    frameWriter_->show(frame);
    consoleViewShown_ = true;
    lastConsoleView_ = now;
}

}  // namespace quorrel
