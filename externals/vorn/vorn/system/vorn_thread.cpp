#include "vorn/system/vorn_thread.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/crashrpt/crashrpt.h"

namespace vorn {

namespace {
std::atomic<std::thread::id> mainThread{};
}

Thread::~Thread() {
    join();
}

void Thread::start() {
    if (running_.exchange(false)) {
        requestStop();
    }
    join();
    running_ = true;
    try {
        thread_ = std::make_unique<std::thread>(&Thread::threadMain, this);
    } catch (...) {
        running_ = false;
        throw;
    }
}

void Thread::threadMain() noexcept {
    crashrpt::installThread(0);
    // An exception leaving run() ends the process here, through std::terminate,
    // while the crash reporter's handlers are installed.
    run();
    running_ = false;
    crashrpt::uninstallThread();
}

void Thread::join() {
    if (thread_) {
        thread_->join();
        thread_.reset();
    }
    running_ = false;
}

void Thread::stop() {
    signalStop();
    join();
}

void Thread::signalStop() {
    running_ = false;
    requestStop();
}

void setCurrentThreadName(const String& name) {
    std::string text = toAnsi(name);
    text.resize(std::min<std::size_t>(text.size(), 15));
    ::pthread_setname_np(::pthread_self(), text.c_str());
}

void recordMainThread() {
    mainThread = std::this_thread::get_id();
}

bool isMainThread() {
    const std::thread::id recorded = mainThread.load();
    return recorded == std::thread::id() || recorded == std::this_thread::get_id();
}

std::uint32_t currentThreadId() {
    return static_cast<std::uint32_t>(::syscall(SYS_gettid));
}

}  // namespace vorn
