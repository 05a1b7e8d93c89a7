#include "platform/system/registryfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platformsystem {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and answers the errno of a failed close, or 0.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

std::int32_t codeFor(int error, std::int32_t otherwise) {
    return error == EACCES || error == EPERM || error == EROFS ? registryerror::AccessDenied : otherwise;
}

struct FileBytes {
    int error = 0;
    bool exists = false;
    std::string bytes;
};

// At most one byte more than a hive file may hold, so an oversized file is
// recognised without reading it all.
FileBytes readBounded(const std::string& path) {
    FileBytes file;
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        file.error = errno == ENOENT ? 0 : errno;
        return file;
    }
    file.exists = true;
    char buffer[65536];
    while (file.bytes.size() <= maxHiveFileSize) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            file.error = got < 0 ? errno : 0;
            break;
        }
        file.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return file;
}

int writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno != EINTR) {
            return errno;
        }
        done += wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
    }
    return 0;
}

void syncFolderOf(const std::string& path) {
    const FileDescriptor folder(
        ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) {
        ::fsync(folder.get());
    }
}

// Replaces the file through a temporary one beside it, so a failure leaves
// the old file; answers errno, or 0.
int writeAtomically(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) {
        return errno;
    }
    int error = writeAll(fd.get(), bytes);
    if (error == 0 && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    const int closeError = fd.close();
    if (error == 0) {
        error = closeError;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolderOf(path);
    return 0;
}

// Gives the damaged file a second name; replacing the file then leaves it
// there whole, however large. Answers errno, or 0.
int keepAside(const std::string& path, const std::string& copy) {
    if (::unlink(copy.c_str()) != 0 && errno != ENOENT) {
        return errno;
    }
    return ::link(path.c_str(), copy.c_str()) == 0 ? 0 : errno;
}

int lockExclusively(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

RegistryResult damageOf(const ParsedHive& parsed) {
    RegistryResult result;
    result.damagedLine = parsed.damagedLine;
    result.damage = parsed.damage;
    return result;
}

}  // namespace

RegistryResult loadHiveFile(const std::string& path, HiveContents& contents) {
    const FileBytes file = readBounded(path);
    if (file.error != 0) {
        return {codeFor(file.error, registryerror::CantRead)};
    }
    ParsedHive parsed = file.exists ? parseHive(file.bytes) : ParsedHive{};
    contents = std::move(parsed.contents);
    RegistryResult result = damageOf(parsed);
    result.code = parsed.damage.empty() ? registryerror::Success : registryerror::InvalidData;
    return result;
}

RegistryResult updateHiveFile(const std::string& path, const HiveChange& change) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const FileDescriptor lock(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.valid()) {
        return {codeFor(errno, registryerror::CantWrite)};
    }
    if (const int error = lockExclusively(lock.get())) {
        return {codeFor(error, registryerror::CantWrite)};
    }
    const FileBytes file = readBounded(path);
    if (file.error != 0) {
        return {codeFor(file.error, registryerror::CantRead)};
    }
    ParsedHive parsed = file.exists ? parseHive(file.bytes) : ParsedHive{};
    bool changed = false;
    RegistryResult result;
    result.code = change(parsed.contents, changed);
    if (result.code != registryerror::Success || (!changed && parsed.damage.empty())) {
        return result;
    }
    const std::string text = formatHive(parsed.contents);
    if (text.size() > maxHiveFileSize) {
        return {registryerror::CantWrite};
    }
    if (!parsed.damage.empty()) {
        result = damageOf(parsed);
        result.keptAside = path + ".unreadable";
        if (const int error = keepAside(path, result.keptAside)) {
            return {codeFor(error, registryerror::CantWrite)};
        }
    }
    if (const int error = writeAtomically(path, text)) {
        result.code = codeFor(error, registryerror::CantWrite);
    }
    return result;
}

}  // namespace platformsystem
