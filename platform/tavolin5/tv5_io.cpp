#include "platform/tavolin5/tv5_io.h"

#include "platform/tavolin5/tv5_crc32.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace tv5 {
namespace {

constexpr size_t flushSize = 1u << 20;
// How much of the target's name a temporary name repeats: with the rest it
// stays far below the 255 bytes a name may have.
constexpr size_t nameHeadSize = 64;
constexpr int maxLinkDepth = 40;
constexpr std::string_view temporarySuffix = ".tmp";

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

// The start of the names of the temporary files of saves of a target:
// ".", the head of its name (whole UTF-8 characters), ".", a checksum of the
// whole name in hexadecimal, "." (the owner's process id, ".", a counter and
// ".tmp" follow).
std::string temporaryPrefix(const std::string& target) {
    const std::string name = nameOf(target);
    size_t head = std::min(name.size(), nameHeadSize);
    while (head < name.size() && head > 0 && (static_cast<uint8_t>(name[head]) & 0xC0) == 0x80)
        --head;
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(crc32(name.data(), name.size())));
    std::string prefix(1, '.');
    prefix.append(name, 0, head).append(1, '.').append(checksum).append(1, '.');
    return prefix;
}

bool isNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The owner's process id of a temporary file of the prefix; 0 when the name is another's.
pid_t temporaryOwner(std::string_view name, std::string_view prefix) {
    const std::string_view suffix = temporarySuffix;
    if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() < prefix.size() + suffix.size())
        return 0;
    const std::string_view rest = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !isNumber(rest.substr(0, dot)) || !isNumber(rest.substr(dot + 1)))
        return 0;
    pid_t pid = 0;
    const auto [end, failure] = std::from_chars(rest.data(), rest.data() + dot, pid);
    return failure == std::errc() ? pid : 0;
}

bool isDead(pid_t pid) {
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

void removeStaleIn(const std::string& folder, const std::string& prefix) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t owner = temporaryOwner(entry->d_name, prefix);
        if (owner > 0 && isDead(owner))
            ::unlink((folder + "/" + entry->d_name).c_str());
    }
    ::closedir(listing);
}

// The file a path names after its symbolic links (dangling ones too, so
// that a save creates the file the link names).
bool followLinks(std::string& path, std::string& error) {
    for (int depth = 0; depth < maxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::vector<char> target(PATH_MAX);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<size_t>(length) == target.size()) {
            error = systemError("Could not read the link", path);
            return false;
        }
        const std::string named(target.data(), static_cast<size_t>(length));
        path = named.front() == '/' ? named : folderOf(path) + "/" + named;
    }
    error = "Too many levels of symbolic links: " + path;
    return false;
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
int createTemporary(const std::string& folder, const std::string& target, std::string& tempPath) {
    static std::atomic<uint32_t> counter{0};
    const std::string prefix = folder + "/" + temporaryPrefix(target) + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix + std::to_string(counter++) + std::string(temporarySuffix);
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
    const int fd = createTemporary(folder, target, tempPath);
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
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = systemError("Could not open", path);
        return nullptr;
    }
    std::shared_ptr<DiskFile> file = keepFile(fd, size, path, error);
    if (file)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

std::shared_ptr<DiskFile> adoptDescriptor(int fd, uint64_t& size, std::string& error) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        error = "Bad file handle";
        return nullptr;
    }
    return keepFile(copy, size, "handle " + std::to_string(fd), error);
}

bool saveFileAtomically(const std::string& named, const std::string& tempDir, const ImageWriter& writer,
                        std::string& error) {
    std::string path = named;
    if (!followLinks(path, error))
        return false;
    removeStaleTemporaries(path, tempDir);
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
    if (writer.loadValuesLyingIn(fd) != TV5_OK) {
        error = "The store's own file could not be read back before it is overwritten";
        return false;
    }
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

void removeStaleTemporaries(const std::string& named, const std::string& tempDir) {
    std::string path = named;
    std::string ignored;
    if (!followLinks(path, ignored))
        return;
    const std::string prefix = temporaryPrefix(path);
    removeStaleIn(folderOf(path), prefix);
    if (!tempDir.empty())
        removeStaleIn(tempDir, prefix);
}

}  // namespace tv5
