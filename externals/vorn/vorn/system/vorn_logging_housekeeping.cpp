#include "vorn/system/vorn_logging_housekeeping.h"

#include <exception>
#include <vector>

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/system/vorn_file.h"

namespace vorn::logging {

String logFolder() {
    return userSubfolder("log");
}

namespace {

struct ToolkitLevel {
    std::uint32_t toolkit;
    int level;
};
// The toolkit's levels 0 fatal error, 1 error, 2 warning, 3 message, 5 info.
constexpr ToolkitLevel toolkitLevels[] = {{0, Error}, {1, Error}, {2, Warning}, {3, Info}, {5, Info}};

}  // namespace

int levelForToolkitLevel(std::uint32_t toolkitLevel) {
    for (const ToolkitLevel& row : toolkitLevels) {
        if (row.toolkit == toolkitLevel) {
            return row.level;
        }
    }
    return Debug;
}

namespace {

// Which rule deletes the file, or null when it stays. A file whose time
// cannot be read (it vanished, say) stays.
const char* deletionReason(const String& file) {
    try {
        if (fileAgeDays(file) > maxLogAgeDays) {
            return "Delete log file: ";
        }
    } catch (const std::exception&) {
        return nullptr;
    }
    FileInfo info;
    if (getFileAttributes(file, info) && info.size > maxLogFileSize) {
        return "Delete large log file: ";
    }
    return nullptr;
}

}  // namespace

void DeleteOldLogFiles(const String& folder) {
    log(Info, "Deleting old log files...");
    std::vector<String> files;
    if (!listFiles(folder, "*.log", files)) {
        log(Error, "DeleteOldLogFiles: Failed to get file list");
    } else {
        for (const String& file : files) {
            if (const char* reason = deletionReason(file)) {
                log(Info, reason, file);
                deleteFile(file);
            }
        }
    }
    log(Info, "done.");
}

}  // namespace vorn::logging
