#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "host/hostimpl.h"
#include "host/pipeclient.h"
#include "host/stopsignals.h"
#include "host/tickclock.h"
#include "simlink/hostio.h"
#include "simlink/message_record.h"

namespace quorrel {

struct HostOptions {
    std::string pluginName;  // UTF-8
    std::string pipeName;
    std::string setupName;
    std::string fsroot;
    bool noShell = false;
    bool hideShell = false;
};

// The simulator host's link object: owns the event loop, the tick timer,
// the pipe and its record link, and the plug-in's HostImpl; acts on every
// record the designer sends.
class TelvaHost : public simlink::message::Handler, public HostOwner {
public:
    explicit TelvaHost(const HostOptions& options, TickClock::Source clock = TickClock::systemSource());
    ~TelvaHost() override;
    TelvaHost(const TelvaHost&) = delete;
    TelvaHost& operator=(const TelvaHost&) = delete;

    // The host's whole run; returns when the event loop runs out of work.
    void run();
    void startFirmware();
    void armTickTimer();
    void onTick(const boost::system::error_code& error);
    void sendHostInfo();

    void onRecord(const simlink::message::Record& record) override { dispatch(record); }
    void dispatch(const simlink::message::Record& record);

    void sendCanFrame(const simlink::message::CanFrameBody& frame) override;
    void sendCanFdFrame(const simlink::message::CanFdFrameRecord& frame) override;
    void sendSerialData(const simlink::message::SerialDataBody& data) override;
    bool isStandalone() const override { return standalone_; }
    bool noShell() const override { return noShell_; }
    bool hideShell() const override { return hideShell_; }

    HostImpl& host() { return *host_; }
    const std::string& setupOutputPath() const { return setupOutputPath_; }

private:
    using Action = void (TelvaHost::*)(simlink::message::RecordReader&);
    static const Action actions[];

    template <class Body>
    void send(simlink::SimMessageId id, const Body& body);

    void prepareFsRoot();
    void connectPipe();
    bool loadStandaloneSetup();

    void onQuit(simlink::message::RecordReader& body);
    void onAlert(simlink::message::RecordReader& body);
    void onText(simlink::message::RecordReader& body);
    void onPanelColour(simlink::message::RecordReader& body);
    void onStart(simlink::message::RecordReader& body);
    void onFileData(simlink::message::RecordReader& body);
    void onCanFrame(simlink::message::RecordReader& body);
    void onSerialData(simlink::message::RecordReader& body);
    void onParameterValue(simlink::message::RecordReader& body);
    void onParameterQuery(simlink::message::RecordReader& body);
    void onLegacyKey(simlink::message::RecordReader& body);
    void onCanFdFrame(simlink::message::RecordReader& body);

    // Writes bytes into the setup memory at the setup area's offset + offset.
    void writeSetup(std::uint64_t offset, const std::uint8_t* bytes, std::size_t length);

    std::string pipeName_;
    std::string setupName_;
    std::string fsroot_;  // the plug-in keeps the address of its text
    std::string setupOutputPath_;
    bool standalone_ = false;
    bool noShell_;
    bool hideShell_;
    boost::asio::io_context context_;
    StopSignals stopSignals_{context_};  // before the plug-in and the shared memory, gone after them
    boost::asio::steady_timer tickTimer_;
    bool tickWaitPending_ = false;
    PipeClient pipe_;
    simlink::HostIo link_;
    std::unique_ptr<HostImpl> host_;
    TickClock clock_;
};

}  // namespace quorrel
