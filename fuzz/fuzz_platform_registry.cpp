// Readers of outside bytes behind the registry and the system queries: hive
// files and the os-release file. The first byte picks the reader. A hive that
// reads without damage has a text form that reads back to the same contents;
// through the store, a damaged hive is kept aside whole by the next write,
// which leaves a file that reads without damage.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/system/registry.h"
#include "platform/system/registryhive.h"
#include "vorn/system/vorn_osrelease.h"

namespace {

namespace fs = std::filesystem;

const fs::path& userHive() {
    static const fs::path file = [] {
        const fs::path config = fs::temp_directory_path() / ("fuzz_platform_registry_" + std::to_string(::getpid()));
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        platformsystem::setMachineHiveFile((config / "local-machine.reg").string());
        return config / "VORN" / "registry" / "current-user.reg";
    }();
    return file;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void checkTextForm(const std::string& bytes) {
    const platformsystem::ParsedHive parsed = platformsystem::parseHive(bytes);
    if (!parsed.damage.empty()) {
        return;
    }
    const std::string text = platformsystem::formatHive(parsed.contents);
    if (text.size() > platformsystem::maxHiveFileSize) {
        return;
    }
    const platformsystem::ParsedHive again = platformsystem::parseHive(text);
    if (!again.damage.empty() || !(again.contents == parsed.contents) ||
        platformsystem::formatHive(again.contents) != text) {
        __builtin_trap();
    }
}

void checkStore(const std::string& bytes) {
    const fs::path& file = userHive();
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    platformsystem::RegistryKeyHandle key;
    std::string value;
    const platformsystem::RegistryResult read =
        platformsystem::openKey(platformsystem::Hive::ClassesRoot, ".kml", platformsystem::registryaccess::Read, key);
    if (read.code == platformsystem::registryerror::Success) {
        platformsystem::queryString(key, "", value);
    }
    const platformsystem::RegistryResult written = platformsystem::createKey(
        platformsystem::Hive::CurrentUser, "Software\\Fuzz", platformsystem::registryaccess::Read, key);
    if (written.code != platformsystem::registryerror::Success) {
        return;
    }
    if ((!written.keptAside.empty() && readFile(written.keptAside) != bytes) ||
        !platformsystem::parseHive(readFile(file)).damage.empty()) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            checkTextForm(bytes);
            break;
        case 1:
            checkStore(bytes);
            break;
        default:
            vorn::parseOsRelease(bytes);
            break;
    }
    return 0;
}
