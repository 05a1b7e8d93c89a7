#include "vorn/system/vorn_shutdownchecker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_uuid.h"

namespace vorn {

using vorn::String;

namespace {

struct State {
    String filePath;
    std::string instanceId;
    int lockFd = -1;  // the instance's liveness lock; -1 when not registered
    String lockFile;
    int cachedResult = -1;
};

State& state() {
    static State instance;
    return instance;
}

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// Removes every occurrence of part from text, ignoring letter case.
String removeAllIgnoringCase(const String& text, const String& part) {
    const std::u16string& source = text.str();
    const std::u16string& needle = part.str();
    std::u16string result;
    std::size_t at = 0;
    while (at < source.size()) {
        bool match = !needle.empty() && source.size() - at >= needle.size();
        for (std::size_t i = 0; match && i < needle.size(); ++i) {
            match = asciiLower(source[at + i]) == asciiLower(needle[i]);
        }
        if (match) {
            at += needle.size();
        } else {
            result += source[at++];
        }
    }
    return String(std::move(result));
}

}  // namespace

void ShutdownChecker::setFilePath(const String& path) {
    state().filePath = path;
}

String ShutdownChecker::filePath() {
    if (state().filePath.isEmpty()) {
        throw std::runtime_error("ShutdownChecker file path not initialized");
    }
    return state().filePath;
}

String ShutdownChecker::lockPath(const std::string& instanceId) {
    std::string lower = instanceId;
    for (char& c : lower) {
        c = static_cast<char>(asciiLower(static_cast<unsigned char>(c)));
    }
    // An identifier read from the file names no path outside its folder.
    if (lower.find('/') != std::string::npos || lower.find("..") != std::string::npos) {
        return String();
    }
    return vorn::fromFsPath(vorn::toFsPath(filePath()).parent_path() / ("instance-" + lower + ".lock"));
}

bool ShutdownChecker::openFile(vorn::TFileStream& stream) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        try {
            stream.open(filePath(), vorn::FileHandle::Read | vorn::FileHandle::Write);
            return true;
        } catch (const std::exception&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return false;
}

bool ShutdownChecker::createInstanceLock() {
    State& s = state();
    vorn::Uuid id;
    if (!id.create()) {
        return false;
    }
    try {
        s.instanceId = id.toStdString();
        s.lockFile = lockPath(s.instanceId);
    } catch (const std::exception&) {
        return false;
    }
    const std::string path = vorn::toUtf8(s.lockFile);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    s.lockFd = fd;
    return true;
}

void ShutdownChecker::releaseInstanceLock() {
    State& s = state();
    ::unlink(vorn::toUtf8(s.lockFile).c_str());
    ::close(s.lockFd);
    s.lockFd = -1;
}

void ShutdownChecker::registerOrReport(bool shutdownOK) {
    if (state().lockFd < 0 && !createInstanceLock()) {
        return;
    }
    vorn::TFileStream stream;
    if (!openFile(stream)) {
        return;
    }
    if (!shutdownOK) {
        stream.seek(0, vorn::TStream::End);
        const std::string line = state().instanceId + "\n";
        stream.write(line.data(), line.size());
        stream.close();
        return;
    }
    vorn::StringList ids;
    ids.append(String::fromUtf8(state().instanceId));
    removeLines(stream, ids);
    releaseInstanceLock();
    checkInstances(stream);
}

bool ShutdownChecker::wasShutdownOK() {
    if (state().cachedResult >= 0) {
        return state().cachedResult == 1;
    }
    vorn::TFileStream stream;
    if (!openFile(stream)) {
        return true;
    }
    return checkInstances(stream);
}

String ShutdownChecker::readText(vorn::TFileStream& stream) {
    const std::int64_t size = stream.fileSize();
    std::vector<char> bytes(static_cast<std::size_t>(size) + 1, '\0');
    stream.seek(0, vorn::TStream::Begin);
    stream.read(bytes.data(), static_cast<std::uint64_t>(size));
    return String::fromAnsi(bytes.data(), static_cast<int>(size));
}

void ShutdownChecker::removeLines(vorn::TFileStream& stream, const vorn::StringList& ids) {
    String text = readText(stream);
    for (const String& id : ids) {
        text = removeAllIgnoringCase(text, id + "\n");
    }
    stream.handle().truncate();
    stream.seek(0, vorn::TStream::Begin);
    const std::string bytes = vorn::toUtf8(text);
    stream.write(bytes.data(), bytes.size());
}

bool ShutdownChecker::instanceAlive(const String& id) {
    const String path = lockPath(vorn::toAnsi(id));
    if (path.isEmpty()) {
        return false;
    }
    const std::string name = vorn::toUtf8(path);
    const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return errno != ENOENT;
    }
    bool alive = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it: its instance is gone.
        ::unlink(name.c_str());
        alive = false;
    }
    ::close(fd);
    return alive;
}

bool ShutdownChecker::checkInstances(vorn::TFileStream& stream) {
    vorn::StringList lines;
    lines.split(readText(stream), u'\n', false);
    vorn::StringList dead;
    for (const String& line : lines) {
        if (!instanceAlive(line)) {
            dead.append(line);
        }
    }
    if (!dead.isEmpty()) {
        removeLines(stream, dead);
    }
    const bool result = dead.isEmpty();
    state().cachedResult = result ? 1 : 0;
    return result;
}

}  // namespace vorn
