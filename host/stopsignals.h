#pragma once

#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

namespace quorrel {

// Stops the host's event loop on SIGTERM or SIGINT, the way the designer
// closes the host, so that it winds down and removes what it made (its
// shared memory and temporary folder) instead of dying with them in place.
// A thread of its own waits for the signals: the loop itself holds no wait
// and still runs out of work when the link ends.
class StopSignals {
public:
    explicit StopSignals(boost::asio::io_context& loop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    boost::asio::io_context waiter_;
    boost::asio::signal_set signals_;
    std::thread thread_;
};

}  // namespace quorrel
