#pragma once

#include <cstdint>

#include "platform/system/registry.h"
#include "vorn/base/vorn_string.h"
#include "vorn/system/vorn_winapiexception.h"

namespace vorn {

// A failed registry call: the context, a blank line and the system's text
// for its Windows error number.
class RegistryException : public WinApiException {
public:
    using WinApiException::WinApiException;
};

// A key of the registry (the store of platform/system): its root, the open
// key and its path below the root. Keys are values; copies open the same key.
// A failing call throws RegistryException and leaves the key as it was.
class RegistryKey {
public:
    // KEY_READ | KEY_WRITE, the rights of a hive key.
    static constexpr std::uint32_t hiveAccess =
        platformsystem::registryaccess::Read | platformsystem::registryaccess::Write;

    // A hive key: the root itself on this machine. With a machine name and a
    // root, that machine's hive; throws "Failed to connect to the registry on
    // machine: %1".
    explicit RegistryKey(platformsystem::Hive root, const String& machine = String());

    // Opens path below the root, the text as given. Throws "Failed to open
    // registry path: %1".
    void open(const String& path, std::uint32_t access);
    // Creates or opens joinPath(path(), subPath). Throws "Failed to create
    // registry path: %1".
    void create(const String& subPath, std::uint32_t access);

    // Whether the string value exists; false on any failure.
    bool hasValue(const String& name) const;
    // The string value (the key's default value for an empty name). Throws
    // "Failed to query value: %1\%2" or "Failed to query value for key %1".
    String readString(const String& name) const;
    // Throws "Failed to set value: %1\%2".
    void writeString(const String& name, const String& value);

    platformsystem::Hive root() const { return root_; }
    const platformsystem::RegistryKeyHandle& handle() const { return handle_; }
    std::uint32_t access() const { return handle_.access; }
    const String& path() const { return path_; }

    // The sub-path unchanged below an empty key path; otherwise both joined
    // and normalised.
    static String joinPath(const String& keyPath, const String& subPath);
    // "/" becomes "\"; leading blanks and backslashes, doubled backslashes
    // and one trailing backslash are dropped.
    static String normalisePath(const String& path);

private:
    platformsystem::Hive root_;
    platformsystem::RegistryKeyHandle handle_;
    String path_;
};

// The process-wide hive keys of this machine.
const RegistryKey& classesRootKey();
const RegistryKey& currentUserKey();
const RegistryKey& localMachineKey();

}  // namespace vorn
