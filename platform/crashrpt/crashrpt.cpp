#include "platform/crashrpt/crashrpt.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <limits.h>
#include <array>
#include <atomic>
#include <boost/stacktrace.hpp>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <string>

namespace crashrpt {

namespace {

// Everything the handlers read is prepared here before a crash, in fixed
// buffers, so that reporting needs no allocation until the stack is resolved.
struct State {
    std::array<char, PATH_MAX> reportRoot{};
    std::array<char, PATH_MAX> logFile{};
    std::array<char, NAME_MAX + 1> logName{};
};

State state;
std::atomic<std::int64_t> reportingThread{0};
std::atomic<CrashCallback> crashCallback{nullptr};
std::string installError;

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
constexpr std::size_t altStackSize = 256 * 1024;

thread_local std::unique_ptr<char[]> altStack;

void copyInto(std::array<char, PATH_MAX>& target, const std::string& text) {
    target.fill('\0');
    std::strncpy(target.data(), text.c_str(), target.size() - 1);
}

// Signal-safe text building into a fixed buffer.
class Text {
public:
    Text& operator<<(const char* text) {
        while (*text && length_ + 1 < buffer_.size()) {
            buffer_[length_++] = *text++;
        }
        buffer_[length_] = '\0';
        return *this;
    }
    Text& operator<<(std::int64_t value) {
        char digits[24];
        int count = 0;
        std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) {
            *this << "-";
        }
        char text[2] = {};
        while (count > 0) {
            text[0] = digits[--count];
            *this << text;
        }
        return *this;
    }
    const char* c_str() const { return buffer_.data(); }
    std::size_t length() const { return length_; }

private:
    std::array<char, PATH_MAX + 256> buffer_{};
    std::size_t length_ = 0;
};

std::int64_t currentThreadId() {
    return static_cast<std::int64_t>(::syscall(SYS_gettid));
}

void writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n <= 0) {
            return;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

void writeFile(const Text& path, const char* data, std::size_t length) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        writeAll(fd, data, length);
        ::close(fd);
    }
}

void copyLog(const Text& folder) {
    if (state.logFile[0] == '\0') {
        return;
    }
    const int in = ::open(state.logFile.data(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return;
    }
    Text target;
    target << folder.c_str() << "/" << state.logName.data();
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out >= 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(in, buffer, sizeof buffer)) > 0) {
            writeAll(out, buffer, static_cast<std::size_t>(n));
        }
        ::close(out);
    }
    ::close(in);
}

// Writes the report; what happened is one line of text. The stack is
// resolved last: it allocates, and everything else is on disk by then.
void writeReport(const char* what) {
    if (const CrashCallback callback = crashCallback.load(); callback != nullptr && !callback()) {
        return;
    }
    Text folder;
    folder << state.reportRoot.data() << "/crash-" << static_cast<std::int64_t>(::time(nullptr)) << "-"
           << static_cast<std::int64_t>(::getpid()) << "-" << currentThreadId();
    ::mkdir(state.reportRoot.data(), 0700);
    if (::mkdir(folder.c_str(), 0700) != 0) {
        return;
    }
    Text crash;
    crash << what << "\nProcess: " << static_cast<std::int64_t>(::getpid()) << "\nThread: " << currentThreadId()
          << "\n";
    Text crashPath;
    crashPath << folder.c_str() << "/crash.txt";
    writeFile(crashPath, crash.c_str(), crash.length());
    copyLog(folder);
    Text stackPath;
    stackPath << folder.c_str() << "/stack.txt";
    const std::string stack = boost::stacktrace::to_string(boost::stacktrace::stacktrace());
    writeFile(stackPath, stack.data(), stack.size());
}

// Only the first crashing thread reports; a crash inside the report ends
// the process at once, and other threads wait for the end.
bool beginReport() {
    std::int64_t expected = 0;
    const std::int64_t self = currentThreadId();
    if (reportingThread.compare_exchange_strong(expected, self)) {
        return true;
    }
    if (expected != self) {
        for (;;) {
            ::pause();
        }
    }
    return false;
}

[[noreturn]] void dieWith(int signal) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    ::_exit(128 + signal);
}

void onFatalSignal(int signal, siginfo_t*, void*) {
    if (beginReport()) {
        Text what;
        what << "Signal: " << static_cast<std::int64_t>(signal) << " (" << ::strsignal(signal) << ")";
        writeReport(what.c_str());
    }
    dieWith(signal);
}

void onTerminate() {
    if (beginReport()) {
        std::string what = "Unhandled exception";
        if (std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& error) {
                what += ": ";
                what += error.what();
            } catch (...) {
                what += " of unknown type";
            }
        } else {
            what = "std::terminate called";
        }
        writeReport(what.c_str());
    }
    dieWith(SIGABRT);
}

}  // namespace

bool install(const std::filesystem::path& reportRoot, const std::filesystem::path& logFile, CrashCallback callback) {
    installError.clear();
    copyInto(state.reportRoot, reportRoot.string());
    setLogFile(logFile);
    crashCallback = callback;
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : fatalSignals) {
        if (::sigaction(signal, &action, nullptr) != 0) {
            installError = std::string("Could not install the handler of signal ") + ::strsignal(signal) + ": " +
                           std::strerror(errno);
        }
    }
    std::set_terminate(onTerminate);
    if (!installThread(0) && installError.empty()) {
        installError = std::string("Could not install the alternate signal stack: ") + std::strerror(errno);
    }
    return installError.empty();
}

std::string lastErrorText() {
    return installError;
}

void setLogFile(const std::filesystem::path& logFile) {
    copyInto(state.logFile, logFile.string());
    state.logName.fill('\0');
    std::strncpy(state.logName.data(), logFile.filename().c_str(), state.logName.size() - 1);
}

bool installThread(std::uint32_t) {
    if (altStack) {
        return true;
    }
    auto memory = std::make_unique<char[]>(altStackSize);
    stack_t stack{};
    stack.ss_sp = memory.get();
    stack.ss_size = altStackSize;
    if (::sigaltstack(&stack, nullptr) != 0) {
        return false;
    }
    altStack = std::move(memory);
    return true;
}

void uninstallThread() {
    if (!altStack) {
        return;
    }
    stack_t stack{};
    stack.ss_flags = SS_DISABLE;
    ::sigaltstack(&stack, nullptr);
    altStack.reset();
}

bool isThreadInstalled() {
    return altStack != nullptr;
}

}  // namespace crashrpt
