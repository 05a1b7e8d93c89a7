#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "vorn/base/vorn_string.h"

namespace vorn {

// Receives a translated message about a folder that could not be listed.
using FolderErrorHandler = std::function<void(const String& message)>;
// Called before each entry and before each sub-folder; the caller may clear
// keepGoing there to cancel.
using FolderListingProgress = std::function<void()>;

// Appends the full paths of the files (not folders) of folder, and with
// recursive those of its sub-folders after them, to files. Each folder's
// entries come sorted by name; folders reached through links are not
// entered. keepGoing (may be null) is read before each step and may be
// cleared from any thread. Nothing throws: a folder that is missing reports
// "Folder not found" and fails the listing; other errors are reported and end
// that folder's scan. False for an empty folder text, a cancelled listing or
// a folder not found; the paths listed until then stay in files.
bool listFolder(const String& folder, std::vector<String>& files, bool recursive,
                const std::atomic<bool>* keepGoing = nullptr, const FolderErrorHandler& errorHandler = {},
                const FolderListingProgress& progress = {});

// listFolder, keeping only the files whose names match the ';'-separated
// wildcard patterns, in order. On failure files is left unchanged.
bool listFiles(const String& folder, const String& patterns, std::vector<String>& files, bool recursive,
               const std::atomic<bool>* keepGoing = nullptr, const FolderErrorHandler& errorHandler = {},
               const FolderListingProgress& progress = {});

}  // namespace vorn
