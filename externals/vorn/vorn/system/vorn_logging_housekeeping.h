#pragma once

#include <cstdint>

#include "vorn/base/vorn_string.h"

namespace vorn::logging {

// Log files older than this many whole days are deleted at start.
inline constexpr std::uint64_t maxLogAgeDays = 14;
// Log files larger than this are deleted at start (a file of exactly this size stays).
inline constexpr std::uint64_t maxLogFileSize = 0x400000;

// The log level for a message of the GUI toolkit's own log at toolkitLevel
// (fatal and error: Error; warning: Warning; message and info: Info;
// everything else: Debug). The toolkit's log target writes through it.
int levelForToolkitLevel(std::uint32_t toolkitLevel);

// The folder "log" in the user folder; created when missing.
String logFolder();

// Deletes the folder's "*.log" files that are too old or too large, logging
// each deletion. Never fails towards the caller.
void DeleteOldLogFiles(const String& folder);

}  // namespace vorn::logging
