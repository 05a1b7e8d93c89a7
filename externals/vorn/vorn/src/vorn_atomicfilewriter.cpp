#include "vorn_atomicfilewriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "vorn_exception.h"
#include "vorn_tr.h"

namespace vorn {

namespace {

bool syncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const String& path) : path_(path), destination_(toUtf8(path)) {
    const std::filesystem::path destination(destination_);
    std::filesystem::path folder = destination.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::string pattern = folder.string();
    pattern += "/.";
    pattern += destination.filename().string();
    pattern += ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        errorCode_ = errno;
        return;
    }
    // A replaced file keeps its permissions; a new one gets the usual 0644.
    struct stat existing {};
    ::fchmod(fd, ::stat(destination_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    ::close(fd);
    temporaryPath_ = name.data();
    stream_.open(temporaryPath_, std::ios::binary | std::ios::trunc);
    if (!stream_.is_open()) {
        errorCode_ = errno;
        discard();
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_) {
        discard();
    }
}

void AtomicFileWriter::discard() {
    if (stream_.is_open()) {
        stream_.close();
    }
    if (!temporaryPath_.empty()) {
        std::remove(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

void AtomicFileWriter::commit() {
    bool ok = stream_.is_open();
    if (ok) {
        stream_.flush();
        ok = !stream_.fail();
        stream_.close();
        ok = ok && !stream_.fail();
    }
    ok = ok && syncPath(temporaryPath_, O_RDONLY);
    ok = ok && std::rename(temporaryPath_.c_str(), destination_.c_str()) == 0;
    if (!ok) {
        discard();
        throw Exception(tr("Failed to write to \"%0\"").arg(path_));
    }
    committed_ = true;
    const std::string folder = std::filesystem::path(destination_).parent_path().string();
    syncPath(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace vorn
