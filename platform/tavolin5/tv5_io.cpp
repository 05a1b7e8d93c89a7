#include "platform/tavolin5/tv5_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace tv5 {
namespace {

constexpr size_t flushSize = 1u << 20;

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t done = ::write(fd, bytes, count);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        count -= static_cast<size_t>(done);
    }
    return true;
}

bool fsyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A new temporary file in the folder, created with the mode a new file gets
// (0666 less the umask) or the mode of the file it will replace.
int createTemporary(const std::string& folder, const std::string& name, const std::string& target,
                    std::string& tempPath) {
    static std::atomic<uint32_t> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat existing {};
            if (::stat(target.c_str(), &existing) == 0)
                ::fchmod(fd, existing.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Writes the image into a new temporary file of the folder; answers its path.
bool writeTemporary(const std::string& folder, const std::string& target, const ImageWriter& writer,
                    std::string& tempPath, std::string& error) {
    const int fd = createTemporary(folder, nameOf(target), target, tempPath);
    if (fd < 0) {
        error = systemError("Could not create a temporary file in", folder);
        return false;
    }
    FileSink sink(fd);
    bool written = writer.write(sink, error);
    if (written && !sink.flush()) {
        error = systemError("Could not write", tempPath);
        written = false;
    }
    if (written && ::fsync(fd) != 0) {
        error = systemError("Could not write", tempPath);
        written = false;
    }
    if (::close(fd) != 0 && written) {
        error = systemError("Could not write", tempPath);
        written = false;
    }
    if (!written)
        ::unlink(tempPath.c_str());
    return written;
}

std::shared_ptr<DiskFile> keepFile(int fd, uint64_t& size, const std::string& path, std::string& error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "Not a regular file: " + path;
        ::close(fd);
        return nullptr;
    }
    size = static_cast<uint64_t>(info.st_size);
    return std::make_shared<DiskFile>(fd);
}

}  // namespace

bool MemorySource::read(uint64_t offset, void* buffer, uint64_t count) const {
    if (offset > size_ || count > size_ - offset)
        return false;
    std::memcpy(buffer, bytes_ + offset, static_cast<size_t>(count));
    return true;
}

const uint8_t* MemorySource::view(uint64_t offset, uint64_t count) const {
    return offset <= size_ && count <= size_ - offset ? bytes_ + offset : nullptr;
}

bool FileSource::read(uint64_t offset, void* buffer, uint64_t count) const {
    if (offset > size_ || count > size_ - offset)
        return false;
    return file_->read(offset, buffer, count);
}

bool MemorySink::write(const void* bytes, uint64_t count) {
    if (count > capacity_ - used_)
        return false;
    std::memcpy(bytes_ + used_, bytes, static_cast<size_t>(count));
    used_ += count;
    return true;
}

bool FileSink::write(const void* bytes, uint64_t count) {
    buffer_.append(static_cast<const char*>(bytes), static_cast<size_t>(count));
    return buffer_.size() < flushSize || flush();
}

bool FileSink::flush() {
    const bool written = writeAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    return written;
}

std::shared_ptr<DiskFile> openForReading(const std::string& path, uint64_t& size, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = systemError("Could not open", path);
        return nullptr;
    }
    return keepFile(fd, size, path, error);
}

std::shared_ptr<DiskFile> adoptDescriptor(int fd, uint64_t& size, std::string& error) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        error = "Bad file handle";
        return nullptr;
    }
    return keepFile(copy, size, "handle " + std::to_string(fd), error);
}

bool saveFileAtomically(const std::string& path, const std::string& tempDir, const ImageWriter& writer,
                        std::string& error) {
    const std::string folder = folderOf(path);
    std::string tempPath;
    // A temporary folder on another file system cannot be renamed from: fall back to the target's.
    if (!tempDir.empty() && writeTemporary(tempDir, path, writer, tempPath, error)) {
        if (::rename(tempPath.c_str(), path.c_str()) == 0) {
            fsyncFolder(folder);
            return true;
        }
        ::unlink(tempPath.c_str());
    }
    if (!writeTemporary(folder, path, writer, tempPath, error))
        return false;
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = systemError("Could not replace", path);
        ::unlink(tempPath.c_str());
        return false;
    }
    fsyncFolder(folder);
    return true;
}

bool saveToDescriptor(int fd, const ImageWriter& writer, std::string& error) {
    if (::lseek(fd, 0, SEEK_SET) != 0 || ::ftruncate(fd, 0) != 0) {
        error = "Could not write to the file handle: " + std::string(std::strerror(errno));
        return false;
    }
    FileSink sink(fd);
    if (!writer.write(sink, error))
        return false;
    if (!sink.flush()) {
        error = "Could not write to the file handle: " + std::string(std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace tv5
