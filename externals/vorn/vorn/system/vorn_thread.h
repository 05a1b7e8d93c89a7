#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_guardedobject.h"

namespace vorn {

// Base of the long-lived worker threads. The derived class supplies run();
// the base owns the system thread and runs the body with the crash
// reporter's per-thread handlers installed. Derived destructors stop their
// thread themselves: by the time ~Thread runs, run() may not be called.
// Guarded pointers may watch a thread object.
class Thread : public GuardedObject {
public:
    Thread() = default;
    ~Thread() override;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the body, stopping and joining a running one first. Throws
    // std::system_error when no thread can be made.
    virtual void start();
    bool isRunning() const { return running_.load(std::memory_order_acquire); }
    // Waits for the body; throws std::system_error when called from it.
    void join();
    void stop();
    void signalStop();

protected:
    virtual void run() = 0;
    // Wakes the body so that it notices isRunning() turned false.
    virtual void requestStop() {}

private:
    void threadMain() noexcept;

    std::unique_ptr<std::thread> thread_;
    std::atomic<bool> running_{false};
};

// Names the calling thread for debuggers and system tools (first 15 bytes).
void setCurrentThreadName(const String& name);

// Records the calling thread as the GUI thread.
void recordMainThread();
// True on the GUI thread, and on every thread before one is recorded.
bool isMainThread();
// The calling thread's system id.
std::uint32_t currentThreadId();

}  // namespace vorn
