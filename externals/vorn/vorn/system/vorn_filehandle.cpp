#include "vorn/system/vorn_filehandle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_winapiexception.h"

namespace vorn {

std::filesystem::path toFsPath(const String& path) {
    return std::filesystem::path(toUtf8(path));
}

String fromFsPath(const std::filesystem::path& path) {
    return String::fromUtf8(path.native());
}

namespace {

// What one open mode asks of the system.
struct PosixOpen {
    int flags;
    bool truncate;  // after the lock is held, so a refused open changes nothing
    int lock;       // flock operation
};

PosixOpen posixOpenFor(std::uint32_t mode) {
    const bool read = (mode & (FileHandle::Read | FileHandle::ReadExisting)) != 0;
    const bool create = (mode & FileHandle::Create) != 0;
    const bool write = !read || create || (mode & FileHandle::Write) != 0;
    PosixOpen result{O_CLOEXEC, false, LOCK_EX};
    result.flags |= read ? (write ? O_RDWR : O_RDONLY) : O_WRONLY;
    if (create) {
        result.flags |= O_CREAT;
        result.truncate = true;
    } else if (read) {
        if ((mode & FileHandle::Write) != 0) {
            result.flags |= O_CREAT;
        }
    } else {
        result.truncate = true;  // write-only opens an existing file and empties it
    }
    if ((mode & (FileHandle::Share | FileHandle::ShareReadOnly)) != 0) {
        result.lock = LOCK_SH;
    }
    return result;
}

[[noreturn]] void throwOpenError(const String& path, int error) {
    throw WinApiException(tr("Failed to open file '%0'").arg(path), WinApiException::fromErrno(error));
}

// One system call moves at most this much, whatever the width of size_t.
constexpr std::uint64_t maxTransferChunk = 0x40000000;

std::size_t chunkOf(std::uint64_t remaining) {
    return static_cast<std::size_t>(std::min(remaining, maxTransferChunk));
}

template <class Error>
[[noreturn]] void throwTransferError(const char* prefix) {
    const std::int32_t code = WinApiException::lastError();
    throw Error(String(prefix) + WinApiException::formatSystemError(static_cast<std::uint32_t>(code)), code);
}

int whenceFor(int origin) {
    switch (origin) {
        case TStream::Begin:
            return SEEK_SET;
        case TStream::Current:
            return SEEK_CUR;
        case TStream::End:
            return SEEK_END;
        default:
            return -1;
    }
}

}  // namespace

FileHandle::FileHandle(const String& path, std::uint32_t mode) {
    openPath(path, mode);
    mode_ = mode;
    owns_ = true;
}

FileHandle::~FileHandle() {
    if (owns_ && fd_ >= 0) {
        ::close(fd_);
    }
}

void FileHandle::open(const String& path, std::uint32_t mode) {
    closeHandle();
    openPath(path, mode);
    owns_ = true;
    mode_ = mode;
    path_ = path;
}

void FileHandle::openPath(const String& path, std::uint32_t mode) {
    const PosixOpen how = posixOpenFor(mode);
    const std::string name = toUtf8(path);
    int fd = -1;
    do {
        fd = ::open(name.c_str(), how.flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        throwOpenError(path, errno);
    }
    int error = 0;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        error = EISDIR;
    } else if (::flock(fd, how.lock | LOCK_NB) != 0) {
        error = errno;
    } else if (how.truncate && ::ftruncate(fd, 0) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::close(fd);
        throwOpenError(path, error);
    }
    if ((mode & DeleteOnClose) != 0) {
        ::unlink(name.c_str());
    }
    ::posix_fadvise(fd, 0, 0, (mode & SequentialScan) != 0 ? POSIX_FADV_SEQUENTIAL : POSIX_FADV_RANDOM);
    fd_ = fd;
}

void FileHandle::closeHandle() {
    path_.clear();
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
}

std::uint64_t FileHandle::read(void* buffer, std::uint64_t count) {
    auto* target = static_cast<char*>(buffer);
    std::uint64_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, target + done, chunkOf(count - done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwTransferError<EReadError>("Failed to read from stream: ");
        }
        if (n == 0) {
            throw EReadError("Failed to read from stream: End of stream", winerror::ReadFault);
        }
        done += static_cast<std::uint64_t>(n);
    }
    return count;
}

std::uint64_t FileHandle::write(const void* buffer, std::uint64_t count) {
    const auto* source = static_cast<const char*>(buffer);
    std::uint64_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, source + done, chunkOf(count - done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwTransferError<EWriteError>("Failed to write to stream: ");
        }
        if (n == 0) {
            throw EWriteError("Failed to write to stream: Did not complete write.", winerror::WriteFault);
        }
        done += static_cast<std::uint64_t>(n);
    }
    return count;
}

std::int64_t FileHandle::fileSize() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        const std::int32_t code = WinApiException::lastError();
        throw EReadError(
            tr("Failed to get file size: ") + WinApiException::formatSystemError(static_cast<std::uint32_t>(code)),
            code);
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t FileHandle::position() const {
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    return at < 0 ? 0 : static_cast<std::int64_t>(at);
}

bool FileHandle::seek(std::int64_t offset, int origin) {
    const int whence = whenceFor(origin);
    return whence >= 0 && ::lseek(fd_, static_cast<off_t>(offset), whence) >= 0;
}

bool FileHandle::setSize(std::int64_t size) {
    if (!seek(size, TStream::Begin)) {
        return false;
    }
    const bool ok = ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
    flush();
    return ok;
}

bool FileHandle::truncate() {
    if (!isOpen()) {
        return false;
    }
    return seek(0, TStream::Begin) && ::ftruncate(fd_, 0) == 0;
}

void FileHandle::flush() {
    ::fsync(fd_);
}

void FileHandle::reopen(const FileHandle& source) {
    closeHandle();
    owns_ = false;
    mode_ = 0;
    if (!source.isOpen()) {
        return;
    }
    if (!source.path_.isEmpty()) {
        open(source.path_, source.mode_);
        return;
    }
    const String recovered = filePathFromHandle(source.fd_);
    if (recovered.isEmpty()) {
        return;
    }
    openPath(recovered, source.mode_);
    owns_ = true;
    mode_ = source.mode_;
}

String filePathFromHandle(int fd) {
    if (fd < 0) {
        return String();
    }
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    return error ? String() : fromFsPath(target);
}

std::unique_ptr<TStream> TFileStream::clone() {
    auto copy = std::make_unique<TFileStream>();
    copy->handle_.reopen(handle_);
    return copy;
}

TempFileStream::TempFileStream(const String& path) : TFileStream(path, openMode), path_(path) {}

TempFileStream::~TempFileStream() {
    std::error_code ignored;
    std::filesystem::remove(toFsPath(path_), ignored);
}

std::unique_ptr<TStream> TempFileStream::clone() {
    throw Exception("Can't clone a temporary file stream");
}

}  // namespace vorn
