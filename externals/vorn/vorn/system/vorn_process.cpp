#include "vorn/system/vorn_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "vorn/base/vorn_exception.h"
#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/system/vorn_winapiexception.h"

extern char** environ;

namespace vorn {

namespace {

constexpr std::size_t readBufferSize = 1048576;

// Fatal signals and the system exception codes a crash reports.
struct CrashSignal {
    int signal;
    std::uint32_t code;
};
constexpr CrashSignal crashSignals[] = {
    {SIGSEGV, 0xC0000005}, {SIGBUS, 0xC0000006},  {SIGILL, 0xC000001D},
    {SIGFPE, 0xC0000094},  {SIGABRT, 0xC0000409}, {SIGTRAP, 0x80000003},
};

void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

[[noreturn]] void throwSystemError(const char* context, int error) {
    throw WinApiException(context, WinApiException::fromErrno(error));
}

// A pipe whose ends are closed on exec; the child gets its end through dup2.
void makePipe(int& readEnd, int& writeEnd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throwSystemError("CreatePipe", errno);
    }
    readEnd = fds[0];
    writeEnd = fds[1];
}

int pidfdOpen(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

// The arguments as the system takes them; the pointers live as long as texts.
std::vector<char*> argumentVector(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Spawn attributes that give the child default signal handling and an empty mask.
class SpawnAttributes {
public:
    explicit SpawnAttributes(short extraFlags = 0) {
        ::posix_spawnattr_init(&attributes_);
        sigset_t all;
        sigfillset(&all);
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigdefault(&attributes_, &all);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setflags(&attributes_,
                                   static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | extraFlags));
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

pid_t spawnChild(const std::vector<String>& arguments, SpawnActions& actions, const SpawnAttributes& attributes) {
    if (arguments.empty() || arguments.front().isEmpty()) {
        throwSystemError("CreateProcess", ENOENT);
    }
    std::vector<std::string> texts;
    for (const String& argument : arguments) {
        texts.push_back(toUtf8(argument));
    }
    std::vector<char*> argv = argumentVector(texts);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, argv[0], actions.get(), attributes.get(), argv.data(), environ);
    if (error != 0) {
        throwSystemError("CreateProcess", error);
    }
    return pid;
}

}  // namespace

std::int32_t exitCodeFromWaitStatus(int waitStatus, ProcessStatus before) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    const int signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
    if (before == ProcessStatus::Terminating && signal == SIGKILL) {
        return terminateExitCode;
    }
    for (const CrashSignal& crash : crashSignals) {
        if (crash.signal == signal) {
            return static_cast<std::int32_t>(crash.code);
        }
    }
    return 128 + signal;
}

ProcessStatus statusAfterExit(ProcessStatus before, std::int32_t exitCode) {
    if (before == ProcessStatus::Terminating) {
        return ProcessStatus::Terminated;
    }
    if (before == ProcessStatus::Closing) {
        return ProcessStatus::Closed;
    }
    const auto code = static_cast<std::uint32_t>(exitCode);
    return code >= 0x80000000u && code <= 0xCFFFFFFFu ? ProcessStatus::Crashed : ProcessStatus::Exited;
}

ProcessPipe::~ProcessPipe() {
    closeEnds();
}

void ProcessPipe::closeEnds() {
    closeFd(readEnd);
    closeFd(writeEnd);
}

// --- Process -----------------------------------------------------------------

Process::~Process() {
    if (monitor_ && pid_ > 0) {
        status_ = ProcessStatus::Terminating;
        ::syscall(SYS_pidfd_send_signal, pidFd_, SIGKILL, nullptr, 0);
    }
    if (monitor_) {
        monitor_->stop();
        monitor_.reset();
    }
    closeChild();
    closeFd(inputRead_);
    closeFd(inputWrite_);
}

void Process::start(const std::vector<String>& arguments) {
    if (pid_ > 0) {
        if (status_ < ProcessStatus::Closing) {
            throw Exception("Process already running");
        }
        handleExit();
    }
    status_ = ProcessStatus::Starting;
    try {
        createPipes();
        spawn(arguments);
        for (ProcessPipe* pipe : {&standardOutput, &standardError}) {
            pipe->notifyOnGuiThread = !synchronous_;
            if (pipe->readEnd >= 0) {
                pipe->buffer.resize(readBufferSize);
            }
        }
        monitor_ = std::make_unique<ProcessMonitorThread>(*this, synchronous_);
        // The slot dies with the process; an end posted by a monitor that
        // is gone (an earlier run's) is dropped with it.
        monitor_->exited.connect([this] { handleExit(); }, this);
        monitor_->start();
        status_ = ProcessStatus::Running;
    } catch (...) {
        status_ = ProcessStatus::FailedToStart;
        monitor_.reset();
        closeChild();
        throw;
    }
}

void Process::createPipes() {
    closeFd(inputRead_);
    closeFd(inputWrite_);
    standardOutput.closeEnds();
    standardError.closeEnds();
    makePipe(inputRead_, inputWrite_);
    makePipe(standardOutput.readEnd, standardOutput.writeEnd);
    if (mergeStandardError_) {
        standardError.writeEnd = ::fcntl(standardOutput.writeEnd, F_DUPFD_CLOEXEC, 0);
        if (standardError.writeEnd < 0) {
            throwSystemError("DuplicateHandle", errno);
        }
    } else {
        makePipe(standardError.readEnd, standardError.writeEnd);
    }
    for (int fd : {standardOutput.readEnd, standardError.readEnd}) {
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
    }
}

void Process::spawn(const std::vector<String>& arguments) {
    commandLine_.clear();
    for (const String& argument : arguments) {
        commandLine_ += commandLine_.isEmpty() ? argument : String(" ") + argument;
    }
    SpawnActions actions;
    ::posix_spawn_file_actions_adddup2(actions.get(), inputRead_, 0);
    ::posix_spawn_file_actions_adddup2(actions.get(), standardOutput.writeEnd, 1);
    ::posix_spawn_file_actions_adddup2(actions.get(), standardError.writeEnd, 2);
    const std::string folder = toUtf8(workingDirectory_);
    if (!folder.empty()) {
        ::posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str());
    }
    pid_ = spawnChild(arguments, actions, SpawnAttributes());
    pidFd_ = pidfdOpen(pid_);
    // The child holds its ends now; the parent's copies would keep the pipes open.
    closeFd(inputRead_);
    closeFd(standardOutput.writeEnd);
    closeFd(standardError.writeEnd);
    if (pidFd_ < 0) {
        const int error = errno;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        throwSystemError("CreateProcess", error);
    }
}

void Process::close() {
    if (pid_ > 0) {
        status_ = ProcessStatus::Closing;
        ::syscall(SYS_pidfd_send_signal, pidFd_, SIGTERM, nullptr, 0);
    }
}

void Process::terminate() {
    if (pid_ > 0) {
        status_ = ProcessStatus::Terminating;
        ::syscall(SYS_pidfd_send_signal, pidFd_, SIGKILL, nullptr, 0);
    }
}

void Process::pollExit() {
    if (pidFd_ < 0) {
        return;
    }
    pollfd end{pidFd_, POLLIN, 0};
    if (::poll(&end, 1, 200) == 1) {
        handleExit();
    }
}

void Process::closeWindowsOf(pid_t processId) {
    // 0 and negative ids would signal whole process groups.
    if (processId > 0) {
        ::kill(processId, SIGTERM);
    }
}

void Process::readCompletion(ProcessPipe& pipe) {
    bool becameNonEmpty = false;
    {
        CriticalSectionLock lock(lock_);
        if (pipe.readEnd < 0 || pipe.buffer.empty()) {
            return;
        }
        const bool wasEmpty = pipe.output.empty();
        for (;;) {
            const ssize_t n = ::read(pipe.readEnd, pipe.buffer.data(), pipe.buffer.size());
            if (n > 0) {
                pipe.output.append(pipe.buffer.data(), static_cast<std::size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                // The stream ended or failed: no more data comes from it.
                if (n == 0 || errno != EAGAIN) {
                    closeFd(pipe.readEnd);
                }
                break;
            }
        }
        becameNonEmpty = wasEmpty && !pipe.output.empty();
    }
    if (!becameNonEmpty) {
        return;
    }
    if (pipe.notifyOnGuiThread) {
        postToMainThread(makeSignalProxy(pipe.dataAvailable));
    } else {
        pipe.dataAvailable.emit();
    }
}

std::string Process::readOutput(ProcessPipe& pipe) {
    readCompletion(pipe);
    CriticalSectionLock lock(lock_);
    std::string taken;
    taken.swap(pipe.output);
    return taken;
}

void Process::handleExit() {
    if (pid_ <= 0 || status_ >= ProcessStatus::FailedToStart) {
        return;
    }
    // A slot of dataAvailable (synchronous mode) may destroy the process.
    const GuardedPtr<Process> self(this);
    int waitStatus = 0;
    while (::waitpid(pid_, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    exitCode_ = exitCodeFromWaitStatus(waitStatus, status_);
    status_ = statusAfterExit(status_, exitCode_);
    if (monitor_) {
        monitor_->stop();
        monitor_.reset();
    }
    // What the child wrote last is collected before the end is told.
    for (ProcessPipe* pipe : {&standardOutput, &standardError}) {
        readCompletion(*pipe);
        if (!self) {
            return;
        }
    }
    pid_ = -1;
    closeChild();
    finished.emit(exitCode_, status_);
}

void Process::closeChild() {
    if (pid_ > 0) {
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    closeFd(pidFd_);
    standardOutput.closeEnds();
    standardError.closeEnds();
}

// --- ProcessMonitorThread -------------------------------------------------------

ProcessMonitorThread::ProcessMonitorThread(Process& process, bool synchronous)
    : process_(process), stopEvent_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), synchronous_(synchronous) {
    if (stopEvent_ < 0) {
        throwSystemError("CreateEvent", errno);
    }
}

ProcessMonitorThread::~ProcessMonitorThread() {
    stop();
    ::close(stopEvent_);
}

void ProcessMonitorThread::start() {
    std::uint64_t drained = 0;
    while (::read(stopEvent_, &drained, sizeof drained) > 0) {
    }
    Thread::start();
}

void ProcessMonitorThread::requestStop() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopEvent_, &one, sizeof one);
}

void ProcessMonitorThread::run() {
    setCurrentThreadName("Process monitor");
    ProcessPipe* pipes[2] = {&process_.standardOutput, &process_.standardError};
    for (;;) {
        pollfd waits[4] = {{stopEvent_, POLLIN, 0}, {process_.pidFd_, POLLIN, 0}, {-1, POLLIN, 0}, {-1, POLLIN, 0}};
        {
            // The owner's reads may close a stream that ended.
            CriticalSectionLock lock(process_.lock_);
            for (int i = 0; i < 2; ++i) {
                waits[2 + i].fd = pipes[i]->readEnd;  // closed streams (-1) are skipped
            }
        }
        if (::poll(waits, 4, -1) < 0) {
            continue;
        }
        if (waits[0].revents != 0) {
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (waits[2 + i].revents != 0) {
                process_.readCompletion(*pipes[i]);
            }
        }
        if (waits[1].revents != 0) {
            process_.readCompletion(*pipes[0]);
            process_.readCompletion(*pipes[1]);
            if (!synchronous_) {
                postToMainThread(makeSignalProxy(exited));
            }
            return;
        }
    }
}

// --- detached start ----------------------------------------------------------------

void startDetachedProcess(const std::vector<String>& arguments, const String& folder) {
    SpawnActions actions;
    const std::string workingFolder = toUtf8(folder);
    if (!workingFolder.empty()) {
        ::posix_spawn_file_actions_addchdir_np(actions.get(), workingFolder.c_str());
    }
    for (int fd = 0; fd < 3; ++fd) {
        ::posix_spawn_file_actions_addopen(actions.get(), fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    const pid_t pid = spawnChild(arguments, actions, SpawnAttributes(POSIX_SPAWN_SETSID));
    // Nobody waits for the child; a small thread reaps it when it ends.
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace vorn
