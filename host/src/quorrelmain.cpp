#include "quorrelmain.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>
#include <typeinfo>

#include <boost/core/demangle.hpp>
#include <boost/program_options.hpp>

#include "telvahost.h"
#include "vorn_logging_logger.h"

namespace po = boost::program_options;
using vorn::logging::Error;
using vorn::logging::Info;

namespace {

// The roaming application folder of the host: $XDG_CONFIG_HOME (else
// ~/.config), the maker's folder and the program's, with "log" inside.
std::filesystem::path logFolder() {
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::filesystem::path(home) / ".config";
    }
    return base / "VORN" / "TelvaHost" / "log";
}

}  // namespace

int quorrelMain(int argc, const char* const* argv) {
    vorn::logging::startRunLog(logFolder(), vorn::logging::FileLoggerPolicy::noByteLimit);  // every entry is kept
    vorn::logging::log(Info, "Parsing options");

    HostOptions options;
    std::uint32_t startupDelay = 0;
    po::options_description table;
    table.add_options()
        ("pipe-name", po::value(&options.pipeName))
        ("plugin-name", po::value(&options.pluginName))
        ("setup-name", po::value(&options.setupName))
        ("startup-delay", po::value(&startupDelay))
        ("no-shell", po::bool_switch(&options.noShell))
        ("hide-shell", po::bool_switch(&options.hideShell))
        ("fsroot", po::value(&options.fsroot));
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
    try {
        return quorrelMain(argc, argv);
    } catch (const std::exception& error) {
        const std::string type = boost::core::demangle(typeid(error).name());
        auto* logger = vorn::logging::Logger::instance();
        if (logger != nullptr) {
            logger->log(Error, type);
            logger->log(Error, error.what());
        }
        std::cout << type << '\n' << error.what() << std::endl;
        if (logger != nullptr) {
            logger->flush();
        }
        return -1;
    }
}
