#include "vorn/system/vorn_folderlisting.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_wildcardlist.h"
#include "vorn/system/vorn_winapiexception.h"

namespace vorn {

namespace {

constexpr std::int32_t pathNotFound = 3;

// An open folder, closed on every way out of the scan.
class FolderSearch {
public:
    explicit FolderSearch(const String& folder)
        : folder_(::opendir(toUtf8(folder).c_str())), error_(folder_ != nullptr ? 0 : errno) {}
    ~FolderSearch() {
        if (folder_ != nullptr) {
            ::closedir(folder_);
        }
    }
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;

    // Why the folder could not be opened or read, or 0.
    int error() const { return error_; }

    // The names of the folder's entries but "." and ".."; false when the
    // folder could not be opened or read to its end.
    bool readNames(std::vector<String>& names) {
        while (folder_ != nullptr) {
            errno = 0;
            const dirent* entry = ::readdir(folder_);
            if (entry == nullptr) {
                error_ = errno;
                return error_ == 0;
            }
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                names.push_back(String::fromUtf8(entry->d_name));
            }
        }
        return false;
    }

private:
    DIR* folder_;
    int error_;
};

enum class EntryKind { File, Folder, LinkedFolder, Gone };

EntryKind entryKind(const String& path) {
    const std::string name = toUtf8(path);
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) {
        return EntryKind::Gone;
    }
    if (S_ISDIR(info.st_mode)) {
        return EntryKind::Folder;
    }
    const bool linkToFolder = S_ISLNK(info.st_mode) && ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return linkToFolder ? EntryKind::LinkedFolder : EntryKind::File;
}

// One listing: its cancel flag and callbacks.
class FolderListing {
public:
    FolderListing(const std::atomic<bool>* keepGoing, const FolderErrorHandler& errorHandler,
                  const FolderListingProgress& progress)
        : keepGoing_(keepGoing), errorHandler_(errorHandler), progress_(progress) {}

    bool list(const String& folder, std::vector<String>& files, bool recursive) {
        if (folder.isEmpty()) {
            return false;
        }
        const String base = folder.endsWith("/") ? folder : folder + "/";
        std::vector<String> subFolders;
        if (!scan(base, files, recursive ? &subFolders : nullptr)) {
            return false;
        }
        for (const String& subFolder : subFolders) {
            if (!step() || !list(subFolder, files, true)) {
                return false;
            }
        }
        return true;
    }

private:
    bool cancelled() const { return keepGoing_ != nullptr && !keepGoing_->load(); }

    bool step() {
        if (progress_) {
            progress_();
        }
        return !cancelled();
    }

    // Lists the files of folder, and its sub-folders when asked for; false
    // when cancelled or the folder is not found.
    bool scan(const String& folder, std::vector<String>& files, std::vector<String>* subFolders) {
        if (cancelled()) {
            return false;
        }
        FolderSearch search(folder);
        std::vector<String> names;
        if (!search.readNames(names)) {
            return reportError(folder, search.error());
        }
        std::sort(names.begin(), names.end());
        for (const String& name : names) {
            if (!step()) {
                return false;
            }
            const String path = folder + name;
            const EntryKind kind = entryKind(path);
            if (kind == EntryKind::File) {
                files.push_back(path);
            } else if (kind == EntryKind::Folder && subFolders != nullptr) {
                subFolders->push_back(path);
            }
        }
        return true;
    }

    // Reports a failed scan; false when the folder is not found, true
    // (nothing more of that folder) for any other error.
    bool reportError(const String& folder, int error) {
        const std::int32_t code = WinApiException::fromErrno(error);
        const bool notFound = error == ENOENT || code == pathNotFound;
        if (errorHandler_) {
            errorHandler_(notFound ? tr("Folder not found \"%1\".\n").arg(folder).toString()
                                   : tr("An error occurred whilst attempting to scan \"%1\".\nWin32 error (%2): %3")
                                         .arg(folder)
                                         .arg(code)
                                         .arg(WinApiException::formatSystemError(static_cast<std::uint32_t>(code)))
                                         .toString());
        }
        return !notFound;
    }

    const std::atomic<bool>* keepGoing_;
    const FolderErrorHandler& errorHandler_;
    const FolderListingProgress& progress_;
};

}  // namespace

bool listFolder(const String& folder, std::vector<String>& files, bool recursive, const std::atomic<bool>* keepGoing,
                const FolderErrorHandler& errorHandler, const FolderListingProgress& progress) {
    return FolderListing(keepGoing, errorHandler, progress).list(folder, files, recursive);
}

bool listFiles(const String& folder, const String& patterns, std::vector<String>& files, bool recursive,
               const std::atomic<bool>* keepGoing, const FolderErrorHandler& errorHandler,
               const FolderListingProgress& progress) {
    std::vector<String> listed;
    if (!listFolder(folder, listed, recursive, keepGoing, errorHandler, progress)) {
        return false;
    }
    const WildcardList wildcards(patterns);
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(files),
                 [&wildcards](const String& path) { return wildcards.matches(fileName(path)); });
    return true;
}

}  // namespace vorn
