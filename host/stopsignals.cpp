#include "host/stopsignals.h"

#include <csignal>

#include "platform/crashrpt/crashrpt.h"
#include "vorn/base/vorn_logging_logger.h"

namespace quorrel {

StopSignals::StopSignals(boost::asio::io_context& loop) : signals_(waiter_, SIGTERM, SIGINT) {
    signals_.async_wait([&loop](const boost::system::error_code& error, int signal) {
        if (!error) {
            vorn::logging::log(vorn::logging::Info, "Stopping on signal ", signal);
            loop.stop();
        }
    });
    thread_ = std::thread([this] {
        crashrpt::installThread();
        waiter_.run();
        crashrpt::uninstallThread();
    });
}

StopSignals::~StopSignals() {
    waiter_.stop();
    thread_.join();
}

}  // namespace quorrel
