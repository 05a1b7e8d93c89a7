#include "platform/system/registry.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/system/registryfile.h"

namespace platformsystem {

namespace {

constexpr std::string_view classesPath = "Software\\Classes";

struct MachineHive {
    std::mutex mutex;
    std::string file;
};

// <prefix>/share/vorn/registry/local-machine.reg, the prefix being the parent
// of the program's folder; nothing when the program cannot be found.
std::string defaultMachineHiveFile() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string()
                 : (program.parent_path().parent_path() / "share/vorn/registry/local-machine.reg").string();
}

MachineHive& machineHive() {
    static MachineHive hive{{}, defaultMachineHiveFile()};
    return hive;
}

std::string machineHiveFile() {
    MachineHive& hive = machineHive();
    std::lock_guard lock(hive.mutex);
    return hive.file;
}

std::string userHiveFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::string base = config != nullptr && config[0] == '/'
                                 ? std::string(config)
                                 : std::string(home != nullptr ? home : "") + "/.config";
    return base + "/VORN/registry/current-user.reg";
}

// A file a hive reads from and the path its keys sit under there.
struct Source {
    std::string file;
    std::string_view under;
};

// The sources of a hive, the one that wins first.
std::vector<Source> sourcesOf(Hive hive) {
    switch (hive) {
        case Hive::CurrentUser:
            return {{userHiveFile(), {}}};
        case Hive::LocalMachine:
            return {{machineHiveFile(), {}}};
        case Hive::ClassesRoot:
            return {{userHiveFile(), classesPath}, {machineHiveFile(), classesPath}};
        case Hive::None:
            break;
    }
    return {};
}

std::string pathIn(const Source& source, const std::string& path) {
    if (source.under.empty() || path.empty()) {
        return source.under.empty() ? path : std::string(source.under);
    }
    return std::string(source.under) + '\\' + path;
}

// Reads the hive's sources in turn until test answers true for one; found
// says whether one did.
template <class Found>
RegistryResult searchSources(Hive hive, const std::string& path, bool& found, Found&& test) {
    for (const Source& source : sourcesOf(hive)) {
        HiveContents contents;
        RegistryResult result = loadHiveFile(source.file, contents);
        if (result.code != registryerror::Success) {
            return result;
        }
        found = test(contents, pathIn(source, path));
        if (found) {
            break;
        }
    }
    return {};
}

RegistryResult keyExists(Hive hive, const std::string& path, bool& exists) {
    return searchSources(hive, path, exists,
                         [](const HiveContents& contents, const std::string& at) { return contents.keyExists(at); });
}

// Only the user's hive is written; the others are read only.
std::int32_t writableHiveCode(Hive hive) {
    return hive == Hive::CurrentUser ? registryerror::Success
           : hive == Hive::None      ? registryerror::InvalidHandle
                                     : registryerror::AccessDenied;
}

bool fitsOneLine(std::size_t length) {
    return length <= maxHiveLineLength;
}

}  // namespace

RegistryResult connectRegistry(Hive, std::string_view, RegistryKeyHandle&) {
    return {registryerror::BadNetPath};
}

RegistryResult openKey(Hive hive, std::string_view path, std::uint32_t access, RegistryKeyHandle& key) {
    std::string normalised;
    if (hive == Hive::None) {
        return {registryerror::InvalidHandle};
    }
    if (!normaliseKeyPath(path, normalised)) {
        return {registryerror::InvalidParameter};
    }
    bool exists = false;
    RegistryResult result = keyExists(hive, normalised, exists);
    if (result.code == registryerror::Success && !exists) {
        result.code = registryerror::FileNotFound;
    }
    if (result.code == registryerror::Success) {
        key = {hive, normalised, access};
    }
    return result;
}

RegistryResult createKey(Hive hive, std::string_view path, std::uint32_t access, RegistryKeyHandle& key) {
    if (hive != Hive::CurrentUser) {
        RegistryResult opened = openKey(hive, path, access, key);
        if (opened.code == registryerror::FileNotFound) {
            opened.code = writableHiveCode(hive);
        }
        return opened;
    }
    std::string normalised;
    if (!normaliseKeyPath(path, normalised) || !fitsOneLine(normalised.size() + 2)) {
        return {registryerror::InvalidParameter};
    }
    RegistryResult result = updateHiveFile(userHiveFile(), [&normalised](HiveContents& contents, bool& changed) {
        changed = !contents.keyExists(normalised) && contents.addKey(normalised);
        return registryerror::Success;
    });
    if (result.code == registryerror::Success) {
        key = {hive, normalised, access};
    }
    return result;
}

RegistryResult queryString(const RegistryKeyHandle& key, std::string_view name, std::string& value) {
    if (key.hive == Hive::None) {
        return {registryerror::InvalidHandle};
    }
    if ((key.access & registryaccess::QueryValue) == 0) {
        return {registryerror::AccessDenied};
    }
    bool found = false;
    RegistryResult result =
        searchSources(key.hive, key.path, found, [name, &value](const HiveContents& contents, const std::string& at) {
            const HiveContents::Value* stored = contents.findValue(at, name);
            if (stored != nullptr) {
                value = stored->data;
            }
            return stored != nullptr;
        });
    if (result.code == registryerror::Success && !found) {
        result.code = registryerror::FileNotFound;
    }
    return result;
}

RegistryResult setString(const RegistryKeyHandle& key, std::string_view name, std::string_view value) {
    if (const std::int32_t code = writableHiveCode(key.hive)) {
        return {code};
    }
    if ((key.access & registryaccess::SetValue) == 0) {
        return {registryerror::AccessDenied};
    }
    if (!fitsOneLine(formatValueLine(name, value).size())) {
        return {registryerror::InvalidParameter};
    }
    return updateHiveFile(userHiveFile(), [&key, name, value](HiveContents& contents, bool& changed) {
        if (!contents.keyExists(key.path)) {
            return registryerror::FileNotFound;
        }
        changed = contents.setValue(key.path, name, value);
        return registryerror::Success;
    });
}

void setMachineHiveFile(const std::string& path) {
    MachineHive& hive = machineHive();
    std::lock_guard lock(hive.mutex);
    hive.file = path;
}

}  // namespace platformsystem
