#pragma once

#include <cstdint>
#include <filesystem>

// The crash reporter. When a thread with the handlers installed crashes (a
// fatal signal or an exception that reaches std::terminate), it writes a
// report folder under the report root: "crash.txt" (what happened),
// "stack.txt" (the crashing thread's stack) and a copy of the run's log; the
// process then ends with the original signal. Nothing leaves the machine.
namespace crashrpt {

// Process-wide set-up: the report root, the log to attach (may be empty),
// the fatal-signal handlers and the terminate handler; also installs the
// calling thread. Call once, before other threads start.
void install(const std::filesystem::path& reportRoot, const std::filesystem::path& logFile);

// Changes the log attached to later reports (the run's log may start after install).
void setLogFile(const std::filesystem::path& logFile);

// Per-thread: an alternate signal stack for the calling thread, so that a
// stack overflow can still be reported. Flags are reserved (0).
void installThread(std::uint32_t flags = 0);
void uninstallThread();

// Whether the calling thread has its handlers installed.
bool isThreadInstalled();

}  // namespace crashrpt
