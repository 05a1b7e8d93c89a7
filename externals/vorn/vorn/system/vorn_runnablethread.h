#pragma once

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>

#include "vorn/system/vorn_thread.h"

namespace vorn {

class Runnable;

// May take over running a runnable (for instance on another thread).
class RunnableExecutor {
public:
    virtual ~RunnableExecutor() = default;
    // Returns true when it has run (or taken charge of) the runnable.
    virtual bool execute(Runnable& runnable) = 0;
};

class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;

    bool autoDelete = false;               // the thread deletes it after running
    RunnableExecutor* executor = nullptr;  // not owned
};

// A worker thread that runs queued runnables one after another.
class RunnableThread : public Thread {
public:
    RunnableThread() = default;
    ~RunnableThread() override;

    // Queues a runnable; the thread deletes it after running when it is
    // marked auto-delete. Returns false (and queues nothing) once the
    // thread no longer accepts work.
    bool post(Runnable* runnable);
    void start() override;
    // Waits until no body is inside run() (the thread has stopped).
    void waitIdle();
    void cancelPending();

protected:
    void run() override;
    void requestStop() override;

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    std::list<Runnable*> pending_;
    std::list<Runnable*> running_;
    std::int32_t accepting_ = 1;
    std::int32_t active_ = 0;
};

}  // namespace vorn
