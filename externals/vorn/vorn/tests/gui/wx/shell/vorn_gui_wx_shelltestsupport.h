#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "vorn/base/vorn_string.h"
#include "vorn/system/vorn_filehandle.h"

namespace vorn::testing {

// A fresh folder for one test below the program's private temporary folder.
class ShellTestFolder {
public:
    ShellTestFolder() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() / ("shell-" + std::to_string(++counter));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~ShellTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ShellTestFolder(const ShellTestFolder&) = delete;
    ShellTestFolder& operator=(const ShellTestFolder&) = delete;

    std::filesystem::path operator/(const std::string& relative) const { return root_ / relative; }
    String path(const std::string& relative) const { return fromFsPath(root_ / relative); }

    String makeFolder(const std::string& relative) const {
        std::filesystem::create_directories(root_ / relative);
        return path(relative);
    }
    String write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
        return path(relative);
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool exists(const std::string& relative) const {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(root_ / relative, ignored));
    }

private:
    std::filesystem::path root_;
};

// Holds the X display's clipboard for one test. Every test runs in a process
// of its own and all of them share one X server, so the tests that use the
// clipboard take turns through a lock file named after the display. It lives
// in /tmp, not in the program's private temporary folder, since it is shared.
class ClipboardLock {
public:
    ClipboardLock() {
        const char* display = std::getenv("DISPLAY");
        std::string name = "/tmp/vorn-test-clipboard-";
        for (const char* c = display != nullptr ? display : ""; *c != '\0'; ++c) {
            name += *c == '/' ? '_' : *c;
        }
        fd_ = ::open((name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_EX);
        }
    }
    ~ClipboardLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ClipboardLock(const ClipboardLock&) = delete;
    ClipboardLock& operator=(const ClipboardLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace vorn::testing
