#include "vorn/system/vorn_atomicfilewriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_winapiexception.h"

namespace vorn {

namespace {

// The folder's entry for the renamed file reaches the disk too.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Makes a new empty file with a unique name beside destination, with the
// destination's permissions (0644 for a new file); empty on failure.
String reserveTemporaryFile(const std::filesystem::path& destination, std::int32_t& errorCode) {
    std::filesystem::path folder = destination.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    // Appended piece by piece: g++ 12 misreads "." + string as overlapping copies.
    std::string leaf = ".";
    leaf += destination.filename().string();
    leaf += ".XXXXXX";
    const std::string pattern = (folder / leaf).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        errorCode = WinApiException::lastError();
        return String();
    }
    struct stat existing {};
    ::fchmod(fd, ::stat(destination.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    ::close(fd);
    return String::fromUtf8(name.data());
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const String& path) : path_(path) {
    temporaryPath_ = reserveTemporaryFile(toFsPath(path), errorCode_);
    if (temporaryPath_.isEmpty()) {
        return;
    }
    try {
        file_.open(temporaryPath_, FileHandle::Write | FileHandle::Create);
    } catch (const WinApiException& error) {
        errorCode_ = error.code();
        discard();
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_) {
        discard();
    }
}

void AtomicFileWriter::discard() {
    file_.closeHandle();
    if (!temporaryPath_.isEmpty()) {
        std::error_code ignored;
        std::filesystem::remove(toFsPath(temporaryPath_), ignored);
        temporaryPath_.clear();
    }
}

void AtomicFileWriter::commit() {
    // The stream's flush does not report a failed sync, and the rename must
    // only follow a complete one.
    bool ok = isOpen() && ::fsync(file_.handle().descriptor()) == 0;
    file_.closeHandle();
    const std::filesystem::path destination = toFsPath(path_);
    std::error_code error;
    if (ok) {
        std::filesystem::rename(toFsPath(temporaryPath_), destination, error);
        ok = !error;
    }
    if (!ok) {
        discard();
        throw Exception(tr("Failed to write to \"%0\"").arg(path_));
    }
    committed_ = true;
    syncFolder(destination.parent_path());
}

}  // namespace vorn
