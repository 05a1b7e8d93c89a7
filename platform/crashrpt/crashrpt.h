#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The crash reporter. When a thread with the handlers installed crashes (a
// fatal signal or an exception that reaches std::terminate), it writes a
// report folder under the report root: "crash.txt" (what happened),
// "stack.txt" (the crashing thread's stack) and a copy of the run's log; the
// process then ends with the original signal. Nothing leaves the machine.
namespace crashrpt {

// Runs on the crashing thread before the report is written (inside a
// signal handler: it must not wait on what that thread may hold); false
// cancels the report.
using CrashCallback = bool (*)();

// Process-wide set-up: the report root, the log to attach (may be empty),
// the crash callback (may be null), the fatal-signal handlers and the
// terminate handler; also installs the calling thread. Call once, before
// other threads start. False when a handler could not be installed;
// lastErrorText() then says why.
bool install(const std::filesystem::path& reportRoot, const std::filesystem::path& logFile,
             CrashCallback callback = nullptr);

// The reason of the last failed install, empty when none failed.
std::string lastErrorText();

// Changes the log attached to later reports (the run's log may start after install).
void setLogFile(const std::filesystem::path& logFile);

// Per-thread: an alternate signal stack for the calling thread, so that a
// stack overflow can still be reported. Flags are reserved (0). False when
// the system refused the stack.
bool installThread(std::uint32_t flags = 0);
void uninstallThread();

// Whether the calling thread has its handlers installed.
bool isThreadInstalled();

}  // namespace crashrpt
