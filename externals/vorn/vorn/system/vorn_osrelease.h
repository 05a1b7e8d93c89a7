#pragma once

#include <cstddef>
#include <string_view>

#include "vorn/base/vorn_string.h"

namespace vorn {

// What the system's os-release file says about the distribution, for the
// start-up log: NAME, VERSION_ID and PRETTY_NAME. Missing keys stay empty.
struct OsRelease {
    String name;
    String versionId;
    String prettyName;
    friend bool operator==(const OsRelease&, const OsRelease&) = default;
};

inline constexpr std::size_t maxOsReleaseSize = 64 * 1024;

// KEY=value lines; a value is bare or in single or double quotes (in double
// quotes, a backslash escapes \ " $ and `). Blank lines, comment lines ("#")
// and malformed lines are skipped; a later line for a key wins.
OsRelease parseOsRelease(std::string_view text);
// An empty record when the file cannot be read or holds more than
// maxOsReleaseSize bytes.
OsRelease readOsRelease(const String& path);
// /etc/os-release, else /usr/lib/os-release.
OsRelease systemOsRelease();

}  // namespace vorn
