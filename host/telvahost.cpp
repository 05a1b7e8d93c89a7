#include "host/telvahost.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <thread>

#include "host/hostinfo.h"
#include "simlink/simpipe.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_tr.h"

namespace quorrel {

using vorn::logging::Error;
using vorn::logging::Info;
using vorn::logging::Warning;

namespace {

constexpr int connectAttempts = 500;
constexpr auto connectPause = std::chrono::milliseconds(10);
constexpr auto tickPeriod = std::chrono::milliseconds(1);
constexpr std::size_t setupLengthField = 10;  // bytes 10-13 of a setup image hold its length
constexpr std::size_t shortestSetup = 14;

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw vorn::Exception(vorn::tr("Failed to open file: %0").arg(vorn::String::fromUtf8(path.string())));
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// fsroot / name, refusing names that would leave the fsroot.
std::filesystem::path underRoot(const std::filesystem::path& root, const std::string& name) {
    const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
        throw vorn::Exception(vorn::tr("Setup file name \"%0\" leaves the fsroot").arg(vorn::String::fromUtf8(name)));
    }
    return root / relative;
}

}  // namespace

const TelvaHost::Action TelvaHost::actions[] = {
    &TelvaHost::onQuit,            // Quit
    &TelvaHost::onAlert,           // Alert
    &TelvaHost::onText,            // SharedMemory
    &TelvaHost::onText,            // HostInfo
    &TelvaHost::onPanelColour,     // PanelColour
    &TelvaHost::onStart,           // Start
    &TelvaHost::onFileData,        // FileData
    &TelvaHost::onCanFrame,        // CanFrame
    &TelvaHost::onSerialData,      // SerialData
    &TelvaHost::onParameterValue,  // ParameterValue
    &TelvaHost::onParameterQuery,  // ParameterQuery
    &TelvaHost::onLegacyKey,       // LegacyKey
    &TelvaHost::onCanFdFrame,      // CanFdFrame
};

TelvaHost::TelvaHost(const HostOptions& options, TickClock::Source clock)
    : pipeName_(options.pipeName), setupName_(options.setupName), fsroot_(options.fsroot), noShell_(options.noShell),
      hideShell_(options.hideShell), tickTimer_(context_), pipe_(context_), link_(pipe_, *this),
      host_(std::make_unique<HostImpl>(*this, std::filesystem::path(options.pluginName))), clock_(std::move(clock)) {}

TelvaHost::~TelvaHost() = default;

// --- run flow

void TelvaHost::run() {
    prepareFsRoot();
    bool start = false;
    if (!pipeName_.empty()) {
        connectPipe();
        vorn::logging::log(Info, "Writing startup messages to pipe");
        send(simlink::SimMessageId::SharedMemory, host_->sharedMemoryName());
        sendHostInfo();
        vorn::logging::log(Info, "Starting host io loop");
        link_.startReading();
    } else {
        vorn::logging::log(Info, "Running standalone");
        standalone_ = true;
        link_.setClosed();  // no designer: what the firmware sends goes nowhere
        start = loadStandaloneSetup();
    }
    if (start) {
        startFirmware();
    }
    context_.run();
}

void TelvaHost::prepareFsRoot() {
    if (fsroot_.empty()) {
        vorn::logging::log(Info, "Using default fsroot");
        return;
    }
    vorn::logging::log(Info, "Using fsroot: ", fsroot_);
    host_->setFsRoot(fsroot_.c_str());
    if (const char* name = host_->setupFileName(); name != nullptr) {
        setupOutputPath_ = underRoot(fsroot_, name).string();
        vorn::logging::log(Info, "Setup output path: ", setupOutputPath_);
    }
}

void TelvaHost::connectPipe() {
    vorn::logging::log(Info, "Connecting pipe: ", pipeName_);
    standalone_ = false;
    const std::string path = simlink::pipePath(pipeName_).string();
    boost::system::error_code error;
    for (int attempt = 0; attempt < connectAttempts; ++attempt) {
        error = pipe_.connect(path);
        if (!error) {
            return;
        }
        std::this_thread::sleep_for(connectPause);
    }
    const std::string failure = "Failed to connect pipe " + path + ": " + error.message();
    vorn::logging::log(Error, failure, " (", error.value(), ")");
    throw std::runtime_error(failure);
}

bool TelvaHost::loadStandaloneSetup() {
    if (!setupOutputPath_.empty()) {
        std::filesystem::copy_file(setupName_, setupOutputPath_, std::filesystem::copy_options::overwrite_existing);
        return true;
    }
    std::vector<std::uint8_t> image = readWholeFile(std::filesystem::path(setupName_));
    if (image.size() <= shortestSetup) {
        return false;
    }
    const auto length = vorn::narrow_cast<std::uint32_t>(image.size());
    simlink::message::storeLittleEndian(image.data() + setupLengthField, length);
    writeSetup(0, image.data(), image.size());
    return true;
}

void TelvaHost::writeSetup(std::uint64_t offset, const std::uint8_t* bytes, std::size_t length) {
    // Positions are 32-bit: the offset's high word is not used, and nothing may wrap past the region.
    const std::uint64_t position = std::uint64_t{host_->setupAreaOffset()} + (offset & 0xFFFFFFFFu);
    SimMemory& memory = host_->setupMemory();
    if (position > std::numeric_limits<std::uint32_t>::max() || length > std::numeric_limits<std::uint32_t>::max()) {
        throw std::runtime_error("SimMemory::write overrun");
    }
    memory.write(static_cast<std::uint32_t>(position), bytes, static_cast<std::uint32_t>(length));
}

void TelvaHost::startFirmware() {
    host_->boot();
    clock_.restart();
    host_->deliverPending();
    host_->tick();
    host_->runLoop();
    armTickTimer();
}

void TelvaHost::armTickTimer() {
    tickTimer_.expires_after(tickPeriod);
    tickWaitPending_ = true;
    tickTimer_.async_wait([this](const boost::system::error_code& error) { onTick(error); });
}

void TelvaHost::onTick(const boost::system::error_code& error) {
    if (error) {
        return;  // cancelled, or replaced by a newer wait
    }
    tickWaitPending_ = false;
    // Ticking stops once the link is gone. A Quit handled while this event
    // was already queued leaves the pipe open (no read was pending to
    // cancel), so the closed link counts too.
    if (!pipeName_.empty() && (!pipe_.is_open() || link_.isClosed())) {
        return;
    }
    const std::uint64_t ticks = TickClock::ticksFor(clock_.elapsed());
    host_->deliverPending();
    for (std::uint64_t i = 0; i < ticks; ++i) {
        host_->tick();
    }
    host_->runLoop();
    armTickTimer();
}

void TelvaHost::sendHostInfo() {
    HostInfoFacts facts;
    facts.layoutText = host_->layoutText();
    facts.name = host_->modelName();
    facts.version = host_->firmwareVersion();
    facts.loggingVersion = host_->loggingVersion();
    facts.pageSize = host_->pageSize();
    facts.eccSize = host_->eccSize();
    facts.setupPath = setupOutputPath_;
    if (const char* extra = host_->extraHostInfo(); extra != nullptr) {
        facts.extraText = extra;
    }
    send(simlink::SimMessageId::HostInfo, hostInfoText(facts));
}

// --- records

template <class Body>
void TelvaHost::send(simlink::SimMessageId id, const Body& body) {
    link_.queueRecord(id, [&body](simlink::message::RecordBuffer& out) { simlink::message::writeBody(out, body); });
}

void TelvaHost::sendCanFrame(const simlink::message::CanFrameBody& frame) {
    send(simlink::SimMessageId::CanFrame, frame);
}

void TelvaHost::sendCanFdFrame(const simlink::message::CanFdFrameRecord& frame) {
    send(simlink::SimMessageId::CanFdFrame, frame);
}

void TelvaHost::sendSerialData(const simlink::message::SerialDataBody& data) {
    send(simlink::SimMessageId::SerialData, data);
}

void TelvaHost::dispatch(const simlink::message::Record& record) {
    if (record.header.id >= std::size(actions)) {
        throw std::runtime_error("Unknown message ID");
    }
    simlink::message::RecordReader body(record);
    (this->*actions[record.header.id])(body);
}

void TelvaHost::onQuit(simlink::message::RecordReader&) {
    link_.setClosed();
    if (pipe_.is_open()) {
        pipe_.cancel();
    }
    if (tickWaitPending_) {
        tickTimer_.cancel();
        tickWaitPending_ = false;
    }
}

void TelvaHost::onAlert(simlink::message::RecordReader& body) {
    const simlink::message::AlertBody alert = simlink::message::readAlert(body);
    vorn::logging::log(Warning, "Received Alert:", static_cast<std::uint32_t>(alert.code), alert.text);
    std::cout << "Alert: " << '\n' << alert.text << '\n' << std::flush;
}

void TelvaHost::onText(simlink::message::RecordReader& body) {
    (void)body.text();
}

void TelvaHost::onPanelColour(simlink::message::RecordReader& body) {
    host_->setPanelColour(static_cast<std::uint32_t>(body.read<std::int32_t>()));
}

void TelvaHost::onStart(simlink::message::RecordReader&) {
    startFirmware();
}

void TelvaHost::onFileData(simlink::message::RecordReader& body) {
    const simlink::message::FileDataBody block = simlink::message::readFileData(body);
    if (block.kind == 0) {
        writeSetup(block.offset, block.bytes.data(), block.bytes.size());
    }
}

void TelvaHost::onCanFrame(simlink::message::RecordReader& body) {
    host_->receiveCanFrame(simlink::message::readCanFrame(body));
}

void TelvaHost::onSerialData(simlink::message::RecordReader& body) {
    const simlink::message::SerialDataBody data = simlink::message::readSerialData(body);
    host_->receiveSerialData(data.port, data.bytes);
}

void TelvaHost::onParameterValue(simlink::message::RecordReader& body) {
    const simlink::message::ParameterValueBody value = simlink::message::readParameterValue(body);
    ParameterRequest request{ParameterSet, value.id, value.value, value.extra};
    host_->handleInputEvent(request);
}

void TelvaHost::onParameterQuery(simlink::message::RecordReader& body) {
    ParameterRequest request{ParameterGet, body.read<std::int32_t>(), 0, 0};
    if (host_->handleInputEvent(request)) {
        send(simlink::SimMessageId::ParameterValue,
             simlink::message::ParameterValueBody{request.id, request.value, request.extra});
    }
}

void TelvaHost::onLegacyKey(simlink::message::RecordReader& body) {
    ParameterRequest request{ParameterSet, hostparameter::keyEvent, body.read<std::uint16_t>(), 0};
    host_->handleInputEvent(request);
}

void TelvaHost::onCanFdFrame(simlink::message::RecordReader& body) {
    simlink::message::CanFdFrameRecord frame;
    simlink::message::readCanFdFrameRecord(body, frame);
    host_->receiveCanFdFrame(frame);
}

}  // namespace quorrel
