#include "host/quorrelmain.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>
#include <typeinfo>

#include <boost/core/demangle.hpp>
#include <boost/program_options.hpp>

#include "host/telvahost.h"
#include "platform/crashrpt/crashrpt.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_filehandle.h"

namespace quorrel {

namespace po = boost::program_options;
using vorn::logging::Error;
using vorn::logging::Info;

namespace {

// The crash callback: the log's buffered entries go to disk before the
// report copies the log. A logger this thread holds refuses the flush
// instead of waiting for itself.
bool flushLogOnCrash() {
    if (vorn::logging::Logger* logger = vorn::logging::Logger::instance()) {
        try {
            logger->flush();
        } catch (...) {
        }
    }
    return true;
}

// The run's log. A log folder that cannot be made shows as the file that
// cannot be opened.
std::filesystem::path openRunLog(const vorn::String& folder) {
    try {
        return vorn::logging::startRunLog(vorn::toFsPath(folder),
                                          vorn::logging::FileLoggerPolicy::noByteLimit);  // every entry is kept
    } catch (const std::filesystem::filesystem_error&) {
        throw std::runtime_error("Failed to open log file stream");
    }
}

void reportFailure(const std::exception& error) {
    const std::string type = boost::core::demangle(typeid(error).name());
    if (auto* logger = vorn::logging::Logger::instance()) {
        logger->log(Error, type);
        logger->log(Error, error.what());
    }
    std::cout << type << '\n' << error.what() << std::endl;
}

}  // namespace

int quorrelMain(int argc, const char* const* argv) {
    // The roaming application folder of the maker and the host, with the
    // crash reports and the logs inside.
    vorn::setAppFolderNames("VORN", "TelvaHost");
    const vorn::String hostFolder = vorn::getAppFolder(1, true);
    const bool crashHandlerInstalled =
        crashrpt::install(vorn::toFsPath(vorn::joinPath(hostFolder, "crash")), {}, &flushLogOnCrash);
    if (!crashHandlerInstalled) {
        std::cerr << crashrpt::lastErrorText() << std::endl;
    }
    const auto logFile = openRunLog(vorn::joinPath(hostFolder, "log"));
    crashrpt::setLogFile(logFile);
    if (!crashHandlerInstalled) {
        vorn::logging::log(Error, "Crash handler initialization failed");
    }
    vorn::logging::log(Info, "Parsing options");

    HostOptions options;
    std::uint32_t startupDelay = 0;
    po::options_description table;
    table.add_options()("pipe-name", po::value(&options.pipeName))("plugin-name", po::value(&options.pluginName))(
        "setup-name", po::value(&options.setupName))("startup-delay", po::value(&startupDelay))(
        "no-shell", po::bool_switch(&options.noShell))("hide-shell", po::bool_switch(&options.hideShell))(
        "fsroot", po::value(&options.fsroot));
    po::positional_options_description positional;
    positional.add("pipe-name", 1).add("plugin-name", 1);
    po::variables_map values;
    po::store(po::command_line_parser(argc, argv).options(table).positional(positional).run(), values);
    po::notify(values);

    if (options.pluginName.empty() || (options.pipeName.empty() && options.setupName.empty())) {
        vorn::logging::log(Error, "Invalid command line args");
        std::cout << "Invalid command line arguments" << std::endl;
        return -1;
    }
    if (startupDelay != 0) {
        vorn::logging::log(Info, "Debugging delay...");
        std::this_thread::sleep_for(std::chrono::milliseconds(startupDelay));
        vorn::logging::log(Info, "Starting...");
    }
    vorn::logging::log(Info, "Starting Simulation");
    TelvaHost host(options);
    host.run();
    return 0;
}

int quorrelEntry(int argc, const char* const* argv) {
    int result = -1;
    try {
        result = quorrelMain(argc, argv);
    } catch (const std::exception& error) {
        reportFailure(error);
    }
    // The logger is never destroyed: what it buffers reaches the file here.
    if (auto* logger = vorn::logging::Logger::instance()) {
        logger->flush();
    }
    return result;
}

}  // namespace quorrel
