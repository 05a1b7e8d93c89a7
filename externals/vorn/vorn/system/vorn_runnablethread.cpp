#include "vorn/system/vorn_runnablethread.h"

namespace vorn {

RunnableThread::~RunnableThread() {
    cancelPending();
    signalStop();
    join();
    {
        std::lock_guard lock(mutex_);
        accepting_ = 0;
    }
    waitIdle();
    cancelPending();
}

void RunnableThread::start() {
    {
        std::lock_guard lock(mutex_);
        accepting_ = 1;
    }
    Thread::start();
}

bool RunnableThread::post(Runnable* runnable) {
    {
        std::lock_guard lock(mutex_);
        if (!accepting_) {
            return false;
        }
        pending_.push_back(runnable);
    }
    condition_.notify_all();
    return true;
}

void RunnableThread::run() {
    {
        std::lock_guard lock(mutex_);
        ++active_;
    }
    for (;;) {
        Runnable* runnable = nullptr;
        {
            std::unique_lock lock(mutex_);
            condition_.wait(lock, [this] { return !accepting_ || !pending_.empty(); });
            if (!accepting_) {
                break;
            }
            runnable = pending_.front();
            running_.splice(running_.end(), pending_, pending_.begin());
        }
        if (!(runnable->executor && runnable->executor->execute(*runnable))) {
            runnable->run();
        }
        {
            std::lock_guard lock(mutex_);
            running_.remove(runnable);
        }
        if (runnable->autoDelete) {
            delete runnable;
        }
        condition_.notify_all();
    }
    {
        std::lock_guard lock(mutex_);
        --active_;
    }
    condition_.notify_all();
}

void RunnableThread::requestStop() {
    {
        std::lock_guard lock(mutex_);
        accepting_ = 0;
    }
    condition_.notify_all();
}

void RunnableThread::waitIdle() {
    std::unique_lock lock(mutex_);
    condition_.wait(lock, [this] { return active_ == 0; });
}

void RunnableThread::cancelPending() {
    std::list<Runnable*> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(pending_);
    }
    for (Runnable* runnable : dropped) {
        if (runnable->autoDelete) {
            delete runnable;
        }
    }
    condition_.notify_all();
}

}  // namespace vorn
