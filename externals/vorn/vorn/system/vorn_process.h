#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vorn/base/vorn_criticalsection.h"
#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"
#include "vorn/system/vorn_thread.h"

namespace vorn {

enum class ProcessStatus : std::int32_t {
    NotStarted = 0,
    Starting = 1,
    Running = 2,
    Closing = 3,
    Terminating = 4,
    FailedToStart = 6,
    Closed = 7,
    Terminated = 8,
    Crashed = 9,
    Exited = 10,
};

// The exit code of a process killed by terminate().
inline constexpr std::int32_t terminateExitCode = 0xFACE;

// Exit code and status for a wait status of a child, given the status
// before the end. Fatal signals become system exception codes (crashes).
std::int32_t exitCodeFromWaitStatus(int waitStatus, ProcessStatus before);
ProcessStatus statusAfterExit(ProcessStatus before, std::int32_t exitCode);

// One redirected output stream of a child.
class ProcessPipe {
public:
    ProcessPipe() = default;
    ~ProcessPipe();
    ProcessPipe(const ProcessPipe&) = delete;
    ProcessPipe& operator=(const ProcessPipe&) = delete;

    // Emitted when the collected output turns from empty to non-empty: on
    // the GUI thread, or on the monitor thread when notifyOnGuiThread is off.
    // A posted emission is dropped when the pipe is gone by then.
    Signal<> dataAvailable;
    bool notifyOnGuiThread = true;

private:
    friend class Process;
    friend class ProcessMonitorThread;
    void closeEnds();

    int readEnd = -1;
    int writeEnd = -1;
    std::vector<char> buffer;
    std::string output;
};

class ProcessMonitorThread;

// A child program with redirected standard streams, watched by a monitor
// thread until it ends. The owner (the GUI thread as a rule) starts it,
// reads its output and is told of its end once per run.
class Process : public RefCountedGuardedObject {
public:
    Process() = default;
    ~Process() override;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts arguments[0] (searched in PATH when it has no slash) with the
    // arguments as given: no command-line parsing, no shell. Throws
    // Exception "Process already running" while a child runs and
    // WinApiException ("CreatePipe", "CreateProcess") when it cannot start.
    void start(const std::vector<String>& arguments);

    // Asks the child to end (SIGTERM); the end reports Closed.
    void close();
    // Kills the child (SIGKILL); the end reports Terminated, exit code 0xFACE.
    void terminate();
    // Waits up to 200 ms for the end; when it came, reports it on this thread.
    void pollExit();
    // Asks the windows of a process to close: here the close request of our
    // processes (SIGTERM). Ids below 1 name no single process and are ignored.
    static void closeWindowsOf(pid_t processId);

    std::string readStandardOutput() { return readOutput(standardOutput); }
    std::string readStandardError() { return readOutput(standardError); }
    std::string readOutput(ProcessPipe& pipe);

    void setMergeStandardError(bool merge) { mergeStandardError_ = merge; }
    void setWorkingDirectory(const String& folder) { workingDirectory_ = folder; }
    // Notifications stay on the monitor thread and the owner polls with pollExit.
    void setSynchronous(bool synchronous) { synchronous_ = synchronous; }

    ProcessStatus status() const { return status_; }
    std::int32_t exitCode() const { return exitCode_; }
    pid_t processId() const { return pid_; }
    // The last arguments given to start, separated by blanks (for logs).
    const String& commandLine() const { return commandLine_; }

    // The end of a run: exit code and status. Emitted on the GUI thread
    // unless synchronous.
    Signal<std::int32_t, ProcessStatus> finished;

    ProcessPipe standardOutput;
    ProcessPipe standardError;

private:
    friend class ProcessMonitorThread;

    void createPipes();
    void spawn(const std::vector<String>& arguments);
    // Reads what the pipe holds now; the lock makes read and append one step.
    void readCompletion(ProcessPipe& pipe);
    void handleExit();
    void closeChild();

    CriticalSection lock_;
    bool mergeStandardError_ = false;
    bool synchronous_ = false;
    String commandLine_;
    String workingDirectory_;
    pid_t pid_ = -1;
    int pidFd_ = -1;
    int inputRead_ = -1;
    int inputWrite_ = -1;
    ProcessStatus status_ = ProcessStatus::NotStarted;
    std::int32_t exitCode_ = 0;
    std::unique_ptr<ProcessMonitorThread> monitor_;
};

// Watches one child: reads its output pipes and notices its end.
class ProcessMonitorThread : public Thread {
public:
    ProcessMonitorThread(Process& process, bool synchronous);
    ~ProcessMonitorThread() override;
    void start() override;

    // The child ended; posted to the GUI thread unless synchronous. A
    // posted emission is dropped when the monitor is gone by then.
    Signal<> exited;

protected:
    void run() override;
    void requestStop() override;

private:
    Process& process_;
    int stopEvent_;
    bool synchronous_;
};

// Starts a program and forgets it: own session, standard streams on
// /dev/null, in folder unless that is empty. Throws WinApiException
// ("CreateProcess") when it cannot start.
void startDetachedProcess(const std::vector<String>& arguments, const String& folder = String());

}  // namespace vorn
