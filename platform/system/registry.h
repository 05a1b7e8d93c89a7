#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The settings registry: keys and string values below three hives, kept in
// text files of our own. The current user's hive is
// $XDG_CONFIG_HOME/VORN/registry/current-user.reg (read and written); the
// machine's hive is <prefix>/share/vorn/registry/local-machine.reg and read
// only; the classes root reads "Software\Classes" of the user's hive over the
// machine's. Paths are backslash-separated and, like names, compare with the
// ASCII letters folded. Results are the Windows error numbers the callers
// print and compare.
namespace platformsystem {

// The predefined roots; None is the null root.
enum class Hive : std::uint32_t {
    None = 0,
    ClassesRoot = 0x80000000,
    CurrentUser = 0x80000001,
    LocalMachine = 0x80000002,
};

namespace registryerror {
inline constexpr std::int32_t Success = 0;
inline constexpr std::int32_t FileNotFound = 2;
inline constexpr std::int32_t AccessDenied = 5;
inline constexpr std::int32_t InvalidHandle = 6;
// A damaged hive file.
inline constexpr std::int32_t InvalidData = 13;
inline constexpr std::int32_t BadNetPath = 53;
// A name or path the hive file cannot hold.
inline constexpr std::int32_t InvalidParameter = 87;
inline constexpr std::int32_t CantRead = 1012;
inline constexpr std::int32_t CantWrite = 1013;
}  // namespace registryerror

// Key access rights; the store checks the two value rights.
namespace registryaccess {
inline constexpr std::uint32_t QueryValue = 0x0001;
inline constexpr std::uint32_t SetValue = 0x0002;
inline constexpr std::uint32_t CreateSubKey = 0x0004;
inline constexpr std::uint32_t Read = 0x20019;
inline constexpr std::uint32_t Write = 0x20006;
}  // namespace registryaccess

// An open key: its hive, its path below the hive (names joined by single
// backslashes) and the rights it was opened with. The hive itself is the
// empty path.
struct RegistryKeyHandle {
    Hive hive = Hive::None;
    std::string path;
    std::uint32_t access = 0;
    friend bool operator==(const RegistryKeyHandle&, const RegistryKeyHandle&) = default;
};

struct RegistryResult {
    RegistryResult(std::int32_t result = registryerror::Success) : code(result) {}  // NOLINT: results are codes

    std::int32_t code;
    // A damaged hive file: the line that could not be read (from 1) and what
    // is wrong there. Reads fail with InvalidData; a write keeps the file as
    // keptAside, then writes what could be read with its change (Success).
    std::size_t damagedLine = 0;
    std::string damage;
    std::string keptAside;
};

// The hive of another machine: no remote registry is reachable here, so
// always BadNetPath.
RegistryResult connectRegistry(Hive root, std::string_view machine, RegistryKeyHandle& remote);

// Opens an existing key (FileNotFound when missing).
RegistryResult openKey(Hive hive, std::string_view path, std::uint32_t access, RegistryKeyHandle& key);
// Opens the key, creating it when missing; only the user's hive is written
// (AccessDenied elsewhere).
RegistryResult createKey(Hive hive, std::string_view path, std::uint32_t access, RegistryKeyHandle& key);

// A string value; FileNotFound when it is missing.
RegistryResult queryString(const RegistryKeyHandle& key, std::string_view name, std::string& value);
// Writes a string value; the file is rewritten only when the value changes.
RegistryResult setString(const RegistryKeyHandle& key, std::string_view name, std::string_view value);

// Points the machine's hive at another file (tests, other install layouts).
void setMachineHiveFile(const std::string& path);

}  // namespace platformsystem
