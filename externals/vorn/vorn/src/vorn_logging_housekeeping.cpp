#include "vorn_logging_housekeeping.h"

#include <exception>
#include <vector>

#include "vorn_file.h"
#include "vorn_logging_logger.h"

namespace vorn::logging {

String logFolder() { return userSubfolder("log"); }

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
